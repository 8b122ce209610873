// The script editors, call builders, assistants and sample windows end to end: opened from
// their menu entries or speed-bar items, filled with keys and clicks as a user does, read
// back from the document.
#include "app/latest_instance.h"
#include "editor/plus_memo_view.h"
#include "scripts/javascript_blocks.h"
#include "scripts/sample_dialog.h"
#include "scripts/script_editor_window.h"
#include "scripts/script_samples.h"
#include "scripts/vbscript_samples_window.h"
#include "support/app_fixture.h"
#include "support/window_keys.h"
#include "widgets/speed_bar.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

using namespace vq;
using namespace vq::test;

namespace {

// Turns the program's std::string texts into QString, reading the bytes as UTF-8, for comparisons
// and paths.
QString q(const std::string &s) { return QString::fromStdString(s); }

// Shown and active, so that keys and clicks reach the dialog as on a desktop.
bool showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    // Returns false if the window did not become active within QTest's default wait; each caller
    // decides whether that fails the test.
    return QTest::qWaitForWindowActive(w);
}

// Replaces a field's text with typed keys.
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    // Ctrl+A selects the old text, so the typed text replaces it instead of being added to it.
    pressKey(field, Qt::Key_A, Qt::ControlModifier);
    typeText(field, text);
}

// "Name=value" types into the field `Name`; a bare name clicks that check box.
void fill(QDialog *d, const QStringList &fields)
{
    for (const QString &f : fields) {
        // For "Edit2=7" the name is "Edit2" and section('=', 1) gives "7"; a value that itself
        // holds '=' keeps everything after the first one.
        const QString name = f.section('=', 0, 0);
        QWidget *w = d->findChild<QWidget *>(name);
        // A failing QVERIFY2 returns only from this helper; the test is marked failed, but the
        // caller goes on.
        QVERIFY2(w, qPrintable(name));
        if (f.contains('='))
            typeInto(w, f.section('=', 1));
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    }
}

void doubleClickNode(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> items =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // MatchRecursive also searches inside collapsed branches; the first match is used.
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    tree->scrollToItem(items.first()); // opens its parents
    // visualItemRect is empty for an item that is hidden or off-screen, so scrolling has to come
    // first.
    const QPoint at = tree->visualItemRect(items.first()).center();
    // A single click selects the node before the double click acts on it, as a real mouse sends.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// For a look at the windows: VQ_DIALOG_SHOTS=<folder>
void shot(QWidget *w)
{
    // Without the variable nothing is saved; the file name joins the window's object name and the
    // data row tag, such as "<objectName>-marquee.png".
    if (const QString dir = qEnvironmentVariable("VQ_DIALOG_SHOTS"); !dir.isEmpty())
        w->grab().save(dir + '/' + w->objectName() + '-' + QTest::currentDataTag() + ".png");
}

void clickButton(QWidget *d, const char *name)
{
    auto *b = d->findChild<QPushButton *>(name);
    // A missing or disabled button fails the test here instead of a click that does nothing.
    QVERIFY2(b && b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Where the caret lands after Ctrl+Home and `downs` presses of Down.
std::size_t lineStart(const std::string &text, int downs)
{
    // For "a\r\nbb\r\ncc" and 2 downs: the first find gives 1, so at becomes 3; the second gives
    // 5, so at becomes 7, the start of "cc". The text needs at least `downs` CRLF breaks.
    std::size_t at = 0;
    for (int i = 0; i < downs; ++i)
        at = text.find("\r\n", at) + 2;
    return at;
}

} // namespace

// Each test starts the application with one document holding "[]" and the caret between the
// brackets, so whatever a window inserts shows as "[" + inserted + "]".
class TestScripts : public QObject, AppFixture {
    Q_OBJECT
    TEditForm *doc_ = nullptr;

    // The document's whole text; tests compare it with "[...]" to see what landed between the
    // brackets.
    std::string text() const { return doc_->PlusMemo1.Text(); }

    // A menu entry of the document window, or a speed-bar item by its name.
    void run(const QString &entry)
    {
        // Speed-bar items are clicked as buttons and must be enabled; any other name is looked up
        // as an action of the document's menus.
        if (entry.startsWith("SpeedItem")) {
            QVERIFY(frame_->SpeedBar1->isItemEnabled(entry));
            frame_->SpeedBar1->button(entry)->click();
        } else {
            QAction *a = doc_->Menus.action(entry);
            QVERIFY2(a->isEnabled(), qPrintable(entry));
            a->trigger();
        }
    }

    // The next modal run goes to `work`, which ends the dialog or leaves it open (cancelled).
    template <class Dialog>
    void expectModal(std::function<void(Dialog *)> work)
    {
        ui_->expectExec([work](QDialog *dialog) {
            // A dialog of another class gets a warning and result 0, which equals
            // QDialog::Rejected.
            auto *d = qobject_cast<Dialog *>(dialog);
            if (!d) {
                qWarning("not the expected dialog: %s", qPrintable(dialog->objectName()));
                return 0;
            }
            // A failed activation only warns, so work still runs and a later compare shows the
            // real failure.
            if (!showActive(d))
                qWarning("dialog not active");
            work(d);
            // The dialog's own result is returned, so a dialog that work accepted reports
            // Accepted.
            return d->result();
        });
    }

    void closeDocument()
    {
        // The QPointer becomes null once the window is deleted; QTRY_VERIFY polls for that,
        // because the deletion can happen after close returns.
        QPointer<TEditForm> doc = doc_;
        doc_->close();
        QTRY_VERIFY(!doc);
        QVERIFY(frame_->documents().isEmpty());
        // Cleared so that nothing later touches the deleted window.
        doc_ = nullptr;
    }

    // The samples live beside the program: a copy of the shipped ones in the program folder.
    void copySample(const QString &folder, const std::string &file)
    {
        // VQ_SCRIPT_DATA names the folder of the shipped samples; a failed copy prints that source
        // path.
        const QString from = qEnvironmentVariable("VQ_SCRIPT_DATA") + '/' + folder + '/' + q(file);
        QVERIFY(QDir(home_->path()).mkpath(folder));
        QVERIFY2(QFile::copy(from, home_->filePath(folder + '/' + q(file))), qPrintable(from));
    }

    static std::string fileBytes(const QString &path)
    {
        QFile f(path);
        // An unreadable file reads as "(missing)", which then fails any comparison with the real
        // text.
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(missing)");
    }

private slots:
    void init()
    {
        startApp();
        doc_ = frame_->createDocument();
        // The brackets mark the insertion point: text that lands anywhere else breaks the "[...]"
        // comparisons.
        doc_->PlusMemo1.SetText("[]");
        doc_->PlusMemo1.SetSelStart(1); // between the brackets
        doc_->PlusMemo1.SetModified(false);
    }
    void cleanup()
    {
        stopApp();
        doc_ = nullptr;
    }

    void editorsInsertTheirScript_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("nodes"); // double-clicked in this order
        QTest::addColumn<QString>("typed");     // on the script's third line first
        QTest::addColumn<QString>("inserted");  // what lands on the third line

        // The Arrays block as the editor's tree holds it; its row expects it right after the typed
        // "var a;".
        const QString arrays = q(*buildingBlock("Arrays"));
        QTest::newRow("JavaScript at once") << "JavaScriptEditor1"
                                            << "JavaScript Editor" << QStringList{} << ""
                                            << "";
        // Double-clicking only category nodes must leave the script unchanged, so the row expects
        // nothing inserted.
        QTest::newRow("JavaScript categories insert nothing")
            << "SpeedItem85"
            << "JavaScript Editor" << QStringList{"Building Blocks", "Search", "Messagebox"} << ""
            << "";
        QTest::newRow("JavaScript block at the caret")
            << "JavaScriptEditor1"
            << "JavaScript Editor" << QStringList{"Building Blocks", "Arrays", "Alert"} << "var a;"
            << "var a;" + arrays + "alert(\"\")\r\n";
        QTest::newRow("VBScript at once") << "VBScriptEditor1"
                                          << "VBScript Editor" << QStringList{} << ""
                                          << "";
        // Only the leaf "Dim" inserts; the category node before it adds nothing.
        QTest::newRow("VBScript member, not category")
            << "VBScriptEditor1"
            << "VBScript Editor" << QStringList{"Reserved words", "Dim"} << "x "
            << "x Dim";
    }
    void editorsInsertTheirScript()
    {
        QFETCH(QString, entry);
        QFETCH(QString, caption);
        QFETCH(QStringList, nodes);
        QFETCH(QString, typed);
        QFETCH(QString, inserted);
        // Entries starting with "VB" use the VBScript starting text.
        const bool vb = entry.startsWith("VB");
        std::string expected = initialScript(vb);
        // The expected script is the initial one with `inserted` at the start of its third line,
        // where Ctrl+Home and the two Downs below put the caret.
        expected.insert(lineStart(expected, 2), inserted.toStdString());

        // Stays -1 if the editor never ran, so the compare below fails.
        int result = -1;
        expectModal<ScriptEditorWindow>([&](ScriptEditorWindow *e) {
            QCOMPARE(e->windowTitle(), caption);
            e->PlusMemoView1->setFocus();
            pressKey(e, Qt::Key_Home, Qt::ControlModifier);
            pressKey(e, Qt::Key_Down);
            pressKey(e, Qt::Key_Down);
            typeText(e, typed);
            for (const QString &node : nodes)
                doubleClickNode(e->tree(), node);
            shot(e);
            QCOMPARE(text(), std::string("[]")); // nothing reaches the document before closing
            e->action("CloseandinsertScript1")->trigger();
            // Read inside work, while the dialog still exists.
            result = e->result();
        });
        run(entry);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(text(), "[" + expected + "]");
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void callBuildersWriteOnlyIntoTheEditor_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("call");
        QTest::newRow("get cookie") << "CallingGetCookie1" << QStringList{"Edit1=id"}
                                    << "var newCookie = GetCookie(\"id\");";
        QTest::newRow("set cookie")
            << "CallingSetCookie1" << QStringList{"Edit1=id", "Edit2=7", "Days=30"}
            << "var expDate = new Date()\r\n"
               "expDate.setTime(expDate.getTime() + (30*24*60*60*1000))\r\n"
               "SetCookie (\"id\",\"7\",expDate)";
        QTest::newRow("delete cookie")
            << "CallingDeleteCookie1" << QStringList{"Edit1=old"} << "DeleteCookie(\"old\");";
        // "Status Bar" on and off again leaves no trace.
        QTest::newRow("window.open")
            << "WindowOpen1" << QStringList{"Edit1=a.htm", "Edit2=w",   "CheckBox2", "CheckBox3",
                                            "CheckBox7",   "CheckBox3", "W1=200",    "H1=300"}
            << "OpenNewWindow = window.open(\"a.htm\",\"w\","
               "\"toolbar,menubar,location,height=300,width=200\")";
    }
    void callBuildersWriteOnlyIntoTheEditor()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, fields);
        QFETCH(QString, call);
        // The builder's call lands at the very top, before the initial JavaScript text, because
        // Ctrl+Home moved the caret there first.
        const std::string script = call.toStdString() + initialScript(false);

        expectModal<ScriptEditorWindow>([&](ScriptEditorWindow *e) {
            e->PlusMemoView1->setFocus();
            pressKey(e, Qt::Key_Home, Qt::ControlModifier);
            // A nested expectation: it catches the builder's own dialog, which triggering `entry`
            // inside the editor opens.
            expectModal<QDialog>([&](QDialog *d) {
                fill(d, fields);
                shot(d);
                pressKey(d, Qt::Key_Return); // the default button, OK
            });
            e->action(entry)->trigger();
            // The call reaches only the editor's text while the document still holds "[]"; closing
            // the editor inserts it.
            QCOMPARE(e->PlusMemo1.Text(), script);
            QCOMPARE(text(), std::string("[]"));
            e->action("CloseandinsertScript1")->trigger();
        });
        run("JavaScriptEditor1");
        QCOMPARE(text(), "[" + script + "]");
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // The DHTML channel keeps what it was given; every OK must insert all the same.
    void channelAssistantsInsertOnEveryOk_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("contains");
        QTest::newRow("bookmark") << "Bookmark2"
                                  << "var bookmarkurl=\"Http://\"";
        QTest::newRow("colour button") << "ColorButton1"
                                       << "jumpto2('Http://')";
        QTest::newRow("marquee") << "Marquee2"
                                 << "var marqueewidth=300";
        QTest::newRow("menu builder") << "MenuBuilder1"
                                      << "";
        QTest::newRow("faded drop-down") << "FadedDropDownMenu1"
                                         << "";
        QTest::newRow("tooltip") << "ToolTip1"
                                 << "";
    }
    void channelAssistantsInsertOnEveryOk()
    {
        QFETCH(QString, entry);
        QFETCH(QString, contains);
        // The same assistant is opened twice, and each OK must append the whole script again.
        for (int round = 0; round < 2; ++round) {
            expectModal<QDialog>([&](QDialog *d) {
                if (round == 0)
                    shot(d);
                const std::string before = text();
                clickButton(d, "SpeedButton3"); // "Reload your script" never inserts
                QCOMPARE(text(), before);
                clickButton(d, "Button1");
                QVERIFY(!d->isVisible());
            });
            run(entry);
        }
        const std::string all = text();
        // "[" + X + X + "]" has 2 * len(X) + 2 characters: a 10-character script gives 22, and
        // substr(1, 10) takes the first copy.
        const std::string once = all.substr(1, (all.size() - 2) / 2);
        // An empty copy would make the doubling compare below pass trivially on "[]".
        QVERIFY(!once.empty());
        QCOMPARE(all, "[" + once + once + "]");
        // find of an empty `contains` returns 0, so the rows without a text only check the
        // doubling.
        QVERIFY2(once.find(contains.toStdString()) != std::string::npos, once.c_str());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void sampleWindows_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("JavaScript from the menu") << "JavaScriptSamples1"
                                                  << "JavaScript" << false;
        QTest::newRow("JavaScript from J1") << "SpeedItem89"
                                            << "JavaScript" << false;
        QTest::newRow("DHTML") << "DHTMLSamples1"
                               << "DHTML" << true;
    }
    // The first sample is chosen and inserted; the second one's file is missing.
    void sampleWindows()
    {
        QFETCH(QString, entry);
        QFETCH(QString, folder);
        QFETCH(bool, staysOpen);
        const std::vector<Sample> &samples =
            folder == "DHTML" ? dhtmlSamples() : javaScriptSamples();
        // Only the first sample's file is copied, so choosing the second fails to load and raises
        // the error expected below.
        copySample(folder, samples[0].file);
        const std::string first = fileBytes(home_->filePath(folder + '/' + q(samples[0].file)));
        QVERIFY(first.size() > 100);

        const auto work = [&](SampleDialog *d) {
            d->ComboBox1->setFocus();
            // Home selects the first entry, which loads the copied file into the window's text.
            pressKey(d, Qt::Key_Home);
            QCOMPARE(d->PlusMemo1.Text(), first);
            shot(d);
            // The error is announced before the Down that triggers the failed load.
            ui_->expectError();
            pressKey(d, Qt::Key_Down);
            QCOMPARE(d->ComboBox1->currentText(), q(samples[1].name));
            QCOMPARE(d->PlusMemo1.Text(), first); // the failed load keeps the text
            clickButton(d, "Button1");
            // The modal sample window closes on OK; the DHTML one stays open for more inserts.
            QCOMPARE(d->isVisible(), staysOpen);
        };
        if (staysOpen) {
            run(entry);
            // The DHTML window is not run modally, so the latest one created is fetched and driven
            // directly; work's OK plus one more OK insert the sample twice.
            QPointer<SampleDialog> d = LatestInstance<SampleDialog>::get("TDHTML");
            QVERIFY(d && showActive(d));
            work(d);
            clickButton(d, "Button1");
            QCOMPARE(text(), "[" + first + first + "]");
            // Button2 closes the window; the QPointer goes null once it is deleted.
            clickButton(d, "Button2");
            QTRY_VERIFY(!d);
        } else {
            expectModal<SampleDialog>(work);
            run(entry);
            QCOMPARE(text(), "[" + first + "]");
        }
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void vbScriptSamplesInsertByName()
    {
        run("SpeedItem86"); // "VB Script"
        // The VBScript window is not run modally either; the latest one created is taken.
        QPointer<TVBScript> w = LatestInstance<TVBScript>::get();
        QVERIFY(w && showActive(w));
        QVERIFY(!w->Button1->isEnabled()); // nothing chosen yet
        std::string expected;
        // The same sample twice checks that inserting repeats; the expected text shows each insert
        // following the one before.
        for (const char *name :
             {"Browser detect", "Counting to new year", "Counting to new year"}) {
            doubleClickNode(w->TreeView1, name);
            clickButton(w, "Button1");
            expected += *vbScriptSample(name);
        }
        // Spot checks that the named samples are real, distinct texts.
        QVERIFY(expected.find("PrintAppName") != std::string::npos);
        QVERIFY(expected.find("DateValue(\"12/31\")") != std::string::npos);
        QCOMPARE(text(), "[" + expected + "]");
        QVERIFY(w->isVisible());
        shot(w);
        clickButton(w, "Button2");
        QTRY_VERIFY(!w);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // The document closes while the window is open: the script or sample must not be lost.
    void withoutDocumentNothingIsInserted_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("JavaScript editor") << "JavaScriptEditor1";
        QTest::newRow("VBScript editor") << "VBScriptEditor1";
        QTest::newRow("JavaScript samples") << "JavaScriptSamples1";
    }
    void withoutDocumentNothingIsInserted()
    {
        QFETCH(QString, entry);
        copySample("JavaScript", javaScriptSamples()[0].file);
        expectModal<QDialog>([&](QDialog *d) {
            // Whichever cast succeeds tells which kind of window opened.
            auto *editor = qobject_cast<ScriptEditorWindow *>(d);
            auto *samples = qobject_cast<SampleDialog *>(d);
            if (samples) {
                samples->ComboBox1->setFocus();
                // Home loads the first sample, so the text checked below is not empty.
                pressKey(d, Qt::Key_Home);
            }
            const std::string before =
                editor ? editor->PlusMemo1.Text() : samples->PlusMemo1.Text();
            QVERIFY(!before.empty());
            // The document closes while the dialog is still in its modal run.
            closeDocument();
            // Inserting without a document must show one message, checked below as the only thing
            // shown.
            ui_->expectMessage();
            if (editor)
                editor->action("CloseandinsertScript1")->trigger();
            else
                clickButton(d, "Button1");
            // The window stays open, and its text is unchanged.
            QVERIFY(d->isVisible());
            QCOMPARE(editor ? editor->PlusMemo1.Text() : samples->PlusMemo1.Text(), before);
            // reject ends the modal run, so run() below can return.
            d->reject();
        });
        run(entry);
        QVERIFY(frame_->documents().isEmpty());
        QCOMPARE(ui_->shown.size(), 1);
        QCOMPARE(ui_->shown[0].kind, QString("message"));
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestScripts)
#include "test_scripts.moc"
