// Tools › File Tool... end to end: the window, its messages and the folders it changes.
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/file_tool/file_operator_form.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

// Runs the File Tool window end to end, with a fresh app for each test. data_ is set as
// XDG_DATA_HOME so deletes land in data_/Trash.
class TestFileOperatorForm : public QObject, protected vq::test::AppFixture {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> data_;

    // The window's modal run: `use` works it. Questions it asks are scripted after this.
    void expectForm(const std::function<void(TFileOperatorForm &)> &use)
    {
        // The handler receives each dialog run modally; the cast skips dialogs that are not this
        // form. The form is pointed at "from" and "to" before use works it, and 0 is returned as
        // the run's result. Messages, inputs and answers queued after this call are used up by
        // whatever use triggers.
        ui_->expectExec([this, use](QDialog *dialog) {
            if (auto *f = qobject_cast<TFileOperatorForm *>(dialog)) {
                f->setSourceFolder(file("from"));
                f->setTargetFolder(file("to"));
                use(*f);
            }
            return 0;
        });
    }
    void openFromMenu() { trigger(frame_->createDocument(), "FileOperator1"); }
    static QStringList names(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static void select(TFileOperatorForm &f, const QString &name)
    {
        // When no entry has that text, the current selection is left as it is.
        const QList<QListWidgetItem *> items = f.FileListBox2->findItems(name, Qt::MatchExactly);
        if (!items.isEmpty())
            f.FileListBox2->setCurrentItem(items.first());
    }
    QStringList messages() const
    {
        QStringList out;
        // ui_->shown holds the questions asked as well as the messages, in the order they
        // appeared.
        for (const auto &s : ui_->shown)
            out << s.text;
        return out;
    }

private slots:
    void init()
    {
        startApp();
        data_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", data_->path().toUtf8());
        QDir(file("")).mkpath("from");
        QDir(file("")).mkpath("to");
        // The two names differ only in case, so the list must show both, exactly as written on
        // disk.
        writeFile(file("from/Page One.HTM"), "one");
        writeFile(file("from/page one.htm"), "lower");
    }
    void cleanup() { stopApp(); }

    void showsRealNames()
    {
        QString caption, strip;
        QStringList shown;
        expectForm([&](TFileOperatorForm &f) {
            caption = f.windowTitle();
            strip = f.findChild<QLabel *>("StripLabel")->text();
            shown = names(f.FileListBox2);
        });
        openFromMenu();
        QCOMPARE(caption, QStringLiteral("File Operator"));
        QCOMPARE(strip, QStringLiteral("Copy, Delete, Move or Rename file(s)"));
        QCOMPARE(shown, (QStringList{"Page One.HTM", "page one.htm"}));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void everyActionNeedsASelection()
    {
        expectForm([](TFileOperatorForm &f) {
            // No file is selected, so each of the four buttons should only show "Please select a
            // file".
            for (QPushButton *b : {f.CopyBtn, f.DeleteBtn, f.MoveBtn, f.RenameBtn})
                b->click();
        });
        for (int i = 0; i < 4; ++i)
            ui_->expectMessage();
        openFromMenu();
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(messages(), QStringList(4, "Please select a file"));
    }

    // Each action reports, and the file list shows the folder as it is afterwards.
    void actionsReportAndRefresh()
    {
        QStringList afterCopy, afterMove, afterRename, afterDelete;
        expectForm([&](TFileOperatorForm &f) {
            select(f, "Page One.HTM");
            f.CopyBtn->click();
            afterCopy = names(f.FileListBox2);
            select(f, "page one.htm");
            f.MoveBtn->click();
            afterMove = names(f.FileListBox2);
            select(f, "Page One.HTM");
            f.RenameBtn->click();
            afterRename = names(f.FileListBox2);
            select(f, "renamed.htm");
            f.DeleteBtn->click();
            afterDelete = names(f.FileListBox2);
        });
        ui_->expectMessage();                       // Success Copy
        ui_->expectMessage();                       // Success Move
        // The input returns the full new path, not just the new name.
        ui_->expectInput(file("from/renamed.htm")); // New Filename
        ui_->expectMessage();                       // Success Rename
        ui_->expectAnswer(Answer::Yes);             // to the trash?
        ui_->expectMessage();                       // Success Delete
        openFromMenu();
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(messages(), (QStringList{"Success Copy", "Success Move", "Success Rename",
                                          ui_->shown.value(3).text, "Success Delete"}));
        QCOMPARE(afterCopy, (QStringList{"Page One.HTM", "page one.htm"}));
        QCOMPARE(afterMove, QStringList{"Page One.HTM"});
        QCOMPARE(afterRename, QStringList{"renamed.htm"});
        QCOMPARE(afterDelete, QStringList{});
        QCOMPARE(readFile(file("to/Page One.HTM")), "one");
        QCOMPARE(readFile(file("to/page one.htm")), "lower");
        // The trashed file holds "one", which shows that the renamed file was the original "Page
        // One.HTM".
        QCOMPARE(readFile(data_->filePath("Trash/files/renamed.htm")), "one");
    }

    void renameCancelledOrUnchanged()
    {
        expectForm([&](TFileOperatorForm &f) {
            select(f, "Page One.HTM");
            f.RenameBtn->click();
            f.RenameBtn->click();
        });
        // Cancelling the input shows no message at all.
        ui_->expectInput(std::nullopt);              // cancelled: nothing happens
        // Returning the unchanged path leads to two messages: one saying why the rename failed,
        // then "Fail Rename".
        ui_->expectInput(file("from/Page One.HTM")); // left as it was
        ui_->expectMessage();                        // why it failed
        ui_->expectMessage();                        // Fail Rename
        openFromMenu();
        VQ_VERIFY_SCRIPT(*ui_);
        // Only two messages, which confirms that the cancelled rename showed nothing.
        QCOMPARE(ui_->shown.size(), 2);
        QVERIFY(ui_->shown[0].text.contains("the new name is the old one"));
        QCOMPARE(ui_->shown[1].text, QStringLiteral("Fail Rename"));
        QCOMPARE(readFile(file("from/Page One.HTM")), "one");
    }
};

VQ_APP_TEST_MAIN(TestFileOperatorForm)
#include "test_file_operator_form.moc"
