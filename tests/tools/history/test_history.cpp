// Browser history from locked WAL databases of both schemas, grouped by period and site, and
// the shortening of long titles.
#include "support/file_bytes.h"
#include "tools/history/browser_fixtures.h"
#include "tools/history/history_reader.h"
#include "tools/history/history_tree.h"
#include "tools/history/text_shortening.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vq;
using vq::test::FixtureVisit;

Q_DECLARE_METATYPE(QList<FixtureVisit>)

namespace {

// Parses ISO 8601 text. Every input here ends in Z, so the result is UTC and the expected times do
// not depend on the machine's time zone.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// "period/site/title <address>" lines.
QStringList dump(const QList<HistoryPeriod> &periods)
{
    // Flattens periods, sites and pages in their given order, so comparing the lists also checks
    // the ordering at every level.
    QStringList out;
    for (const HistoryPeriod &p : periods)
        for (const HistorySite &s : p.sites)
            for (const HistoryPage &page : s.pages)
                out << p.name + '/' + s.name + '/' + page.title + " <" + page.address + '>';
    return out;
}

} // namespace

// dir_ lives as long as the test object, so every test function writes under the same temporary
// root, which is removed at exit.
class TestHistory : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void readsALockedCopyOfEitherSchema_data()
    {
        // Each row runs the same checks against one schema's builder.
        QTest::addColumn<bool>("firefox");
        QTest::newRow("Firefox places") << true;
        QTest::newRow("Chromium History") << false;
    }
    // The rows are still in the "-wal" file and the live file is locked: only a copy of both
    // shows them.
    void readsALockedCopyOfEitherSchema()
    {
        QFETCH(bool, firefox);
        // The titles and urls include quotes, markup characters, a CRLF, a control character, a
        // null title, a hidden row and a date before 2000. Together they test the builders'
        // quoting and the reader's cleaning.
        const QList<FixtureVisit> visits{
            {"Tom & Jerry <b>", "http://www.example.com/a?q=\"x\"", utc("2024-06-12T10:00:00Z")},
            {"two\r\nlines\x01", "https://b.example/", utc("1999-01-01T00:00:00.123Z")},
            {QString(), "https://c.example/untitled", utc("2024-06-11T23:59:59Z")},
            {"frame", "https://ads.example/", utc("2024-06-12T10:00:00Z"), true},
        };
        // The folder and file names follow each browser's layout; the fixture creates the folders.
        const QString path = dir_.filePath(firefox ? "ff/places.sqlite" : "cr/History");
        test::LockedBrowserDatabase live(path, firefox ? test::firefoxRows(visits)
                                                       : test::chromiumRows(visits));
        // If the fixture failed, every later check would be meaningless, so its message is
        // printed.
        QVERIFY2(live.error.isEmpty(), qPrintable(live.error));
        QVERIFY(QFileInfo::exists(path + "-wal"));
        // Without this check, a reader that simply opened the live file would still pass.
        QVERIFY(test::liveFileIsLocked(path));

        HistoryRecords read = readBrowserHistory(path);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        std::sort(read.visits.begin(), read.visits.end(),
                  [](const auto &a, const auto &b) { return a.address < b.address; });
        // Three rather than four, because the hidden row must be left out.
        QCOMPARE(read.visits.size(), 3);
        // CR and LF each become a space and the control character is dropped, which gives "two
        // lines" with two spaces. A null title falls back to the address, and markup stays as
        // plain text.
        const VisitedPage expected[] = {
            {"Tom & Jerry <b>", "http://www.example.com/a?q=\"x\"", utc("2024-06-12T10:00:00Z")},
            {"two  lines", "https://b.example/", utc("1999-01-01T00:00:00.123Z")},
            {"https://c.example/untitled", "https://c.example/untitled",
             utc("2024-06-11T23:59:59Z")},
        };
        // Comparing field by field shows exactly which value differs.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(read.visits[i].title, expected[i].title);
            QCOMPARE(read.visits[i].address, expected[i].address);
            QCOMPARE(read.visits[i].visited, expected[i].visited);
        }
    }

    void badFilesAreReportedNotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("statements"); // empty: the file is written as bytes
        QTest::addColumn<QByteArray>("bytes");
        // Nothing is created, so the path does not exist.
        QTest::newRow("missing") << "missing" << QStringList() << QByteArray();
        QTest::newRow("a folder") << "folder" << QStringList() << QByteArray();
        // Begins with the SQLite header text, but the rest is garbage; 24 bytes repeated 200 times
        // gives 4800 bytes.
        QTest::newRow("not a database")
            << "garbage" << QStringList()
            << QByteArray("SQLite format 3\0garbage\xff", 24).repeated(200);
        // A known table name without the columns that go with it.
        QTest::newRow("unknown schema")
            << "other" << QStringList{"CREATE TABLE moz_places (id INTEGER)"} << QByteArray();
        QTest::newRow("known tables, other columns")
            << "columns" << QStringList{"CREATE TABLE urls (id INTEGER)", "CREATE TABLE visits (x)"}
            << QByteArray();
    }
    void badFilesAreReportedNotRead()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, statements);
        QFETCH(QByteArray, bytes);
        // Every row writes under bad/, and that folder is created first so writeFile can create
        // the file inside it.
        const QString path = dir_.filePath("bad/" + name);
        QDir().mkpath(dir_.filePath("bad"));
        // For this row the path itself becomes a directory.
        if (name == "folder")
            QDir().mkpath(path);
        if (!bytes.isEmpty())
            test::writeFile(path, bytes);
        // The optional keeps the fixture, and with it the lock, alive until the read is done. Rows
        // without statements build no fixture.
        std::optional<test::LockedBrowserDatabase> db;
        if (!statements.isEmpty())
            db.emplace(path, statements);
        const HistoryRecords read = readBrowserHistory(path);
        // Each bad file must produce an error and no visits at all, never a partial list.
        QVERIFY(!read.error.isEmpty());
        QVERIFY(read.visits.isEmpty());
    }

    // Days one by one for a week, then weeks; sites and pages by name ignoring case; a page
    // once per period with its latest title.
    void groupsByPeriodAndSite()
    {
        const QDateTime now(QDate(2024, 6, 12), QTime(15, 0)); // a Wednesday, local time
        // Turns local noon (or the given hour) some days before the 12th into UTC, so the grouping
        // has to map each visit back to a local day. at(-1) falls one day after now.
        const auto at = [&](int daysAgo, int hour = 12) {
            return QDateTime(QDate(2024, 6, 12).addDays(-daysAgo), QTime(hour, 0)).toUTC();
        };
        const QList<VisitedPage> visits{
            {"old title", "http://B.example/1", at(0, 9)},
            {"new title", "http://b.example/1", at(0, 11)},
            {"alpha", "http://a.example/z", at(0)},
            {"Zulu", "http://a.example/y", at(0)},
            {"Beta", "http://a.example/x", at(0)},
            {"tomorrow", "http://a.example/t", at(-1)},
            {"home", "file:///home/me/index.htm", at(1)},
            {"blank", "about:blank", at(1)},
            {"sun", "http://s.example/", at(3)},
            {"thu", "http://s.example/", at(6, 0)},
            {"week", "http://w.example/", at(7)},
            {"week end", "http://w.example/e", at(13, 23)},
            {"fortnight", "http://w.example/", at(14)},
        };
        // Pages sort by title ignoring case: alpha, Beta, tomorrow, Zulu. The two b.example
        // addresses differ only in the case of the host and appear as two pages of one site. File
        // addresses group under "This computer" and about: under "about". The future visit counts
        // as Today. Day 6 at midnight is still Thursday, day 7 starts "1 week ago", day 13 at
        // 23:00 is still in it, and day 14 is "2 weeks ago".
        QCOMPARE(dump(historyPeriods(visits, now)),
                 QStringList({
                     "Today/a.example/alpha <http://a.example/z>",
                     "Today/a.example/Beta <http://a.example/x>",
                     "Today/a.example/tomorrow <http://a.example/t>",
                     "Today/a.example/Zulu <http://a.example/y>",
                     "Today/b.example/new title <http://b.example/1>",
                     "Today/b.example/old title <http://B.example/1>",
                     "Yesterday/about/blank <about:blank>",
                     "Yesterday/This computer/home <file:///home/me/index.htm>",
                     "Sunday/s.example/sun <http://s.example/>",
                     "Thursday/s.example/thu <http://s.example/>",
                     "1 week ago/w.example/week <http://w.example/>",
                     "1 week ago/w.example/week end <http://w.example/e>",
                     "2 weeks ago/w.example/fortnight <http://w.example/>",
                 }));
        // No visits give no periods at all, not empty ones.
        QVERIFY(historyPeriods({}, now).isEmpty());
    }

    void shortensByBisection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("available");
        QTest::addColumn<QString>("shown");
        // Each character is 10 wide, "..." 30.
        QTest::newRow("fits exactly") << "abcdef" << 60 << "abcdef";
        // With room for 59, "abc..." needs 60, so "ab..." (50) is the longest text that fits.
        QTest::newRow("one too many") << "abcdef" << 59 << "ab...";
        QTest::newRow("only the dots fit") << "abcdef" << 30 << "...";
        // The dots are still shown even when they alone overflow.
        QTest::newRow("not even the dots") << "abcdef" << 5 << "...";
        QTest::newRow("negative room") << "abcdef" << -100 << "...";
        // Empty text stays empty, even with no room.
        QTest::newRow("empty") << "" << 0 << "";
        // A surrogate pair counts as two units. "ab" plus the high surrogate plus the dots would
        // fit exactly (60) but would split the pair, so the cut falls back to "ab".
        QTest::newRow("no half of a pair")
            << QString("ab") + QChar(0xD83D) + QChar(0xDE00) + "cdef" << 60 << "ab...";
    }
    void shortensByBisection()
    {
        QFETCH(QString, text);
        QFETCH(int, available);
        QFETCH(QString, shown);
        // The width is 10 per UTF-16 unit, so a surrogate pair measures 20.
        const auto width = [](const QString &s) { return int(s.size()) * 10; };
        QCOMPARE(shortenedToFit(text, available, width), shown);
    }

    // A title of 100 000 characters is measured a few times, not once per character.
    void shorteningMeasuresFewTimes()
    {
        int measured = 0;
        const auto width = [&](const QString &s) {
            ++measured;
            return int(s.size());
        };
        // Width equals length here, so with room for 503, 500 characters plus three dots fit
        // exactly.
        QCOMPARE(shortenedToFit(QString(100000, 'x'), 503, width), QString(500, 'x') + "...");
        // log2 of 100000 is about 17, so the bound of 20 leaves room for bisection plus a few
        // extra measurements.
        QVERIFY2(measured <= 20, qPrintable(QString::number(measured)));
    }
};

// Creates a core application without any GUI.
QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
