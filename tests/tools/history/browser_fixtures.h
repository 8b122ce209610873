/*
 * Builds SQLite fixtures shaped like the history files a running browser leaves, and checks that
 * they are held. The row builders turn FixtureVisit and FixtureBookmark lists into SQL text for
 * either the moz_places schema or the urls/visits schema. LockedBrowserDatabase runs those
 * statements on its own named Qt connection after switching to exclusive WAL mode, so the main
 * file stays locked until the object is destroyed. liveFileIsLocked opens a second, read-only
 * connection to confirm that lock. Both builders number places from 1 in visit order, so the ids
 * in the visits tables line up with them.
 */
#pragma once
// Browser databases as a running browser leaves them: WAL mode, the latest rows still in the
// "-wal" file, the file locked exclusively for as long as the fixture lives.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTest>

#include "support/file_bytes.h"

namespace vq::test {

// One visited page. The places builder writes a null title as SQL NULL, while the History builder
// writes it as an empty string; hidden is stored as 0 or 1.
struct FixtureVisit {
    QString title;
    QString url;
    QDateTime when;
    bool hidden = false;
};

// Firefox's bookmark rows: type 1 a link (to `url`), 2 a folder, 3 a separator.
struct FixtureBookmark {
    // id, parent and position go into moz_bookmarks exactly as given; only type 1 also gets a
    // moz_places row that fk points at.
    int id, type, parent, position;
    QString title, url, guid;
};

// A browser's file in a fixture home, its folders made first.
inline void writeProfileFile(const QString &path, const QByteArray &bytes)
{
    // mkpath creates every missing parent folder and also succeeds when they already exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, bytes);
}

// A short helper that keeps the .arg() chains readable; a bool argument converts to 0 or 1.
inline QString n(qint64 number) { return QString::number(number); }

// Quotes text as an SQL string literal by doubling each single quote, so it's becomes 'it''s'. s
// is taken by value because replace changes it in place; a null string yields ''.
inline QString sqlText(QString s) { return '\'' + s.replace('\'', QLatin1String("''")) + '\''; }

// Keeps one SQLite connection open for its whole lifetime. Failures during construction are stored
// in error instead of being thrown, so callers must check error.isEmpty().
class LockedBrowserDatabase {
public:
    // The connection is named after the path, so fixtures on different files can exist side by
    // side.
    LockedBrowserDatabase(const QString &path, const QStringList &statements)
        : connection_("fixture_" + path)
    {
        // The folder must exist before open, because SQLite creates the file but not its
        // directories.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection_);
        db.setDatabaseName(path);
        // After a failed open the object is still destroyed normally, and the destructor removes
        // the connection.
        if (!db.open()) {
            error = db.lastError().text();
            return;
        }
        // Exclusive before WAL: no shared memory file, and the first write keeps the lock.
        QStringList all{"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=WAL",
                        "PRAGMA wal_autocheckpoint=0"};
        all += statements;
        QSqlQuery q(db);
        // Stops at the first statement that fails and records that statement with the driver's
        // message; the statements after it are not run.
        for (const QString &s : all)
            if (!q.exec(s)) {
                error = s + ": " + q.lastError().text();
                return;
            }
    }
    ~LockedBrowserDatabase()
    {
        // database(name, false) fetches the existing connection without opening it. Closing it
        // releases the exclusive lock. The temporary handle is destroyed before removeDatabase
        // runs, which Qt requires.
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
    // Empty on success; otherwise holds the open error, or the failing statement followed by its
    // error text.
    QString error;

private:
    QString connection_;
};

// The three places tables that the builders fill; each is created empty.
inline QStringList firefoxSchema()
{
    return {"CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, "
            "rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT "
            "NULL, last_visit_date INTEGER, guid TEXT)",
            "CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id "
            "INTEGER, visit_date INTEGER, visit_type INTEGER, session INTEGER)",
            "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT "
            "NULL, parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER, "
            "folder_type TEXT, dateAdded INTEGER, lastModified INTEGER, guid TEXT)"};
}

// A places file: each visit one place and one visit (microseconds from 1970), then the
// bookmarks.
inline QStringList firefoxRows(const QList<FixtureVisit> &visits,
                               const QList<FixtureBookmark> &bookmarks = {})
{
    // The schema comes first, so the inserts that follow find their tables.
    QStringList rows = firefoxSchema();
    // A single counter numbers the visits' places first and then the link bookmarks' places, so
    // every moz_places id is distinct. With two visits the ids are 1 and 2, and the first link
    // bookmark gets 3.
    int id = 1;
    for (const FixtureVisit &v : visits) {
        rows << QString("INSERT INTO moz_places (id, url, title, hidden) VALUES (%1, %2, %3, %4)")
                    .arg(n(id), sqlText(v.url), v.title.isNull() ? "NULL" : sqlText(v.title),
                         n(v.hidden));
        // Milliseconds since 1970 times 1000 gives the microseconds this format stores. visit_type
        // is always 1.
        rows << QString("INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES "
                        "(%1, %2, 1)")
                    .arg(n(id), n(v.when.toMSecsSinceEpoch() * 1000));
        ++id;
    }
    for (const FixtureBookmark &b : bookmarks) {
        QString fk = "NULL";
        // Only links point at a place, and that place has an empty title and no visit. Folders and
        // separators keep fk as NULL.
        if (b.type == 1) {
            rows << QString("INSERT INTO moz_places (id, url, title) VALUES (%1, %2, '')")
                        .arg(n(id), sqlText(b.url));
            // Stores the current id as fk, then advances the counter for the next place.
            fk = QString::number(id++);
        }
        rows << QString("INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) "
                        "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                    .arg(n(b.id), n(b.type), fk, n(b.parent), n(b.position),
                         b.title.isNull() ? "NULL" : sqlText(b.title), sqlText(b.guid));
    }
    return rows;
}

// A History file: microseconds from 1601.
inline QStringList chromiumRows(const QList<FixtureVisit> &visits)
{
    QStringList rows{"CREATE TABLE urls(id INTEGER PRIMARY KEY AUTOINCREMENT, url LONGVARCHAR, "
                     "title LONGVARCHAR, visit_count INTEGER DEFAULT 0 NOT NULL, typed_count "
                     "INTEGER DEFAULT 0 NOT NULL, last_visit_time INTEGER NOT NULL, hidden "
                     "INTEGER DEFAULT 0 NOT NULL)",
                     "CREATE TABLE visits(id INTEGER PRIMARY KEY, url INTEGER NOT NULL, "
                     "visit_time INTEGER NOT NULL, from_visit INTEGER, transition INTEGER DEFAULT "
                     "0 NOT NULL, segment_id INTEGER)"};
    int id = 1;
    for (const FixtureVisit &v : visits) {
        // Adds the span from 1601 to 1970 in milliseconds, then scales to microseconds. For
        // example, 1970-01-01T00:00:00Z becomes 11644473600000000.
        const qint64 time = (v.when.toMSecsSinceEpoch() + 11644473600000LL) * 1000;
        // The title always goes through sqlText here, so a null title becomes '' rather than NULL.
        rows << QString("INSERT INTO urls (id, url, title, last_visit_time, hidden) VALUES (%1, "
                        "%2, %3, %4, %5)")
                    .arg(n(id), sqlText(v.url), sqlText(v.title), n(time), n(v.hidden));
        // Each url gets exactly one visit, at the same time as its last_visit_time.
        rows << QString("INSERT INTO visits (url, visit_time) VALUES (%1, %2)").arg(n(id), n(time));
        ++id;
    }
    return rows;
}

// True when the live file cannot be read: the fixture holds it as a running browser does.
inline bool liveFileIsLocked(const QString &path)
{
    // Stays false if the probe cannot open the file at all, so a missing file is not reported as
    // locked.
    bool locked = false;
    {
        // The inner scope destroys the connection handle before removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture_probe");
        db.setDatabaseName(path);
        // Read-only, so the probe cannot create or change anything. A busy timeout of zero makes a
        // held lock fail at once instead of waiting.
        db.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=0");
        if (db.open()) {
            QSqlQuery q(db);
            // Only a failed query whose message contains "locked" counts as locked; any other
            // error gives false.
            locked = !q.exec("SELECT count(*) FROM sqlite_master") &&
                     q.lastError().text().contains("locked");
        }
    }
    QSqlDatabase::removeDatabase("fixture_probe");
    return locked;
}

} // namespace vq::test
