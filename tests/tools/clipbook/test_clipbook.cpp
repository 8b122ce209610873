// The clipbook and the clipart chooser end to end: saving and reopening, inserting all or the
// selection, and the picture path.
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/clipbook/clipart_dialog.h"
#include "tools/clipbook/clipart_library.h"
#include "tools/clipbook/clipbook_window.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace vq;

class TestClipbook : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    TClipBook *openClipbook(TEditForm *d)
    {
        // The last clipbook child is taken as the window just opened.
        trigger(d, "ClipBook1");
        const QList<TClipBook *> windows = frame_->findChildren<TClipBook *>();
        return windows.isEmpty() ? nullptr : windows.last();
    }

private slots:
    void init() { startApp(); }
    void cleanup()
    {
        stopApp();
        // Folders are reset because the shipped-data test points them at an installed layout.
        ProgramFolders::reset();
    }

    // Only "Save" keeps the text; the last save of two windows wins.
    void savesAndReopens()
    {
        TEditForm *d = frame_->createDocument();
        TClipBook *a = openClipbook(d);
        QVERIFY(a && a->isVisible() && !a->isModal());
        // The window floats above others without being modal.
        QVERIFY(a->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(a->Memo1->toPlainText().isEmpty());
        a->Memo1->setPlainText("one\ntwo é");
        a->SaveButton->click();
        QCOMPARE(test::readFile(ProgramFolders::homeFile("clipbook.vql")),
                 QByteArray("one\r\ntwo \xC3\xA9\r\n"));
        a->Memo1->setPlainText("unsaved");
        // Closing discards the unsaved text; the next window loads the saved one.
        a->CloseButton->click();

        TClipBook *b = openClipbook(d);
        // Two windows open at once, both loaded from the same file.
        TClipBook *c = openClipbook(d);
        QCOMPARE(b->Memo1->toPlainText(), QStringLiteral("one\ntwo é"));
        c->Memo1->setPlainText("from c");
        c->SaveButton->click();
        // The later save writes b's unchanged text over c's.
        b->SaveButton->click();
        QCOMPARE(test::readFile(ProgramFolders::homeFile("clipbook.vql")),
                 QByteArray("one\r\ntwo \xC3\xA9\r\n"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void insertsAllOrTheSelection()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        TClipBook *w = openClipbook(d);
        w->Memo1->setPlainText("<b>\nbold</b>");
        // With no selection, inserting the selection adds nothing.
        w->InsertSelectedButton->click(); // nothing selected: nothing inserted
        QCOMPARE(d->PlusMemo1.Text(), std::string());
        w->InsertAllButton->click();
        // The LF in the clipbook becomes CRLF in the document.
        QCOMPARE(d->PlusMemo1.Text(), std::string("<b>\r\nbold</b>"));
        QTextCursor cursor = w->Memo1->textCursor();
        cursor.setPosition(1);
        // Positions 1 to 6 cover "b>\nbo", skipping the first "<".
        cursor.setPosition(6, QTextCursor::KeepAnchor); // "b>\nbo"
        w->Memo1->setTextCursor(cursor);
        w->InsertSelectedButton->click();
        // The selection lands after the text inserted earlier.
        QCOMPARE(d->PlusMemo1.Text(), std::string("<b>\r\nbold</b>b>\r\nbo"));
    }

    // A file that cannot be written is reported; the last saved text stays.
    void failedSaveIsReported()
    {
        // A folder in place of the file makes it unreadable and unwritable.
        QDir().mkpath(ProgramFolders::homeFile("clipbook.vql/sub"));
        ui_->expectError(); // it cannot be read either
        TClipBook *w = openClipbook(frame_->createDocument());
        ui_->expectError();
        w->SaveButton->click();
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // The real file name goes into the path (any case of ".gif"); no picture, no source.
    void clipartInsertsThePicturePath()
    {
        const QString mix = ProgramFolders::homeFile("Clipart/Mix");
        QDir().mkpath(mix);
        // The upper-case name checks that any case of ".gif" is listed; the text file must not be.
        QFile::copy(QFINDTESTDATA("../../../data/Clipart/Mix/blink.gif"), mix + "/Blink.GIF");
        test::writeFile(mix + "/notes.txt", "x");
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        QStringList listed;
        bool animated = false;
        int missingFolderListed = -1;
        ui_->expectExec([&](QDialog *dialog) {
            auto *c = qobject_cast<TClipart *>(dialog);
            // With no picture chosen, the button inserts an empty source.
            c->Button1->click(); // before any picture: an empty source
            return 0;
        });
        ui_->expectExec([&](QDialog *dialog) {
            auto *c = qobject_cast<TClipart *>(dialog);
            // No "Balls" folder exists, so its list stays empty.
            c->ComboBox1->setCurrentText("Balls"); // missing folder: empty list
            missingFolderListed = c->FileListBox1->count();
            c->ComboBox1->setCurrentText("Mix");
            for (int i = 0; i < c->FileListBox1->count(); ++i)
                listed << c->FileListBox1->item(i)->text();
            c->FileListBox1->setCurrentRow(0);
            // The click signal is emitted by hand so the chosen picture loads into the movie.
            c->FileListBox1->itemClicked(c->FileListBox1->item(0));
            animated = c->Movie1->frameCount() > 1 && c->Movie1->state() == QMovie::Running;
            c->Button1->click();
            return 0;
        });
        trigger(d, "Clipart1");
        // The first dialog left the empty-source tag; it is cleared before the second run.
        QCOMPARE(d->PlusMemo1.Text(), std::string("<IMG SRC=\"\">"));
        d->PlusMemo1.SetText("");
        trigger(d, "Clipart1");
        QCOMPARE(missingFolderListed, 0);
        QCOMPARE(listed, QStringList{"Blink.GIF"});
        QVERIFY(animated);
        QCOMPARE(QString::fromStdString(d->PlusMemo1.Text()),
                 "<IMG SRC=\"" + mix + "/Blink.GIF\">");
        QCOMPARE(clipartCategories().size(), 6);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // An installed program's folder is the user's own: the pictures come from the shipped data
    // unless that folder has a category of its own.
    void clipartFromTheShippedData()
    {
        // Resetting with a bin folder makes the program count as installed.
        ProgramFolders::reset(file("prefix/bin"));
        const QString shipped = ProgramFolders::installedData() + "/Clipart";
        QDir().mkpath(shipped + "/Arrows");
        QDir().mkpath(shipped + "/Mix");
        test::writeFile(shipped + "/Arrows/up.gif", "GIF89a");
        QDir().mkpath(ProgramFolders::homeFile("Clipart/Mix"));
        QCOMPARE(clipartFolder("Arrows"), shipped + "/Arrows");
        QCOMPARE(clipartFiles("Arrows"), QStringList{"up.gif"});
        // The home folder's own Mix overrides the shipped one.
        QCOMPARE(clipartFolder("Mix"), ProgramFolders::homeFile("Clipart/Mix"));
        // A category found in neither place falls back to the home path.
        QCOMPARE(clipartFolder("Lines"), ProgramFolders::homeFile("Clipart/Lines"));
    }
};

VQ_APP_TEST_MAIN(TestClipbook)
#include "test_clipbook.moc"
