#include "tools/file_tool/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

namespace vq {

namespace {

// The record of an entry: "info/<name>.trashinfo" beside its "files" folder.
QString infoOf(const QString &inTrash)
{
    const QFileInfo entry(inTrash);
    return entry.absolutePath() + "/../info/" + entry.fileName() + ".trashinfo";
}

// Whether `inTrash` lies in the "files" folder of a trash, with its record in "info".
bool isTrashEntry(const QString &inTrash)
{
    const QFileInfo entry(inTrash);
    QDir files = entry.absoluteDir();
    if (files.dirName() != QLatin1String("files"))
        return false;
    QDir root = files;
    if (!root.cdUp())
        return false;
    const QString rootName = root.dirName();
    if (rootName != QLatin1String("Trash") && !rootName.startsWith(QLatin1String(".Trash")))
        return false;
    return QFileInfo::exists(infoOf(inTrash));
}

// Qt writes the original path unescaped, so a name with a line break breaks the record:
// write it again with the path escaped as the trash format asks.
bool rewriteRecord(const QString &inTrash, const QString &original)
{
    QFile old(infoOf(inTrash));
    if (!old.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = old.readAll();
    old.close();
    const qsizetype date = text.lastIndexOf("\nDeletionDate=");
    if (date < 0)
        return false;
    QSaveFile record(infoOf(inTrash));
    if (!record.open(QIODevice::WriteOnly))
        return false;
    record.write("[Trash Info]\nPath=" + QFile::encodeName(original).toPercentEncoding("/") +
                 text.mid(date));
    return record.commit();
}

} // namespace

std::optional<QString> moveToTrash(const QString &path, QString *error)
{
    // Without its folders Qt files the entry under the current folder and still reports
    // success; made first, they are where it looks.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome + "/Trash/files") ||
        !QDir().mkpath(dataHome + "/Trash/info")) {
        *error = QStringLiteral("The trash folder cannot be made.");
        return std::nullopt;
    }
    QString inTrash;
    if (!QFile::moveToTrash(path, &inTrash) || inTrash.isEmpty()) {
        *error = QStringLiteral("It cannot be moved to the trash.");
        return std::nullopt;
    }
    if (!isTrashEntry(inTrash) || !rewriteRecord(inTrash, path)) {
        // Gone somewhere that is not a trash, or without a record to restore it by: put back.
        std::rename(QFile::encodeName(inTrash).constData(), QFile::encodeName(path).constData());
        QFile::remove(infoOf(inTrash));
        *error = QStringLiteral("It cannot be moved to the trash.");
        return std::nullopt;
    }
    return inTrash;
}

} // namespace vq
