// Listings as servers send them, the view's order, the host field and the shown texts.
#include "site/ftp_listing.h"
#include "site/ftp_session.h"
#include "site/ftp_texts.h"
#include "site/remote_order.h"

#include <QLocale>
#include <QTest>

using namespace vq;

namespace {

// Builds one text per entry so a whole listing can be compared as a single string. Each text is
// the name, then "/" for a folder or ":size" for a file, then the modified time if it is valid;
// the texts are joined with " | ". For example, a 3-byte "a.htm" modified at 2026-12-13 04:04:04
// becomes "a.htm:3 2026-12-13 04:04:04", and an entry without a date ends at its size.
QString describe(const std::vector<RemoteEntry> &entries)
{
    QStringList out;
    for (const RemoteEntry &e : entries) {
        QString s = QString::fromStdString(e.name);
        s += e.folder ? QStringLiteral("/") : QStringLiteral(":%1").arg(e.size);
        if (e.modified.isValid())
            s += ' ' + e.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        out << s;
    }
    return out.join(QStringLiteral(" | "));
}

// Only the names, joined with single blanks. Folders built by entry() carry their "/" inside the
// name, so it shows without any suffix being added here.
QString names(const std::vector<RemoteEntry> &entries)
{
    QStringList out;
    for (const RemoteEntry &e : entries)
        out << QString::fromStdString(e.name);
    return out.join(' ');
}

// Builds a RemoteEntry by hand for the order test. Only the name ".." is marked as the parent. An
// empty `when` leaves `modified` invalid, which gives the date sort its "no date" case.
RemoteEntry entry(const char *name, bool folder, std::int64_t size, const char *when,
                  const char *type)
{
    RemoteEntry e;
    e.name = name;
    e.folder = folder;
    e.parent = e.name == "..";
    e.size = size;
    // Checks only whether the text is non-empty, so "" means no date.
    if (*when)
        e.modified = QDateTime::fromString(QString::fromLatin1(when), Qt::ISODate);
    e.type = QString::fromLatin1(type);
    return e;
}

// Keeps an embedded NUL.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N - 1 drops the literal's closing NUL and keeps any embedded NUL, so the parser sees the
    // full line "nul\0x". Building it from a plain char pointer would stop at the first NUL.
    return QByteArray(text, qsizetype(N - 1));
}

} // namespace

class TestFtpListing : public QObject {
    Q_OBJECT
private slots:
    void mlsd_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("entries");
        QTest::newRow("file and folder")
            << QByteArray("modify=20261213040404;perm=r;size=3;type=file;unique=a; a.htm\r\n"
                          "modify=20200101000000;size=4096;type=dir; sub\r\n")
            << "a.htm:3 2026-12-13 04:04:04 | sub/ 2020-01-01 00:00:00";
        // Only the single blank that ends the facts is removed. The second blank stays in the
        // name, so the expected text starts with a blank, and the ';' and '%' in the name are
        // kept.
        QTest::newRow("names keep blanks and specials")
            << QByteArray("type=file;size=1;  two blanks #?%;.htm\r\n") << " two blanks #?%;.htm:1";
        // The expected text shows three rules. Fact names match in any letter case. The ".123"
        // fraction is dropped from the time. A size of 3221225472, above 32 bits, is kept whole.
        QTest::newRow("facts in any case, fractions of seconds, 3 GB")
            << QByteArray("Type=File;Size=3221225472;Modify=19991231235959.123; big.iso\r\n")
            << "big.iso:3221225472 1999-12-31 23:59:59";
        // Neither cdir/pdir entries nor dir entries named "." or ".." appear. "ok" has no modify
        // fact, so its text has no date.
        QTest::newRow("server's own . and .. left out")
            << QByteArray("type=cdir; .\r\ntype=pdir; ..\r\ntype=dir; .\r\ntype=dir; ..\r\n"
                          "type=file;size=2; ok\r\n")
            << "ok:2";
        // Names with path parts, a backslash, a CR or a NUL are all dropped. A bare LF still ends
        // the last line.
        QTest::newRow("hostile names left out")
            << bytes("type=file;size=1; ../../etc/passwd\r\ntype=file;size=1; a\\b\r\n"
                     "type=file;size=1; bad\rname\r\ntype=file;size=1; nul\0x\r\n"
                     "type=file;size=1; ok\n")
            << "ok:1";
        // The line without facts and the line without a type are both dropped. A size that is not
        // a number gives 0, and a modify fact that cannot be read gives no date, hence "odd:0".
        QTest::newRow("lines without facts or type, bare LF")
            << QByteArray("garbage\nsize=3; untyped\ntype=file;modify=bad;size=x; odd\n")
            << "odd:0";
    }
    void mlsd()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QString, entries);
        QCOMPARE(describe(parseMlsd(listing.toStdString())), entries);
    }

    void list_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("entries");
        // Year inference uses the fixed reference date 2026-12-13 passed in list(), so "Mar 2" and
        // "Dec 13" both fall in 2026. The "total 8" line gives no entry.
        QTest::newRow("unix, time this year")
            << QByteArray("total 8\r\n-rw-r--r--   1 user group   1300 Mar  2 14:05 index.htm\r\n"
                          "drwxr-xr-x   2 user group   4096 Dec 13 04:04 sub\r\n")
            << "index.htm:1300 2026-03-02 14:05:00 | sub/ 2026-12-13 04:04:00";
        // Dec 25 is after the reference date 2026-12-13, so it is read as 2025.
        QTest::newRow("unix, a date ahead of today is last year's")
            << QByteArray("-rw-r--r-- 1 u g 5 Dec 25 10:00 old.txt\r\n")
            << "old.txt:5 2025-12-25 10:00:00";
        // A year in place of the time gives midnight. The owner-only form, without a group column,
        // still parses, and the name keeps its blank. For the link, only the text before " -> " is
        // the name.
        QTest::newRow("unix, year, blanks in name, link, no group")
            << QByteArray("-rw-r--r-- 1 owner 3221225472 Jan  1  2020 my page.htm\r\n"
                          "lrwxrwxrwx 1 u g 7 Jan 5 2021 link -> target\r\n")
            << "my page.htm:3221225472 2020-01-01 00:00:00 | link:7 2021-01-05 00:00:00";
        // DOS format: "<DIR>" marks a folder, and "12-13-26" reads as 2026. 04:04PM becomes 16:04
        // and 12:15AM becomes 00:15. Names may contain blanks.
        QTest::newRow("dos") << QByteArray("12-13-26  04:04PM       <DIR>          sub dir\r\n"
                                           "01-02-2020  12:15AM             1234 a.htm\r\n")
                             << "sub dir/ 2026-12-13 16:04:00 | a.htm:1234 2020-01-02 00:15:00";
        // Both "." and "..", the name "a/b" and the DOS name "..\x" are dropped. "ok" is dated Dec
        // 1, which is not after Dec 13, so it stays in 2026.
        QTest::newRow("hostile names left out")
            << QByteArray(
                   "drwxr-xr-x 2 u g 0 Dec 1 10:00 .\r\ndrwxr-xr-x 2 u g 0 Dec 1 10:00 ..\r\n"
                   "-rw-r--r-- 1 u g 1 Dec 1 10:00 a/b\r\n"
                   "12-13-26  04:04PM  1 ..\\x\r\n-rw-r--r-- 1 u g 1 Dec 1 10:00 ok\r\n")
            << "ok:1 2026-12-01 10:00:00";
        // Nothing parses as an entry, and describe() of an empty vector gives the empty string.
        QTest::newRow("not entries") << QByteArray("total 0\r\nhello\r\n\r\n") << "";
    }
    void list()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QString, entries);
        // The reference date is passed in, so rows without a year give the same result on any day.
        QCOMPARE(describe(parseList(listing.toStdString(), QDate(2026, 12, 13))), entries);
    }

    void order_data()
    {
        // Each text is a column name, which order() maps to a SortColumn by its position in
        // `columns`.
        QTest::addColumn<QStringList>("clicks"); // header clicks, in order
        QTest::addColumn<QString>("names");
        // The default is ".." first, then folders, then files, each group by name. "A.htm" comes
        // before "a.htm", so capitals win ties in letter.
        QTest::newRow("name: .., folders, files") << QStringList{} << ".. b/ z/ A.htm a.htm c.gif";
        QTest::newRow("name reversed keeps .. and folders first")
            << QStringList{"Name"} << ".. z/ b/ c.gif a.htm A.htm";
        // Both a.htm and c.gif are 100 bytes, so they are ordered by name; A.htm at 300 comes
        // last. Folders stay in name order ahead of the files.
        QTest::newRow("size, ties by name") << QStringList{"Size"} << ".. b/ z/ a.htm c.gif A.htm";
        // The second click reverses the sizes, putting A.htm at 300 first. The tie between a.htm
        // and c.gif stays in ascending name order.
        QTest::newRow("size reversed, ties still by name")
            << QStringList{"Size", "Size"} << ".. b/ z/ A.htm a.htm c.gif";
        // a.htm has no date and sorts first among the files. Folders are also ordered by date: z/
        // (2019-06) comes before b/ (2021).
        QTest::newRow("date, no date first") << QStringList{"Date"} << ".. z/ b/ a.htm A.htm c.gif";
        // "GIF image" sorts before "HTML document". The two HTML files tie and fall back to name
        // order, A.htm first.
        QTest::newRow("type") << QStringList{"Type"} << ".. b/ z/ c.gif A.htm a.htm";
        // After Size, Size, the size column is reversed. Clicking Name and then Size again brings
        // back that reversed size order, not an ascending one, so each column remembers its own
        // direction.
        QTest::newRow("direction kept per column")
            << QStringList{"Size", "Size", "Name", "Size"} << ".. b/ z/ A.htm a.htm c.gif";
    }
    void order()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, names);
        // The entries start out of order, so the expected order can only come from sort().
        std::vector<RemoteEntry> entries = {
            entry("c.gif", false, 100, "2020-01-01T00:00:00Z", "GIF image"),
            entry("b/", true, 0, "2021-01-01T00:00:00Z", " folder"),
            entry("A.htm", false, 300, "2019-01-01T00:00:00Z", "HTML document"),
            entry("..", true, 0, "", ""),
            entry("a.htm", false, 100, "", "HTML document"),
            entry("z/", true, 0, "2019-06-01T00:00:00Z", " folder"),
        };
        SortOrder order;
        const QStringList columns = {"Name", "Size", "Date", "Type"};
        for (const QString &c : clicks)
            order.headerClicked(SortColumn(columns.indexOf(c)));
        order.sort(entries);
        QCOMPARE(::names(entries), names);
    }

    void texts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("text");
        // The expected text shows a comma every three digits and the word "files" even for a count
        // of 1.
        QTest::newRow("thousands separator")
            << qint64(12345) << 7 << "Transfer completed (12,345 bytes in 7 files)";
        QTest::newRow("empty") << qint64(0) << 0 << "Transfer completed (0 bytes in 0 files)";
        QTest::newRow("3 GB") << qint64(3221225472) << 1
                              << "Transfer completed (3,221,225,472 bytes in 1 files)";
    }
    void texts()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, files);
        QFETCH(QString, text);
        QCOMPARE(ftp_text::transferCompleted(bytes, files), text);
    }

    void failureTexts()
    {
        // With a reply code, the text shows "(FTP Error 550)" instead of the server's reply text.
        // Without a code, as with `lost`, the reason text is shown in parentheses.
        QCOMPARE(ftp_text::failure("Could not delete a.htm", FtpOutcome::failure("550 No.", 550)),
                 QStringLiteral("Could not delete a.htm (FTP Error 550)"));
        FtpOutcome lost = FtpOutcome::failure("Connection reset");
        QCOMPARE(ftp_text::failure("Could not rename a", lost),
                 QStringLiteral("Could not rename a (Connection reset)"));
        // timedOut adds a "timed out: " prefix to the reason.
        lost.timedOut = true;
        QCOMPARE(ftp_text::reason(lost), QStringLiteral("timed out: Connection reset"));
    }

    void dates()
    {
        // A fixed default locale makes the expected date text exact. It is set back to C
        // afterwards so the other tests are not affected.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QDateTime t(QDate(2026, 12, 13), QTime(16, 4, 5), Qt::UTC);
        QCOMPARE(ftp_text::listingDate(t), QStringLiteral("12/13/26 4:04:05 PM"));
        // An invalid date gives an empty text, not a formatted placeholder.
        QCOMPARE(ftp_text::listingDate(QDateTime()), QString());
        QLocale::setDefault(QLocale::c());
    }

    void typeNames()
    {
        // An unknown extension becomes its upper-case form plus " File". A name without an
        // extension gives just "File".
        QCOMPARE(ftp_text::typeName("page.zzqx", false), QStringLiteral("ZZQX File"));
        QCOMPARE(ftp_text::typeName("qzxfile", false), QStringLiteral("File"));
        QVERIFY(!ftp_text::typeName("sub", true).isEmpty());
    }

    void hostAndPort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("urlHost");
        QTest::addColumn<int>("port");
        // Each row passes 21 as the default port. urlHost is the host in URL form, so an IPv6
        // address comes back in brackets with or without a port.
        QTest::newRow("name") << "ftp.example.org" << true << "ftp.example.org" << 21;
        QTest::newRow("name:port") << "127.0.0.1:2121" << true << "127.0.0.1" << 2121;
        QTest::newRow("v6") << "::1" << true << "[::1]" << 21;
        QTest::newRow("[v6]:port") << "[::1]:990" << true << "[::1]" << 990;
        // Ports outside 1..65535, a user, a path, a blank or an empty port after ':' make the text
        // invalid.
        QTest::newRow("port 0") << "host:0" << false << "" << 0;
        QTest::newRow("port too big") << "host:65536" << false << "" << 0;
        QTest::newRow("user in host") << "evil@host" << false << "" << 0;
        QTest::newRow("path in host") << "host/x" << false << "" << 0;
        QTest::newRow("blank") << "a host" << false << "" << 0;
        QTest::newRow("empty port") << "host:" << false << "" << 0;
    }
    void hostAndPort()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        std::string host;
        std::uint16_t port = 0;
        // Host and port are only compared for valid rows; for invalid rows their contents are not
        // checked.
        QCOMPARE(splitHostPort(text.toStdString(), 21, host, port), valid);
        if (valid) {
            QTEST(QString::fromStdString(host), "urlHost");
            QTEST(int(port), "port");
        }
    }
};

QTEST_GUILESS_MAIN(TestFtpListing)
#include "test_ftp_listing.moc"
