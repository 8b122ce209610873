// Crash recovery in the program: documents are journaled after edits and the journals go on
// save or close; the next start asks once about what a killed run left; a signal with a modal
// box open journals at once and ends the program.
#include "app/edit_form.h"
#include "app/frame_form.h"
#include "app/recovery.h"
#include "app/recovery_signals.h"
#include "app/startup_form.h"
#include "base/file_error.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

namespace {
// Sorted by name, so journalAt(0) is the first journal alphabetically.
QStringList journals()
{
    return QDir(defaultRecoveryFolder()).entryList({"*.journal"}, QDir::Files, QDir::Name);
}

// An index past the end gives an empty name. A file that is not a journal becomes "(not a
// journal)", so comparisons report a mismatch.
JournalEntry journalAt(int i)
{
    const QString file = defaultRecoveryFolder() + '/' + journals().value(i);
    return readJournal(readWholeFile(file.toStdString()))
        .value_or(JournalEntry{"(not a journal)", {}});
}

// Startup is checked for null before visibility, since the welcome window may not exist yet.
bool startupShown(TFrameForm &frame) { return frame.Startup && frame.Startup->isVisible(); }
} // namespace

class TestRecovery : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    std::unique_ptr<Recovery> recovery_;

private slots:
    void init()
    {
        startApp();
        recovery_ = std::make_unique<Recovery>(*frame_);
    }

    // Scripted services go back before anything else, because signalWithErrorBoxOpen swaps in real
    // ones. Recovery goes before the app stops.
    void cleanup()
    {
        setUiServices(ui_.get());
        recovery_.reset();
        stopApp();
    }

    void journalFollowsTheDocument_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("saved") << "saved";
        QTest::newRow("closed without saving") << "closed";
        QTest::newRow("program closed without saving") << "program closed";
    }
    void journalFollowsTheDocument()
    {
        QFETCH(QString, end);
        QVERIFY(!recovery_->offerLeftovers()); // nothing left: no question
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.InsertText("typed");
        // Journaling follows the edit after some delay, so the count is polled.
        QTRY_COMPARE(journals().size(), 1);
        QCOMPARE(journalAt(0).path, QString()); // never saved
        // The journal holds the document's whole current text, not just the inserted part.
        QVERIFY(journalAt(0).bytes == d->PlusMemo1.Text());

        if (end == "saved") {
            // The save name is given as "page", and the journal later records "page.htm".
            ui_->expectSaveFile(file("page"));
            trigger(d, "Save1");
            // flush waits for pending journal writes, so the removal is on disk before the
            // listing.
            QVERIFY(recovery_->flush());
            QCOMPARE(journals(), QStringList());
            d->PlusMemo1.InsertText("more");
            QTRY_COMPARE(journals().size(), 1);
            QCOMPARE(journalAt(0).path, file("page.htm"));
            QVERIFY(journalAt(0).bytes == d->PlusMemo1.Text());
            ui_->expectAnswer(Answer::Yes);
            frame_->close();
        } else if (end == "closed") {
            ui_->expectAnswer(Answer::No);
            trigger(d, "Close1");
            QTRY_VERIFY(frame_->documents().isEmpty());
            QVERIFY(recovery_->flush());
        } else {
            ui_->expectAnswer(Answer::No);
            frame_->close();
            QVERIFY(!frame_->isVisible());
        }
        // In every row, no journal is left once Recovery is gone.
        recovery_.reset();
        QCOMPARE(journals(), QStringList());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void startupQuestion_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expected");
        QTest::newRow("Recover") << "recoverButton" << int(RecoveryQuestion::Recover);
        QTest::newRow("Enter accepts Recover") << "Enter" << int(RecoveryQuestion::Recover);
        QTest::newRow("Discard") << "discardButton" << int(RecoveryQuestion::Discard);
        QTest::newRow("Escape decides nothing") << "Escape" << int(RecoveryQuestion::Later);
    }
    void startupQuestion()
    {
        QFETCH(QString, action);
        QFETCH(int, expected);
        // The UTF-8 text and CR LF line breaks check that the recovered bytes come back exactly.
        const std::string named = "<P>caf\xc3\xa9\r\n\r\nend</P>";
        const std::string untitled = "never saved";
        writeFile(file("a.htm"), "as saved");
        {
            // Simulates a killed run: keepJournals makes the session leave its journals when it
            // goes out of scope.
            JournalSession killed(defaultRecoveryFolder());
            killed.write(1, file("a.htm"), named);
            killed.write(2, QString(), untitled);
            QVERIFY(killed.flush());
            killed.keepJournals();
        }
        const QStringList left = journals();

        QStringList listed;
        // Records the listed entries, then clicks the named button or presses the key. It returns
        // -1 when the key left the dialog open.
        ui_->expectExec([&](QDialog *dialog) {
            for (int i = 0; i < dialog->findChild<QListWidget *>()->count(); ++i)
                listed << dialog->findChild<QListWidget *>()->item(i)->text();
            if (action.endsWith("Button")) {
                dialog->findChild<QPushButton *>(action)->click();
            } else {
                dialog->show();
                QTest::keyClick(dialog, action == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
                if (dialog->isVisible())
                    return -1;
            }
            return dialog->result();
        });
        const bool recovered = recovery_->offerLeftovers();
        VQ_VERIFY_SCRIPT(*ui_);
        // The named journal is listed by its path, and the never-saved one as "Untitled".
        QCOMPARE(listed, QStringList({file("a.htm"), "Untitled"}));
        QCOMPARE(recovered, expected == RecoveryQuestion::Recover);

        const QList<TEditForm *> docs = frame_->documents();
        if (expected == RecoveryQuestion::Recover) {
            QCOMPARE(docs.size(), 2);
            QCOMPARE(docs[0]->FileName, file("a.htm"));
            QCOMPARE(docs[0]->caption(), QString("a.htm"));
            QVERIFY(docs[0]->PlusMemo1.Text() == named);
            QVERIFY(docs[0]->PlusMemo1.Modified());
            QCOMPARE(docs[1]->FileName, TEditForm::Untitled);
            QCOMPARE(docs[1]->caption(), TEditForm::Untitled);
            QVERIFY(docs[1]->PlusMemo1.Text() == untitled);
            QVERIFY(docs[1]->PlusMemo1.Modified());
            // This run journals them now; the killed run's copies are gone.
            QCOMPARE(journals().size(), 2);
            for (const QString &old : left)
                QVERIFY(!journals().contains(old));
            QCOMPARE(journalAt(0).path, file("a.htm"));
            // The welcome window would have come after a second.
            QTest::qWait(1200);
            QVERIFY(!startupShown(*frame_));
        } else {
            QVERIFY(docs.isEmpty());
            // Later leaves the killed run's journals for another start, while Discard deletes
            // them.
            QCOMPARE(journals(), expected == RecoveryQuestion::Discard ? QStringList() : left);
            QVERIFY(startupShown(*frame_));
            // Files given on the command line open after the question: the welcome goes.
            writeFile(file("b.htm"), "b");
            frame_->openCommandLineFiles({file("b.htm")});
            QVERIFY(!startupShown(*frame_));
        }
        // Recovering never writes to the saved file itself.
        QCOMPARE(readFile(file("a.htm")), QByteArray("as saved"));
    }

    // A signal while a drop's error box is open: the journal is written at once, the box
    // closes, and a box that opens later closes as well.
    void signalWithErrorBoxOpen()
    {
        QStringList journaledAtSignal;
        bool finished = false;
        // The first callback runs at the signal and journals everything. The second records that
        // the program finished ending.
        QuitOnSignal quit(
            [&] {
                recovery_->journalAllAndKeep();
                journaledAtSignal = journals();
            },
            [&] { finished = true; });
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.InsertText("unsaved");
        // A folder named like a page cannot be opened, so dropping it shows an error box.
        QVERIFY(QDir().mkpath(file("folder.htm"))); // dropped, it cannot be opened

        // Real services make a real modal box open, which the signal must close.
        QtUiServices real(frame_.get());
        setUiServices(&real);
        QString boxOpen;
        // A zero-delay timer fires inside the error box's event loop: it notes which modal widget
        // is open, then raises SIGTERM.
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget())
                boxOpen = w->objectName();
            ::raise(SIGTERM);
        });
        bool stuck = false;
        // After ten seconds the guard hides any open box so the test cannot hang, and stuck
        // records that this was needed.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&] {
            stuck = true;
            if (QWidget *w = QApplication::activeModalWidget())
                w->hide();
        });
        guard.start(10000);
        guarded([&] { frame_->dropFiles({file("folder.htm")}); });
        QCOMPARE(boxOpen, QString("ErrorDialog"));
        QVERIFY(quit.requested());
        QCOMPARE(journaledAtSignal.size(), 1);
        QVERIFY(journalAt(0).bytes == d->PlusMemo1.Text());
        QTRY_VERIFY(finished);

        // A box opened after the end must close by itself; a false stuck means the guard never had
        // to hide it.
        real.message("opened while ending", "Velquint 5", MessageKind::Information);
        QVERIFY(!stuck);
        setUiServices(ui_.get());

        // The journal outlives the run.
        recovery_.reset();
        // journalAllAndKeep made these journals outlive the Recovery object.
        QCOMPARE(journals(), journaledAtSignal);
    }
};

VQ_APP_TEST_MAIN(TestRecovery)
#include "test_recovery.moc"
