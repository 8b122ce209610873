// Favourites to HTML: the walk over a fixture tree, byte for byte, and the dialog's OK.
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/favourites/favourites_dialog.h"
#include "tools/favourites/favourites_walker.h"
#include "tools/favourites/record_escaping.h"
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
        writeFile(file("fav/zeta.url"), "[InternetShortcut]\r\nURL=http://z.example/\r\n");
        writeFile(file("fav/Alpha.URL"), "[InternetShortcut]\nURL=http://a.example/?q=\"x\"<y>\n");
        writeFile(file("fav/nourl.url"), "[Other]\r\nURL=http://no/\r\n");
        writeFile(file("fav/binary.url"), QByteArray("\0\xFF[\x01\n=\r", 7));
        writeFile(file("fav/readme.txt"), "not a shortcut");
        writeFile(file("fav/News/Paper & Co <b>.url"),
                  "[InternetShortcut]\r\nURL=http://p/a b\r\n");
        writeFile(file("fav/News/Local/town.url"), "[InternetShortcut]\r\nURL=http://t/\r\n");
        writeFile(file("fav/.hidden/secret.url"), "[InternetShortcut]\r\nURL=http://s/\r\n");
        writeFile(file("fav/b-side/x.url"), "[InternetShortcut]\r\nURL=http://x/\r\n");
        QFile::link(file("fav/News"), file("fav/linked"));
        return root;
    }

private slots:
    void init() { startApp(); }
    void cleanup() { stopApp(); }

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
        QCOMPARE(favouritesFragment(file("missing")), QString());
    }

    void recordsAreEscaped()
    {
        QCOMPARE(safeLinkAddress("http://a/?q=\"x\"<y> z\t\x7f&b"),
                 "http://a/?q=%22x%22%3Cy%3E%20z%09%7F&b");
        QCOMPARE(safeLinkText("A & <B> \"c\""), "A &amp; &lt;B&gt; \"c\"");
    }

    // OK inserts the fragment; the preview's scratch file is left alone.
    void okInsertsAndLeavesThePreviewFile()
    {
        const QString root = makeTree();
        writeFile(ProgramFolders::homeFile("preview.htm"), "preview");
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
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
        QCOMPARE(test::readFile(ProgramFolders::homeFile("preview.htm")), QByteArray("preview"));
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestFavourites)
#include "test_favourites.moc"
