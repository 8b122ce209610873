// Favourites to HTML: the walk over a fixture tree, byte for byte, and the dialog's OK.
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/favourites/browser_bookmarks.h"
#include "tools/favourites/favourites_dialog.h"
#include "tools/favourites/favourites_walker.h"
#include "tools/history/browser_fixtures.h"
#include "tools/history/browser_profiles.h"
#include "tools/history/record_escaping.h"
#include "widgets/folder_lookup.h"

#include <QDir>
#include <QPushButton>

using namespace vq;
using vq::test::writeFile;

class TestFavourites : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    // Top links, a folder with links and a sub-folder, an empty folder, hidden entries, a
    // symbolic link to a folder, shortcuts without URL, of odd bytes and with markup.
    QString makeTree()
    {
        const QString root = file("fav");
        for (const char *d : {"fav/News/Local", "fav/empty", "fav/.hidden", "fav/b-side"})
            QDir().mkpath(file(d));
        // zeta uses CRLF line ends. Alpha's upper-case extension and bare LF still count as a
        // shortcut, and the quotes and angle brackets in its URL must be escaped in the href.
        writeFile(file("fav/zeta.url"), "[InternetShortcut]\r\nURL=http://z.example/\r\n");
        writeFile(file("fav/Alpha.URL"), "[InternetShortcut]\nURL=http://a.example/?q=\"x\"<y>\n");
        // A URL outside the [InternetShortcut] section and a file of binary bytes both give "N/A"
        // as the address. readme.txt is not a .url file and never appears.
        writeFile(file("fav/nourl.url"), "[Other]\r\nURL=http://no/\r\n");
        writeFile(file("fav/binary.url"), QByteArray("\0\xFF[\x01\n=\r", 7));
        writeFile(file("fav/readme.txt"), "not a shortcut");
        // The ampersand and angle brackets in the file name must be escaped in the link text, and
        // the space in the URL becomes %20.
        writeFile(file("fav/News/Paper & Co <b>.url"),
                  "[InternetShortcut]\r\nURL=http://p/a b\r\n");
        writeFile(file("fav/News/Local/town.url"), "[InternetShortcut]\r\nURL=http://t/\r\n");
        writeFile(file("fav/.hidden/secret.url"), "[InternetShortcut]\r\nURL=http://s/\r\n");
        writeFile(file("fav/b-side/x.url"), "[InternetShortcut]\r\nURL=http://x/\r\n");
        // fav/linked points at News; it must not make News appear a second time.
        QFile::link(file("fav/News"), file("fav/linked"));
        return root;
    }

    // HOME as it was before the test, put back in cleanup.
    QByteArray home_;
    // Held for the whole test function and reset in cleanup before the app stops.
    std::unique_ptr<test::LockedBrowserDatabase> places_;

    // Firefox's places (locked, rows in the "-wal" file) and Chromium's "Bookmarks": links,
    // nested folders, a separator, a query, tags and an empty root.
    void makeBrowsers()
    {
        const QString home = file("home");
        // The profile path is relative, so places.sqlite is read from p.default under the Firefox
        // folder.
        test::writeProfileFile(home + "/.mozilla/firefox/profiles.ini",
                               "[Profile0]\nName=default\nIsRelative=1\nPath=p.default\n");
        // In the expected output, the menu and toolbar roots come out as "Bookmarks Menu" and
        // "Bookmarks Toolbar". The tags root and its link, the place: query and the empty unfiled
        // root do not appear. The untitled link shows its address as its text.
        places_ = std::make_unique<test::LockedBrowserDatabase>(
            home + "/.mozilla/firefox/p.default/places.sqlite",
            test::firefoxRows({}, {{1, 2, 0, 0, "", "", "root________"},
                                   {2, 2, 1, 0, "menu", "", "menu________"},
                                   {3, 2, 1, 1, "toolbar", "", "toolbar_____"},
                                   {4, 2, 1, 2, "tags", "", "tags________"},
                                   {5, 2, 1, 3, "unfiled", "", "unfiled_____"},
                                   {10, 1, 2, 1, "Menu link", "http://m/", "a"},
                                   {11, 2, 2, 0, "Dev & Tools", "", "b"},
                                   {12, 1, 11, 0, "Qt <docs>", "http://qt/?a=\"b\"", "c"},
                                   {13, 1, 3, 0, "", "http://untitled/", "d"},
                                   {14, 3, 3, 1, "", "", "e"},
                                   {15, 1, 3, 2, "Most visited", "place:sort=8", "f"},
                                   {16, 2, 4, 0, "tag", "", "g"},
                                   {17, 1, 16, 0, "tagged", "http://tag/", "h"}}));
        // error stays empty when the database was written and locked.
        QVERIFY2(places_->error.isEmpty(), qPrintable(places_->error));
        // The bar holds a sub-folder and a link, "other" is empty, and "synced" has no name; the
        // expected output shows it as "Mobile bookmarks".
        test::writeProfileFile(
            home + "/.config/chromium/Default/Bookmarks",
            "{\"roots\": { "
            "\"bookmark_bar\": {\"name\": \"Bookmarks bar\", \"type\": \"folder\", \"children\": [ "
            "{\"type\": \"folder\", \"name\": \"News\", \"children\": [ "
            "{\"type\": \"url\", \"name\": \"Paper\", \"url\": \"http://paper/\"}]}, "
            "{\"type\": \"url\", \"name\": \"Bar link\", \"url\": \"http://bar/\"}]}, "
            "\"other\": {\"name\": \"Other bookmarks\", \"type\": \"folder\", \"children\": []}, "
            "\"synced\": {\"type\": \"folder\", \"children\": [ "
            "{\"type\": \"url\", \"name\": \"Phone\", \"url\": \"http://phone/\"}]}}}");
    }

private slots:
    void init()
    {
        startApp();
        home_ = qgetenv("HOME");
        QDir().mkpath(file("home"));
        // HOME points into the test folder, so the profiles written under it are the ones found.
        qputenv("HOME", file("home").toUtf8());
    }
    void cleanup()
    {
        // The database is released before the app stops, and HOME is restored last.
        places_.reset();
        stopApp();
        qputenv("HOME", home_);
    }

    void walksTheTree()
    {
        // Sub-folders first, in name order ignoring case; hidden, empty and linked folders
        // write nothing; the top's links come last.
        QCOMPARE(
            favouritesFragment(makeTree()),
            QStringLiteral("<P><B>b-side</B><P>\r\n"
                           "<a href=\"http://x/\"><B>x</B></a><BR>\r\n"
                           "<P><B>Local</B><P>\r\n"
                           "<a href=\"http://t/\"><B>town</B></a><BR>\r\n"
                           "<P><B>News</B><P>\r\n"
                           "<a href=\"http://p/a%20b\"><B>Paper &amp; Co &lt;b&gt;</B></a><BR>\r\n"
                           "<P><B>Miscellaneous</B><P>\r\n"
                           "<a href=\"http://a.example/?q=%22x%22%3Cy%3E\"><B>Alpha</B></a><BR>\r\n"
                           "<a href=\"N/A\"><B>binary</B></a><BR>\r\n"
                           "<a href=\"N/A\"><B>nourl</B></a><BR>\r\n"
                           "<a href=\"http://z.example/\"><B>zeta</B></a><BR>\r\n"));
        // A folder that does not exist gives an empty fragment.
        QCOMPARE(favouritesFragment(file("missing")), QString());
    }

    void recordsAreEscaped()
    {
        // The address escapes double quotes, angle brackets, space, tab and DEL as %XX but leaves
        // '&'. The text escapes '&', '<' and '>' but not double quotes.
        QCOMPARE(safeLinkAddress("http://a/?q=\"x\"<y> z\t\x7f&b"),
                 "http://a/?q=%22x%22%3Cy%3E%20z%09%7F&b");
        QCOMPARE(safeLinkText("A & <B> \"c\""), "A &amp; &lt;B&gt; \"c\"");
    }

    // The browsers' bookmarks join the walk as folders, after the folder's own sub-folders and
    // before its own links; each browser's entries keep the user's order.
    void takesTheBrowsersBookmarks()
    {
        makeBrowsers();
        QDir().mkpath(file("fav/Sub"));
        writeFile(file("fav/top.url"), "[InternetShortcut]\r\nURL=http://top/\r\n");
        writeFile(file("fav/Sub/sub.url"), "[InternetShortcut]\r\nURL=http://sub/\r\n");
        QStringList problems;
        const QList<LinkFolder> browsers =
            installedBrowserBookmarks(installedBrowserProfiles(), problems);
        QCOMPARE(problems, QStringList());
        QCOMPARE(
            favouritesFragment(file("fav"), browsers),
            QStringLiteral("<P><B>Sub</B><P>\r\n"
                           "<a href=\"http://sub/\"><B>sub</B></a><BR>\r\n"
                           "<P><B>Dev &amp; Tools</B><P>\r\n"
                           "<a href=\"http://qt/?a=%22b%22\"><B>Qt &lt;docs&gt;</B></a><BR>\r\n"
                           "<P><B>Bookmarks Menu</B><P>\r\n"
                           "<a href=\"http://m/\"><B>Menu link</B></a><BR>\r\n"
                           "<P><B>Bookmarks Toolbar</B><P>\r\n"
                           "<a href=\"http://untitled/\"><B>http://untitled/</B></a><BR>\r\n"
                           "<P><B>News</B><P>\r\n"
                           "<a href=\"http://paper/\"><B>Paper</B></a><BR>\r\n"
                           "<P><B>Bookmarks bar</B><P>\r\n"
                           "<a href=\"http://bar/\"><B>Bar link</B></a><BR>\r\n"
                           "<P><B>Mobile bookmarks</B><P>\r\n"
                           "<a href=\"http://phone/\"><B>Phone</B></a><BR>\r\n"
                           "<P><B>Miscellaneous</B><P>\r\n"
                           "<a href=\"http://top/\"><B>top</B></a><BR>\r\n"));
    }

    void damagedBookmarksAreNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The rows are truncated JSON, JSON without roots, binary bytes, and folders nested 5000
        // deep that are never closed.
        QTest::newRow("not JSON") << QByteArray("{\"roots\": [");
        QTest::newRow("no roots") << QByteArray("{\"other\": 1}");
        QTest::newRow("binary") << QByteArray("\0\xff\xfe", 3);
        QTest::newRow("deep")
            << QByteArray("{\"roots\": {\"other\": ") +
                   QByteArray("{\"type\": \"folder\", \"children\": [").repeated(5000);
    }
    // A file that cannot be read is named; the other browsers' bookmarks still come.
    void damagedBookmarksAreNamed()
    {
        QFETCH(QByteArray, bytes);
        makeBrowsers();
        // A Google Chrome profile added beside the Firefox and Chromium fixtures.
        const QString bad = file("home/.config/google-chrome/Default/Bookmarks");
        QDir().mkpath(QFileInfo(bad).absolutePath());
        writeFile(bad, bytes);
        QStringList problems;
        const QList<LinkFolder> browsers =
            installedBrowserBookmarks(installedBrowserProfiles(), problems);
        QCOMPARE(problems.size(), 1);
        // The problem names the browser and the quoted path, followed by the reason.
        QVERIFY(problems[0].startsWith("Google Chrome, \"" + bad + "\": "));
        // The two intact browsers still give their bookmarks.
        QCOMPARE(browsers.size(), 2);
        // The same bytes, read as a Firefox places file, throw runtime_error.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, firefoxBookmarks(bad));
    }

    // OK inserts the fragment; the preview's scratch file is left alone.
    void okInsertsAndLeavesThePreviewFile()
    {
        const QString root = makeTree();
        // The preview file is filled first, so any write by either run would change it.
        writeFile(ProgramFolders::homeFile("preview.htm"), "preview");
        TEditForm *d = frame_->createDocument();
        // Cleared so the inserted text can be compared with the fragment alone.
        d->PlusMemo1.SetText("");
        // Two modal runs are scripted in order, one for the real folder and one for a missing
        // folder. Each clicks OK and hands back the dialog's own result.
        ui_->expectExec([&](QDialog *dialog) {
            auto *f = qobject_cast<Tfavorit *>(dialog);
            f->Edit1->setText(root);
            f->Button1->click();
            return f->result();
        });
        ui_->expectExec([&](QDialog *dialog) {
            auto *f = qobject_cast<Tfavorit *>(dialog);
            f->Edit1->setText(file("missing"));
            f->Button1->click();
            return f->result();
        });
        trigger(d, "FavoriteURLsToHTML1");
        QCOMPARE(QString::fromStdString(d->PlusMemo1.Text()), favouritesFragment(root));
        trigger(d, "FavoriteURLsToHTML1"); // a missing folder inserts nothing
        QCOMPARE(QString::fromStdString(d->PlusMemo1.Text()), favouritesFragment(root));
        // Still "preview" after both runs.
        QCOMPARE(test::readFile(ProgramFolders::homeFile("preview.htm")), QByteArray("preview"));
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestFavourites)
#include "test_favourites.moc"
