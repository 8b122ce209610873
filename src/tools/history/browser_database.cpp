/*
 * Opens a private, read-only copy of a browser database. The constructor copies the file and any
 * "-wal" or "-journal" companion into a temporary folder, then opens the copy under a connection
 * name unique to this object. Any problem is left in error_ instead of being thrown. The
 * destructor closes the connection, and the temporary folder is removed last.
 */
#include "tools/history/browser_database.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace vq {

namespace {
QString uniqueConnectionName()
{
    // QSqlDatabase keys connections by name. The atomic counter keeps names distinct even when
    // objects are made on several threads.
    static std::atomic<int> next{0};
    return QStringLiteral("vq_browser_database_%1").arg(next++);
}
} // namespace

BrowserDatabase::BrowserDatabase(const QString &path) : connection_(uniqueConnectionName())
{
    const QFileInfo source(path);
    if (!source.isFile()) {
        error_ = QStringLiteral("The file is missing or is not a regular file.");
        return;
    }
    if (!copy_.isValid()) {
        error_ = QStringLiteral("No temporary folder for a copy: ") + copy_.errorString();
        return;
    }
    const QString copied = copy_.filePath(source.fileName());
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        QFile file(path + suffix);
        // The main file must copy; companions are copied only when present.
        if (!file.exists() && !suffix.isEmpty())
            continue;
        if (!file.copy(copied + suffix)) {
            error_ = file.errorString();
            return;
        }
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(copied);
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db_.open())
        error_ = db_.lastError().text();
}

BrowserDatabase::~BrowserDatabase()
{
    if (db_.isValid())
        db_.close();
    // The handle is dropped before removeDatabase, so no QSqlDatabase still refers to the
    // connection being removed.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

bool BrowserDatabase::hasTables(const QStringList &names)
{
    // Reading the table list is the first real read: a file that is no database fails here.
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        error_ = query.lastError().text();
        return false;
    }
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    // Every listed name must exist; an empty list is true once the query succeeds.
    for (const QString &name : names)
        if (!tables.contains(name))
            return false;
    return true;
}

} // namespace vq
