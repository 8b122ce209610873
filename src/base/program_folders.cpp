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

QString executableFolder()
{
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
        if (rel.endsWith(".so") || QFileInfo(src).isExecutable())
            continue;
        const QString dst = to + '/' + rel;
        if (!QFileInfo::exists(dst)) {
            QDir().mkpath(QFileInfo(dst).absolutePath());
            QFile::copy(src, dst);
        }
    }
}

QString resolveHome()
{
    const QString env = qEnvironmentVariable("VELQUINT_HOME");
    if (!env.isEmpty()) {
        QDir().mkpath(env);
        return QDir(env).absolutePath();
    }
    const QString exe = executableFolder();
    if (QFileInfo(exe).isWritable())
        return exe;
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + "/.local/share";
    data += "/velquint5";
    QDir().mkpath(data);
    seed(exe, data);
    return data;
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

void ProgramFolders::reset()
{
    g_home.reset();
    g_config.reset();
}

} // namespace vq
