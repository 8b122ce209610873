// The bound edit and check box, the form saver, and the stores of the main window, end to end.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "app/settings_form.h"
#include "app/startup_form.h"
#include "base/program_folders.h"
#include "program/register_features.h"
#include "store/control_store.h"
#include "store/form_saver.h"
#include "store/store_controls.h"
#include "store/window_stores.h"
#include "support/file_bytes.h"
#include "support/scripted_ui.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vq;
using vq::test::ScriptedUi;
using vq::test::writeFile;

namespace {
// The Formsaver section, which the form savers below are given. settingsKey reads the Settings
// section, where createSettingsStore and the main window's stores write, so tests can check their
// writes directly.
DataStore formsaverKey()
{
    DataStore s;
    s.Registry.Path = "Velquint 5";
    s.Registry.Section = "Formsaver";
    return s;
}
DataStore settingsKey()
{
    DataStore s = formsaverKey();
    s.Registry.Section = "Settings";
    return s;
}
} // namespace

// A window of the application, as the form saver sees the program's own windows.
class TProbeForm : public QWidget {
    Q_OBJECT
};
// A second window class; the form saver stores it under the prefix TOtherForm_ even though it is
// not the saver's owner.
class TOtherForm : public QWidget {
    Q_OBJECT
};

// Each test gets its own home and config folders and a fresh ScriptedUi; ui_->expectError() comes
// before each error a test sets out to cause, and ui_->shown collects what was shown.
class TestStoreUi : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> home_, config_;
    std::unique_ptr<ScriptedUi> ui_;

    QString registry() const { return config_->filePath("registry.ini"); }

private slots:
    // Both variables are set before ProgramFolders::reset, and the ScriptedUi is created after the
    // folders are in place; cleanup drops it again after every slot.
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        config_ = std::make_unique<QTemporaryDir>();
        qputenv("VELQUINT_HOME", home_->path().toUtf8());
        qputenv("VELQUINT_CONFIG", config_->path().toUtf8());
        ProgramFolders::reset();
        ui_ = std::make_unique<ScriptedUi>();
    }
    void cleanup() { ui_.reset(); }

    // The text set before setStore is the edit's own default. Loaded reads the slot and replaces
    // the text only when the read succeeds, and it writes nothing; each later setText writes at
    // once, as the immediate read through settingsKey shows.
    void storeEditLoadsWritesAndKeepsItsDefaultForError()
    {
        QWidget window;
        ControlStore *store = createSettingsStore(&window, "ControlStore1");
        auto makeEdit = [&](const QString &defined) {
            auto *e = new StoreEdit(&window);
            e->setText(defined);
            e->setStore(store, "url1");
            e->Loaded();
            return e;
        };
        StoreEdit *a = makeEdit("default");
        QCOMPARE(a->text(), QString("default"));
        QVERIFY(!QFile::exists(registry())); // loading writes nothing
        a->setText("typed");
        QCOMPARE(settingsKey().ReadString("url1"), QString("typed"));
        // A second edit with the same default loads "typed" from the file instead.
        QCOMPARE(makeEdit("default")->text(), QString("typed"));
        // "Error" is stored, but reads as "nothing stored": the window's own text stays.
        a->setText("Error");
        QCOMPARE(settingsKey().ReadString("url1"), QString("Error"));
        // The store's ErrorStr is "Error", so the stored "Error" is taken as no value, and the new
        // edit keeps "default".
        QCOMPARE(makeEdit("default")->text(), QString("default"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // Two windows show the same slot; the one closed last must not put back its old text.
    void destroyedEditDoesNotOverwriteANewerValue()
    {
        // The older edit is never loaded, and it writes "old" before the newer edit loads and
        // writes "new"; deleting the older edit must leave "new" in the file.
        QWidget window;
        ControlStore *store = createSettingsStore(&window, "ControlStore1");
        auto *older = new StoreEdit(&window);
        older->setStore(store, "desc1");
        older->setText("old");
        auto *newer = new StoreEdit(&window);
        newer->setStore(store, "desc1");
        newer->Loaded();
        newer->setText("new");
        delete older;
        QCOMPARE(settingsKey().ReadString("desc1"), QString("new"));
    }

    // A write that fails is reported once, and retried when the edit goes away.
    void failedWriteIsReportedOnceAndRetried()
    {
        // A folder at the file's path makes both writes fail, yet only the first one shows an
        // error, whose text names registry.ini. Once the folder is gone, deleting the edit writes
        // its latest text, "ab", not "a".
        QWidget window;
        ControlStore *store = createSettingsStore(&window, "ControlStore1");
        QDir().mkpath(registry()); // the file cannot be written
        auto *edit = new StoreEdit(&window);
        edit->setStore(store, "url2");
        ui_->expectError();
        edit->setText("a");
        edit->setText("ab");
        QCOMPARE(ui_->shown.size(), 1);
        QVERIFY(ui_->shown[0].text.contains("registry.ini"));
        QDir().rmdir(registry());
        delete edit;
        QCOMPARE(settingsKey().ReadString("url2"), QString("ab"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // When every write fails the same way, the user hears of it once, not from every control
    // and window that writes; after a write has gone through, a new failure is news again.
    void failureSharedByControlsAndWindowsIsReportedOnce()
    {
        // Writes from two edits and from the window's close all fail the same way, and a single
        // message covers all of them. The successful write of "bc" clears that state, so the
        // failure of "bcd" is reported again as a second message.
        QWidget window;
        ControlStore *store = createSettingsStore(&window, "ControlStore1");
        auto *url = new StoreEdit(&window);
        url->setStore(store, "url2");
        auto *desc = new StoreEdit(&window);
        desc->setStore(store, "desc1");
        auto owner = std::make_unique<TProbeForm>();
        auto *saver = new FormSaver(owner.get());
        saver->FormStore = formsaverKey();
        owner->show();

        QDir().mkpath(registry()); // the file cannot be written
        ui_->expectError();
        url->setText("a");
        desc->setText("b");
        url->setText("ab");
        owner->close();
        QCOMPARE(ui_->shown.size(), 1);

        QDir().rmdir(registry());
        desc->setText("bc");
        // The successful write made registry.ini a file; it is removed so that mkpath can put a
        // folder at that path again.
        QFile::remove(registry());
        QDir().mkpath(registry());
        ui_->expectError();
        desc->setText("bcd");
        QCOMPARE(ui_->shown.size(), 2);
        QDir().rmdir(registry());
        delete url; // its pending write goes through now
        QCOMPARE(settingsKey().ReadString("url2"), QString("ab"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void storeCheckboxKeepsItsDefinedStateWhenNothingIsStored()
    {
        // A check box keeps its checked state when nothing is stored, and loading writes nothing;
        // a click writes "0". A second box, checked by default, loads "0" as unchecked, and
        // calling Loaded again after "0x1" is stored reads it as checked, the same hex reading
        // ReadBool uses.
        QWidget window;
        ControlStore *store = createSettingsStore(&window, "ControlStore1");
        auto *box = new StoreCheckbox("Option", &window);
        box->setChecked(true);
        box->setStore(store, "option");
        box->Loaded();
        QVERIFY(box->isChecked());
        QVERIFY(!QFile::exists(registry()));
        box->click();
        QCOMPARE(settingsKey().ReadString("option"), QString("0"));
        auto *again = new StoreCheckbox("Option", &window);
        again->setChecked(true);
        again->setStore(store, "option");
        again->Loaded();
        QVERIFY(!again->isChecked());
        settingsKey().WriteString("option", "0x1");
        again->Loaded();
        QVERIFY(again->isChecked());
    }

    void formSaverStoresEveryWindowAndRestoresOnShow()
    {
        // The saver restores on each show of its owner and stores on close, calling OnRestore or
        // OnStore once each time. Each key is the window's class name plus _Width, _Height, _Top,
        // _Left or _WindowState, with 2 stored for a window closed in its normal state. Every
        // window of the program is stored, including the never-shown TOtherForm, with Visible
        // false.
        auto owner = std::make_unique<TProbeForm>();
        auto other = std::make_unique<TOtherForm>();
        other->setGeometry(300, 200, 150, 100);
        auto *saver = new FormSaver(owner.get());
        saver->FormStore = formsaverKey();
        saver->StoreControls = false;
        int stored = 0, restored = 0;
        saver->OnStore = [&] { ++stored; };
        saver->OnRestore = [&] { ++restored; };
        owner->setGeometry(100, 80, 400, 300);
        owner->show();
        QCOMPARE(restored, 1);
        QCOMPARE(owner->geometry(), QRect(100, 80, 400, 300)); // nothing stored: nothing changes
        owner->setGeometry(120, 90, 420, 310);
        owner->close();
        QCOMPARE(stored, 1);
        const DataStore s = formsaverKey();
        QCOMPARE(s.ReadInteger("TProbeForm_Width"), 420);
        QCOMPARE(s.ReadInteger("TProbeForm_Height"), 310);
        QCOMPARE(s.ReadInteger("TProbeForm_Top"), 90);
        QCOMPARE(s.ReadInteger("TProbeForm_Left"), 120);
        QCOMPARE(s.ReadInteger("TProbeForm_WindowState"), 2);
        QCOMPARE(s.ReadInteger("TOtherForm_Width"), 150); // every window of the program
        QCOMPARE(s.ReadBool("TOtherForm_Visible"), false);
        // The stored visibility of the other windows is applied on each show of the owner: true
        // shows TOtherForm, and after a hide and a show, false hides it again.
        s.WriteBool("TOtherForm_Visible", true);
        owner->show();
        QVERIFY(other->isVisible());
        s.WriteBool("TOtherForm_Visible", false);
        owner->hide();
        owner->show();
        QVERIFY(!other->isVisible());

        // A stored position where no screen is now keeps the window where it is.
        s.WriteInteger("TProbeForm_Left", 100000);
        // The new saver restores the size stored at the close above, 420 by 310, but a Left of
        // 100000 lies on no screen, so the x of 10 set before show stays.
        auto next = std::make_unique<TProbeForm>();
        auto *saver2 = new FormSaver(next.get());
        saver2->FormStore = formsaverKey();
        next->setGeometry(10, 10, 200, 100);
        next->show();
        QCOMPARE(next->size(), QSize(420, 310));
        QCOMPARE(next->geometry().x(), 10);
    }

    // Stored bounds from a damaged file or another screen setup: each window comes back
    // wholly on the screen and no larger than it, the welcome window too.
    void storedBoundsAreFittedToTheScreen_data()
    {
        // Bounds are stored as text so that rows can hold numbers past 32 bits, such as
        // "2147483648", and extremes whose sums overflow an int, such as Left 2147483647 plus
        // Width 2147483647. The last two rows are built from the test screen: Left at area.right()
        // - 100 with Width 300 runs about 200 pixels past the right edge, and a size 400 by 300
        // larger than the area cannot fit.
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("smallest left, largest top") << "-2147483648"
                                                    << "2147483647"
                                                    << "300"
                                                    << "200";
        QTest::newRow("largest left, smallest top") << "2147483647"
                                                    << "-2147483648"
                                                    << "300"
                                                    << "200";
        QTest::newRow("beyond 32 bits") << "2147483648"
                                        << "-2147483649"
                                        << "300"
                                        << "200";
        QTest::newRow("largest size") << "0"
                                      << "0"
                                      << "2147483647"
                                      << "2147483647";
        QTest::newRow("largest size and place") << "2147483647"
                                                << "2147483647"
                                                << "2147483647"
                                                << "2147483647";
        QTest::newRow("past the right edge")
            << QString::number(area.right() - 100) << QString::number(area.top() + 10) << "300"
            << "200";
        QTest::newRow("larger than the screen")
            << QString::number(area.left()) << QString::number(area.top())
            << QString::number(area.width() + 400) << QString::number(area.height() + 300);
    }
    void storedBoundsAreFittedToTheScreen()
    {
        // The same bounds are written for TProbeForm and for the welcome window TStartup, a child
        // of the owner; after one show of the owner, each frame, title bar and borders included,
        // must lie inside the available area.
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QString, width);
        QFETCH(QString, height);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const DataStore s = formsaverKey();
        for (const char *window : {"TProbeForm", "TStartup"}) {
            const QString name = QString::fromLatin1(window);
            s.WriteString(name + "_Left", left);
            s.WriteString(name + "_Top", top);
            s.WriteString(name + "_Width", width);
            s.WriteString(name + "_Height", height);
        }
        auto owner = std::make_unique<TProbeForm>();
        owner->setGeometry(20, 30, 400, 300);
        auto *startup = new TStartup(owner.get());
        auto *saver = new FormSaver(owner.get());
        saver->FormStore = formsaverKey();
        saver->StoreControls = false;
        owner->show();
        for (QWidget *w : {static_cast<QWidget *>(owner.get()), static_cast<QWidget *>(startup)})
            QVERIFY2(area.contains(w->frameGeometry()), qPrintable(FormSaver::windowClassName(w)));
        // What fits is kept: the size, and the place as far as the size allows.
        if (QTest::currentDataTag() == QByteArrayLiteral("past the right edge")) {
            // In that row, the 300 by 200 size fits and is kept, Top keeps its stored value, and
            // the window moves left until its frame's right edge meets the area's right edge.
            QCOMPARE(owner->size(), QSize(300, 200));
            QCOMPARE(owner->geometry().top(), area.top() + 10);
            QCOMPARE(owner->frameGeometry().right(), area.right());
        }
    }

    void disabledFormSaverDoesNothing()
    {
        // With FormStore disabled, neither show nor close touches the store, so registry.ini is
        // never created.
        auto owner = std::make_unique<TProbeForm>();
        auto *saver = new FormSaver(owner.get());
        saver->FormStore = formsaverKey();
        saver->FormStore.Enabled = false;
        owner->show();
        owner->close();
        QVERIFY(!QFile::exists(registry()));
    }

    void formSaverStoresNamedControlsWhenAsked()
    {
        // StoreControls is left as constructed, and named children are stored under their object
        // names unless OnStoreControl returns false for them. A child gets bounds but no
        // WindowState, and on the next show its stored width of 50 and its Visible false are
        // applied.
        auto owner = std::make_unique<TProbeForm>();
        auto *panel = new QWidget(owner.get());
        panel->setObjectName("Panel1");
        panel->setGeometry(5, 6, 70, 80);
        auto *skipped = new QWidget(owner.get());
        skipped->setObjectName("Skipped");
        auto *saver = new FormSaver(owner.get());
        saver->FormStore = formsaverKey();
        saver->OnStoreControl = [](QWidget *w) { return w->objectName() != "Skipped"; };
        owner->show();
        owner->close();
        const DataStore s = formsaverKey();
        QCOMPARE(s.ReadInteger("Panel1_Width"), 70);
        QCOMPARE(s.ReadInteger("Panel1_Left"), 5);
        QCOMPARE(s.ReadString("Panel1_WindowState"), QString("Error"));
        QCOMPARE(s.ReadString("Skipped_Width"), QString("Error"));
        s.WriteInteger("Panel1_Width", 50);
        s.WriteBool("Panel1_Visible", false);
        owner->show();
        QCOMPARE(panel->width(), 50);
        QVERIFY(panel->isHidden());
    }

    void mainWindowOpensWithItsDesignedSizeWhenNothingIsStored()
    {
        // The first frame has its FormSaver1 disabled to learn the designed size; the second, with
        // its saver enabled and nothing stored, must open at that size and not maximised. Each
        // frame is destroyed at the end of its block, before the next one is made.
        QSize designed;
        {
            TFrameForm plain;
            plain.findChild<FormSaver *>("FormSaver1")->FormStore.Enabled = false;
            plain.show();
            designed = plain.size();
        }
        TFrameForm frame;
        frame.show();
        QCOMPARE(frame.size(), designed);
        QVERIFY(!frame.isMaximized());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void mainWindowReopensWhereAndHowItWasClosed()
    {
        // normal is placed at the area's top-left plus the frame's offset, so the frame's own
        // corner lies on the area's corner, then 20 pixels down; its width is the minimum and its
        // height at least 600. Closed normally, the window stores WindowState 2; closed maximised,
        // it stores 3 but keeps the normal bounds, which a maximised reopen gives back as
        // normalGeometry and which showNormal returns to.
        QRect normal;
        {
            TFrameForm frame;
            frame.show();
            // On the small test screen, which stored bounds are fitted to: at its left edge,
            // frame included, and as narrow as the window may be.
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            const QPoint frameOffset = frame.geometry().topLeft() - frame.frameGeometry().topLeft();
            normal = QRect(area.topLeft() + frameOffset + QPoint(0, 20),
                           QSize(frame.minimumWidth(), std::max(600, frame.minimumHeight())));
            frame.setGeometry(normal);
            QCOMPARE(frame.geometry(), normal);
            frame.close();
        }
        const DataStore s = formsaverKey();
        QCOMPARE(s.ReadInteger("TFrameForm_Width"), normal.width());
        QCOMPARE(s.ReadInteger("TFrameForm_Left"), normal.left());
        QCOMPARE(s.ReadInteger("TFrameForm_WindowState"), 2);
        QCOMPARE(s.ReadBool("TFrameForm_Visible"), true);
        QCOMPARE(s.ReadBool("TSettings_Visible"), false); // every window of the program
        {
            TFrameForm frame;
            frame.show();
            QCOMPARE(frame.geometry(), normal);
            frame.showMaximized();
            QVERIFY(frame.isMaximized());
            frame.close();
        }
        QCOMPARE(s.ReadInteger("TFrameForm_WindowState"), 3);
        QCOMPARE(s.ReadInteger("TFrameForm_Width"), normal.width()); // the bounds before maximising
        QCOMPARE(s.ReadInteger("TFrameForm_Top"), normal.top());
        {
            TFrameForm frame;
            frame.show();
            QVERIFY(frame.isMaximized());
            QCOMPARE(frame.normalGeometry(), normal);
            frame.close(); // closed maximised again: the normal bounds stay
        }
        QCOMPARE(s.ReadInteger("TFrameForm_Width"), normal.width());
        QCOMPARE(s.ReadInteger("TFrameForm_Left"), normal.left());
        {
            TFrameForm frame;
            frame.show();
            frame.showNormal();
            QCOMPARE(frame.geometry(), normal);
        }
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void mainWindowStoresAreInPlace()
    {
        // The main window owns ControlStore1 and ControlStore2, and its Settings window has a
        // ControlStore1 of its own. A missing key reads false through the first and true through
        // the second, so their boolean error defaults differ. A value with "=", ";" and brackets
        // written through one store is read back through the other and through settingsKey, since
        // both use the Settings section.
        TFrameForm frame;
        ControlStore *one = controlStore(&frame, "ControlStore1");
        ControlStore *two = controlStore(&frame, "ControlStore2");
        QVERIFY(one && two && controlStore(frame.Settings, "ControlStore1"));
        QCOMPARE(one->ReadBool("missing"), false);
        QCOMPARE(two->ReadBool("missing"), true);
        two->WriteString("FTP Password", "p=w;[x]");
        QCOMPARE(one->ReadString("FTP Password"), QString("p=w;[x]"));
        QCOMPARE(settingsKey().ReadString("FTP Password"), QString("p=w;[x]"));
    }

    // A damaged settings file does not stop the program; the next write repairs it.
    void programStartsWithAGarbageSettingsFile()
    {
        writeFile(registry(), QByteArray("\0\1\2[[[garbage", 14));
        TFrameForm frame;
        frame.show();
        TEditForm *doc = frame.createDocument();
        auto *url = doc->findChild<QLineEdit *>("Url1");
        QVERIFY(url);
        QVERIFY(url->text().startsWith("https://"));
        url->setText("repaired.htm");
        QCOMPARE(settingsKey().ReadString("url1"), QString("repaired.htm"));
        doc->PlusMemo1.SetModified(false);
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

int main(int argc, char **argv)
{
    // The application object is created and the program's features are registered before the test
    // object and the windows its slots build.
    VelquintApplication app(argc, argv);
    registerAllFeatures();
    TestStoreUi test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_store_ui.moc"
