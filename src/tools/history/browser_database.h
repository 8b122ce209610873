#pragma once
// A browser's SQLite database, read while the browser may be running. The browser holds the
// file locked and keeps its latest rows in the "-wal" file, so we copy the file with its
// "-wal" and "-journal" into a private temporary folder and open the copy read-only.
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

namespace vq {

class BrowserDatabase {
public:
    explicit BrowserDatabase(const QString &path);
    ~BrowserDatabase();
    BrowserDatabase(const BrowserDatabase &) = delete;
    BrowserDatabase &operator=(const BrowserDatabase &) = delete;

    // Empty when the copy is open.
    QString error() const { return error_; }
    QSqlDatabase &database() { return db_; }
    bool hasTables(const QStringList &names);

private:
    QTemporaryDir copy_;
    QString connection_;
    QSqlDatabase db_;
    QString error_;
};

} // namespace vq
