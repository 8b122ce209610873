// The file list end to end in the whole program: adding, deleting and opening entries, and
// "filelist.vql" kept in step with the list.
#include "site/file_list_window.h"

#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "support/window_keys.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using namespace vq;

class TestFileList : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    TFilelist *list() const { return frame_->findChild<TFilelist *>(); }
    QString saved() const { return ProgramFolders::homeFile("filelist.vql"); }
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < list()->ListBox1->count(); ++i)
            out << list()->ListBox1->item(i)->text();
        return out;
    }
    // The main window made again over the same program folder, as a new start; `bytes`, when
    // given, are the list file it finds.
    void restart(std::optional<QByteArray> bytes = std::nullopt)
    {
        if (frame_)
            for (TEditForm *d : frame_->documents())
                d->PlusMemo1.SetModified(false);
        frame_.reset();
        if (bytes)
            test::writeFile(saved(), *bytes);
        frame_ = std::make_unique<TFrameForm>();
        frame_->show();
    }

private slots:
    void init() { startApp(); }
    void cleanup()
    {
        VQ_VERIFY_SCRIPT(*ui_);
        stopApp();
        ProgramFolders::reset();
    }

    // Shown from both File menus and the editor's popup; no file at start: an empty list,
    // and the empty file is there once the first tick has passed.
    void firstStartWritesAnEmptyFile()
    {
        TFilelist *l = list();
        QVERIFY(l && !l->isVisible());
        QCOMPARE(l->windowTitle(), QString("FileList"));
        QCOMPARE(l->ListBox1->toolTip(), QString("Edit Filelist"));
        QVERIFY(!QFile::exists(saved()));
        QSignalSpy tick(l->Timer1, &QTimer::timeout);
        QVERIFY(tick.wait(3000));
        QVERIFY(QFile::exists(saved()));
        QCOMPARE(test::readFile(saved()), QByteArray());

        frame_->Menus.action("Filelist1")->trigger();
        QVERIFY(l->isVisible());
        l->Button4->click();
        QVERIFY(!l->isVisible());
        TEditForm *d = frame_->createDocument();
        trigger(d, "Filelist1");
        QVERIFY(l->isVisible());
        l->hide();
        d->Popup.action("EditFilelist1")->trigger();
        QVERIFY(l->isVisible());
    }

    // Five chosen, two listed: three appended in the dialog's order, all written at Close
    // and read back at the next start exactly as they were.
    void addAppendsNewPathsAndTheyComeBack()
    {
        restart("/w/one.htm\r\n/w/two.htm\r\n");
        QCOMPARE(rows(), QStringList({"/w/one.htm", "/w/two.htm"}));
        TFilelist *l = list();
        ui_->expectOpenFiles({"/w/c.htm", "/w/two.htm", "/w/a.htm", "/w/one.htm", "/w/One.htm"});
        l->Button1->click();
        const FileDialogRequest &request = ui_->fileRequests.last();
        QVERIFY(request.multiple);
        QCOMPARE(request.defaultSuffix, QString("htm"));
        QCOMPARE(request.filter.split('|').size(), 46);
        QVERIFY(request.filter.startsWith("HTML Files|*.htm;*.html|ASP Files|*.asp|"));
        QVERIFY(request.filter.endsWith("|XML Files|*.xml|All Files|*.*"));
        const QStringList all{"/w/one.htm", "/w/two.htm", "/w/c.htm", "/w/a.htm", "/w/One.htm"};
        QCOMPARE(rows(), all);
        frame_->Menus.action("Filelist1")->trigger();
        l->Button4->click();
        QCOMPARE(test::readFile(saved()), (all.join("\r\n") + "\r\n").toUtf8());
        restart();
        QCOMPARE(rows(), all);
    }

    // A name with a line break would come back as two entries: refused with a message.
    void lineBreakInANameIsRefused()
    {
        ui_->expectOpenFiles({"/w/two\nlines.htm", "/w/fine.htm"});
        ui_->expectMessage();
        list()->Button1->click();
        QCOMPARE(rows(), QStringList{"/w/fine.htm"});
        QVERIFY(ui_->shown.last().text.contains("line break"));
    }

    // Delete keeps the focus on the list; the file follows within a tick.
    void deleteKeepsTheFocus()
    {
        restart("/w/a.htm\r\n/w/b.htm\r\n");
        TFilelist *l = list();
        frame_->Menus.action("Filelist1")->trigger();
        l->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(l));
        l->ListBox1->setCurrentRow(0);
        QCOMPARE(l->ListBox1->toolTip(), QString("/w/a.htm"));
        l->Button2->setFocus();
        l->Button2->click();
        QCOMPARE(rows(), QStringList{"/w/b.htm"});
        QVERIFY(l->ListBox1->hasFocus());
        QSignalSpy tick(l->Timer1, &QTimer::timeout);
        QVERIFY(tick.wait(3000));
        QCOMPARE(test::readFile(saved()), QByteArray("/w/b.htm\r\n"));
    }

    // Edit, the popup's Edit and a double-click open the entry in a new window captioned
    // with its full path; a missing file is told and leaves an untitled window.
    void editOpensTheEntry()
    {
        const QString path = file("listed.htm");
        test::writeFile(path, "<i>listed</i>\r\n");
        restart((path + "\r\n/w/missing.htm\r\n").toUtf8());
        TFilelist *l = list();
        const int before = frame_->documents().size();
        l->ListBox1->setCurrentRow(0);
        l->Button3->click();
        l->PopupMenu1->findChild<QAction *>("Edit1")->trigger();
        frame_->Menus.action("Filelist1")->trigger();
        const QRect row = l->ListBox1->visualItemRect(l->ListBox1->item(0));
        QTest::mouseClick(l->ListBox1->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(l->ListBox1->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(frame_->documents().size(), before + 3);
        TEditForm *d = frame_->activeDocument();
        QCOMPARE(d->caption(), path);
        QCOMPARE(d->FileName, path);
        QCOMPARE(d->PlusMemo1.Text(), std::string("<i>listed</i>\r\n"));

        l->ListBox1->setCurrentRow(1);
        ui_->expectMessage();
        l->Button3->click();
        QVERIFY(ui_->shown.last().text.contains("/w/missing.htm"));
        QCOMPARE(frame_->documents().size(), before + 4);
        QCOMPARE(frame_->activeDocument()->FileName, DocumentPort::Untitled);
    }

    // A failing save is told once, not every second, until a save succeeds.
    void failingSaveIsToldOnce()
    {
        QSignalSpy tick(list()->Timer1, &QTimer::timeout);
        QVERIFY(tick.wait(3000)); // the empty file is there
        QVERIFY(QFile::remove(saved()));
        QVERIFY(QDir(home_->path()).mkdir("filelist.vql")); // nothing can replace a folder
        ui_->expectOpenFiles({"/w/a.htm"});
        list()->Button1->click();
        ui_->expectMessage();
        for (int i = 0; i < 3; ++i)
            QVERIFY(tick.wait(3000));
        QCOMPARE(ui_->shown.size(), 1);
        QVERIFY(QDir(home_->path()).rmdir("filelist.vql"));
        QVERIFY(tick.wait(3000));
        QCOMPARE(test::readFile(saved()), QByteArray("/w/a.htm\r\n"));
    }

    // Binary, oversized and empty files: what can be read is listed, the rest is told.
    void oddListFiles()
    {
        restart(QByteArray("\0\x01\xfe\r\n\r\n/w/a.htm", 15));
        QCOMPARE(list()->list(), (FileList{std::string("\0\x01\xfe", 3), "/w/a.htm"}));
        restart(QByteArray());
        QVERIFY(list()->list().empty());
        frame_.reset();
        test::writeSparseFile(saved(), "/w/a.htm\r\n", kMaxFileListBytes + 1);
        ui_->expectMessage();
        restart();
        QVERIFY(list()->list().empty());
        QVERIFY(ui_->shown.last().text.contains("filelist.vql"));
    }
};

VQ_APP_TEST_MAIN(TestFileList)
#include "test_file_list.moc"
