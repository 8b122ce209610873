/*
 * Finds the program's home folder and its configuration folder once per run and caches each in a
 * process-wide optional. home() and config() each resolve on their first call, and reset() clears
 * both so the next call resolves again from the current environment. Resolving home may create a
 * per-user data folder and copy the shipped files it lacks into it. dataFile() looks a relative
 * path up in home, the installed data folder and the executable's folder, in that order.
 */
#include "base/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace vq {

namespace {
std::optional<QString> g_home;
std::optional<QString> g_config;
// An empty value means none is set, so executableFolder() falls back to the running application's
// folder, or to the working directory when no QCoreApplication exists.
QString g_executableFolder; // set by tests only

QString executableFolder()
{
    if (!g_executableFolder.isEmpty())
        return g_executableFolder;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

// Copies the shipped data files that the per-user folder does not have yet.
void seed(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        // Files ending in .so and executable files are not copied; any other file is copied only
        // when the destination lacks it, so a file already there is kept as it is.
        if (rel.endsWith(".so") || QFileInfo(src).isExecutable())
            continue;
        const QString dst = to + '/' + rel;
        if (!QFileInfo::exists(dst)) {
            QDir().mkpath(QFileInfo(dst).absolutePath());
            QFile::copy(src, dst);
        }
    }
}

QString perUserFolder(const QString &seededFrom)
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + "/.local/share";
    data += "/velquint5";
    QDir().mkpath(data);
    seed(seededFrom, data);
    return data;
}

QString resolveHome()
{
    const QString env = qEnvironmentVariable("VELQUINT_HOME");
    if (!env.isEmpty()) {
        QDir().mkpath(env);
        return QDir(env).absolutePath();
    }
    // An installed program never writes beside its shipped files, even when it could (root).
    const QString installed = ProgramFolders::installedData();
    if (QFileInfo(installed).isDir())
        return perUserFolder(installed);
    const QString exe = executableFolder();
    // A writable executable folder becomes home directly, with no seeding; otherwise its files
    // seed the per-user folder.
    if (QFileInfo(exe).isWritable())
        return exe;
    return perUserFolder(exe);
}

QString resolveConfig()
{
    QString dir = qEnvironmentVariable("VELQUINT_CONFIG");
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (dir.isEmpty())
            dir = QDir::homePath() + "/.config";
        dir += "/velquint5";
    }
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}
} // namespace

QString ProgramFolders::home()
{
    if (!g_home)
        g_home = resolveHome();
    return *g_home;
}

QString ProgramFolders::config()
{
    if (!g_config)
        g_config = resolveConfig();
    return *g_config;
}

// The install rules (cmake/VelquintInstall.cmake) say where share/velquint5 lies from bin/.
QString ProgramFolders::installedData()
{
    return QDir::cleanPath(executableFolder() + QStringLiteral("/" VQ_INSTALLED_DATA_FROM_BIN));
}

QString ProgramFolders::dataFile(const QString &relativePath)
{
    // The first folder holding the file wins, so a copy in home shadows the installed one; calling
    // home() here may resolve, and seed, the home folder.
    for (const QString &folder : {home(), installedData(), executableFolder()}) {
        const QString path = folder + '/' + relativePath;
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

void ProgramFolders::reset(const QString &executableFolder)
{
    g_home.reset();
    g_config.reset();
    g_executableFolder = executableFolder;
}

} // namespace vq
