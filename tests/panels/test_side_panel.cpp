// The side panel of the document windows, driven as a user drives it: the tabs, the Browse
// tab's files, the remembered links and e-mail addresses, and the download time estimate.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "app/product.h"
#include "base/program_folders.h"
#include "panels/browse_tab.h"
#include "panels/document_weight.h"
#include "panels/document_weight_tab.h"
#include "panels/link_tabs.h"
#include "program/register_features.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_ui.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace vq;
using vq::test::ScriptedUi;
using vq::test::writeFile;

// Tests the document window's side panel by driving its widgets as a user would and checking what
// lands in the editor, the file list, the labels and the scripted UI log. Each test gets a fresh
// application from the fixture, opens document windows through `frame_` and reaches widgets by
// object name through `child`. Pages live in the temporary `files_` folder, and stored settings
// are looked for in `config_`. A restart is simulated by destroying `frame_` and building a new
// `TFrameForm`, which must then read back what the first one stored. `init` forces the C locale,
// so the weight labels use a dot unless a test switches the locale itself.
class TestSidePanel : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    template <class T = QLineEdit>
    T *child(TEditForm *d, const char *name)
    {
        // findChild searches the whole widget tree for an exact object name; a missing widget ends
        // the entire run through qFatal instead of crashing on a null pointer later.
        T *w = d->findChild<T *>(name);
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    void click(TEditForm *d, const char *button) { child<QToolButton>(d, button)->click(); }
    // Takes the first BrowseTab found under the window; the callers use it without a null check.
    BrowseTab *browse(TEditForm *d) { return d->findChild<BrowseTab *>(); }
    void selectFile(BrowseTab *b, const QString &name)
    {
        // QVERIFY2 inside this helper only returns from the helper and marks the test failed, so
        // the caller goes on; MatchExactly is a case-sensitive whole-text match, so "C.HTM" and
        // "c.htm" stay distinct.
        const QList<QListWidgetItem *> items = b->FileListBox1->findItems(name, Qt::MatchExactly);
        QVERIFY2(items.size() == 1, qPrintable(name));
        b->FileListBox1->setCurrentItem(items.first());
    }
    QStringList listed(BrowseTab *b)
    {
        QStringList names;
        for (int i = 0; i < b->FileListBox1->count(); ++i)
            names << b->FileListBox1->item(i)->text();
        return names;
    }
    // A document window saved as `name` with `bytes`.
    TEditForm *savedDocument(const QString &name, const QByteArray &bytes)
    {
        // The file is written before OpenFile so the window gets a real file name; Calculate
        // measures the file on disk, not the editor text.
        writeFile(file(name), bytes);
        TEditForm *d = frame_->createDocument();
        d->OpenFile(file(name));
        return d;
    }
    QStringList weights(TEditForm *d)
    {
        QStringList out;
        // The label order matches the fields compared in the weight formula test: bytes, kb,
        // modem144, modem288, modem566, isdn, so both tests can share one expected list.
        for (const char *name : {"Dsize", "DocKB", "Dsize0", "Dsize1", "Dsize2", "Label28"})
            out << child<QLabel>(d, name)->text();
        return out;
    }

private slots:
    void init()
    {
        // QLocale::setDefault is process-wide and outlives a test, so it is reset here;
        // calculateShowsTheSavedFilesWeight switches to German and would otherwise leak comma
        // separators into the tests after it.
        QLocale::setDefault(QLocale::c());
        startApp();
    }

    void cleanup() { stopApp(); }

    void tabsInOrderWithTheTreesTabFirst()
    {
        TEditForm *d = frame_->createDocument();
        QStringList tabs;
        for (int i = 0; i < d->Leftside->count(); ++i)
            tabs << d->Leftside->tabText(i);
        QCOMPARE(tabs, QStringList({"Tags", "Browse", "Link", "Email", "Document Weight"}));
        // Every tab is reachable with one click at the first-start size: none hides behind
        // scroll arrows.
        QCOMPARE(d->Leftside->tabPosition(), QTabWidget::West);
        // The frame is set to the first-start size; QTRY_VERIFY waits until the panel is actually
        // shown, because tab rectangles are only laid out then.
        frame_->resize(1090, 560);
        QTRY_VERIFY(d->Leftside->isVisible());
        QTabBar *bar = d->Leftside->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
        QCOMPARE(browse(d)->folder(), QDir::homePath());
        QCOMPARE(browse(d)->mask(), QString("*.html;*.htm;*.asp"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void slotButtonsInsertTheirLinksAtTheCaret_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("inserted");
        // Each row pairs an address field, a description field and the button that inserts them;
        // link rows give a plain HREF, email rows prefix "mailto:".
        QTest::newRow("link slot 3") << QByteArray("url3") << QByteArray("desc3")
                                     << QByteArray("SpeedButton50") << "<A HREF=\"b.htm\">B</A>";
        QTest::newRow("link slot 4") << QByteArray("url4") << QByteArray("desc4")
                                     << QByteArray("SpeedButton51") << "<A HREF=\"b.htm\">B</A>";
        QTest::newRow("email slot 1")
            << QByteArray("EEmail1") << QByteArray("EDesc1") << QByteArray("SpeedButton55")
            << "<A HREF=\"mailto:b.htm\">B</A>";
        QTest::newRow("email slot 3")
            << QByteArray("Eemail3") << QByteArray("EDesc3") << QByteArray("SpeedButton53")
            << "<A HREF=\"mailto:b.htm\">B</A>";
    }
    void slotButtonsInsertTheirLinksAtTheCaret()
    {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, description);
        QFETCH(QByteArray, button);
        QFETCH(QString, inserted);
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("[]");
        d->PlusMemo1.SetSelStart(1);
        child(d, address)->setText("b.htm");
        child(d, description)->setText("B");
        click(d, button);
        QCOMPARE(QString::fromStdString(d->PlusMemo1.Text()), "[" + inserted + "]");
        // The caret ends after the insert: the 21-character anchor "<A HREF=\"b.htm\">B</A>"
        // placed at position 1 leaves SelStart at 22.
        QCOMPARE(d->PlusMemo1.SelStart(), 1 + inserted.size());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void emptySlotAndUnescapedTexts()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        // With both fields of the slot empty, the button still inserts an anchor whose address and
        // text are empty.
        click(d, "SpeedButton49");
        child(d, "EEmail4")->setText("a&b\"c");
        child(d, "EDesc4")->setText("<x>");
        click(d, "SpeedButton52");
        // The typed texts go in unchanged: &, " and <x> are not turned into entities.
        QCOMPARE(d->PlusMemo1.Text(),
                 std::string("<A HREF=\"\"></A><A HREF=\"mailto:a&b\"c\"><x></A>"));
    }

    void firstSlotsStartWithTheProductsAddresses()
    {
        TEditForm *d = frame_->createDocument();
        QCOMPARE(child(d, "Url1")->text(), product::homePage());
        QCOMPARE(child(d, "Desc1")->text(), product::homePageTitle());
        QCOMPARE(child(d, "EEmail1")->text(), product::feedbackAddress());
        QCOMPARE(child(d, "EDesc1")->text(), feedbackInvitation());
        // Lookups use exact object names, so the mixed letter case in these names has to stay as
        // it is.
        for (const char *name : {"url2", "desc2", "url4", "EEmail2", "Edesc2", "EEmail4", "EDesc4"})
            QVERIFY2(child(d, name)->text().isEmpty(), name);
        // They show where their texts start, not their ends.
        for (const char *name : {"Url1", "Desc1", "EEmail1", "EDesc1"})
            QVERIFY2(child(d, name)->cursorPosition() == 0, name);
        // Slots nobody typed in store nothing, not even when their window closes.
        d->close();
        // Destroying the frame is when settings would be written; no registry.ini means the
        // untouched slots stored nothing at all.
        frame_.reset();
        QVERIFY(!QFile::exists(config_->filePath("registry.ini")));
    }

    // Slots typed in one window show in the windows opened later, whatever happens to the
    // windows in between, and survive a restart.
    void slotsAreSharedByTheWindowsOpenedLater()
    {
        TEditForm *a = frame_->createDocument();
        TEditForm *b = frame_->createDocument();
        // keyClicks sends real key events while setText changes the text directly; both count as
        // typed and are expected to be stored.
        QTest::keyClicks(child(a, "url2"), "news.htm");
        child(a, "Edesc2")->setText("Second; [mail]=\\");
        child(a, "Url1")->setText("");
        // close hides b without deleting it, so child(b, ...) further down still reaches its
        // fields.
        b->close(); // b still shows the old texts
        TEditForm *c = frame_->createDocument();
        QCOMPARE(child(c, "url2")->text(), QString("news.htm"));
        QCOMPARE(child(c, "Edesc2")->text(), QString("Second; [mail]=\\"));
        QCOMPARE(child(c, "Url1")->text(), QString()); // a typed empty text replaces the default
        QCOMPARE(child(b, "url2")->text(), QString()); // open windows are left alone

        // Destroying and rebuilding the frame stands for a restart: the new window can only get
        // the slots back from what was stored in the configuration folder.
        frame_.reset();
        frame_ = std::make_unique<TFrameForm>();
        TEditForm *d = frame_->createDocument();
        QCOMPARE(child(d, "url2")->text(), QString("news.htm"));
        QCOMPARE(child(d, "Url1")->text(), QString());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void errorTypedIntoASlotShowsTheDefaultAfterARestart()
    {
        TEditForm *a = frame_->createDocument();
        // "Error" is typed into a slot that has a default and into one that has none; after the
        // restart both show their defaults, so a stored "Error" reads as if nothing had been
        // stored.
        child(a, "Desc1")->setText("Error");
        child(a, "url3")->setText("Error");
        frame_.reset();
        frame_ = std::make_unique<TFrameForm>();
        TEditForm *b = frame_->createDocument();
        QCOMPARE(child(b, "Desc1")->text(), product::homePageTitle());
        QCOMPARE(child(b, "url3")->text(), QString());
    }

    void browseListsTheWebDocumentsOfTheChosenFolder()
    {
        // The names mix extensions and letter cases, plus a subfolder, to test both the mask and
        // the sort order.
        for (const char *name : {"b.htm", "a.html", "C.HTM", "page.asp", "pic.png", "notes.txt"})
            writeFile(file(name), "x");
        QDir().mkpath(file("sub"));
        TEditForm *d = frame_->createDocument();
        BrowseTab *b = browse(d);
        b->selectFolder(files_->path());
        QCOMPARE(b->folder(), files_->path());
        // The list is sorted without regard to case (C.HTM after b.htm); the .png, the .txt and
        // the subfolder are left out by the default web mask.
        QCOMPARE(listed(b), QStringList({"a.html", "b.htm", "C.HTM", "page.asp"}));
        QVERIFY(b->WebDocuments1->isChecked());
        b->AllFiles1->trigger();
        QCOMPARE(b->mask(), QString("*.*"));
        QVERIFY(b->AllFiles1->isChecked() && !b->WebDocuments1->isChecked());
        QCOMPARE(listed(b),
                 QStringList({"a.html", "b.htm", "C.HTM", "notes.txt", "page.asp", "pic.png"}));
        b->WebDocuments1->trigger();
        QCOMPARE(listed(b).size(), 4);
        b->selectFolder(file("sub"));
        // The subfolder holds no files, so the list comes up empty.
        QVERIFY(listed(b).isEmpty());
    }

    void doubleClickOpensTheFileCaptionedWithItsFullPath()
    {
        writeFile(file("page.htm"), "<P>page</P>\r\n");
        // The bytes are not text, which shows the file still opens as text under "All Files".
        QByteArray picture("\x89PNG\r\n\x1a\n", 8);
        writeFile(file("pic.png"), picture);
        TEditForm *d = frame_->createDocument();
        BrowseTab *b = browse(d);
        d->Leftside->setCurrentWidget(b);
        b->selectFolder(files_->path());

        // Nothing selected: nothing happens.
        b->FileListBox1->setCurrentItem(nullptr);
        // Edit with no current item opens nothing, so only the starting window remains.
        b->Edit1->trigger();
        QCOMPARE(frame_->documents().size(), 1);

        selectFile(b, "page.htm");
        QListWidgetItem *item = b->FileListBox1->currentItem();
        const QPoint at = b->FileListBox1->visualItemRect(item).center();
        // A single click comes first so the double click lands on an item that is already
        // selected, as it does for a user.
        QTest::mouseClick(b->FileListBox1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(b->FileListBox1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(frame_->documents().size(), 2);
        TEditForm *opened = frame_->activeDocument();
        QCOMPARE(opened->caption(), file("page.htm"));
        QCOMPARE(opened->FileName, file("page.htm"));
        QCOMPARE(opened->PlusMemo1.Text(), std::string("<P>page</P>\r\n"));
        QVERIFY(!opened->PlusMemo1.Modified());

        // With " All Files", a picture opens as text through "Edit...".
        b->AllFiles1->trigger();
        selectFile(b, "pic.png");
        b->Edit1->trigger();
        TEditForm *asText = frame_->activeDocument();
        QCOMPARE(asText->caption(), file("pic.png"));
        QCOMPARE(asText->PlusMemo1.Text().substr(0, 4), std::string("\x89PNG"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void unreadableFileLeavesTheNewWindowUntitled()
    {
        writeFile(file("gone.htm"), "x");
        TEditForm *d = frame_->createDocument();
        BrowseTab *b = browse(d);
        b->selectFolder(files_->path());
        selectFile(b, "gone.htm");
        // The file is removed after it is listed, so the list still holds the name while reading
        // it fails.
        QFile::remove(file("gone.htm"));
        ui_->expectError();
        b->Edit1->trigger();
        QCOMPARE(frame_->documents().size(), 2);
        TEditForm *opened = frame_->activeDocument();
        QCOMPARE(opened->FileName, QString("Untitled"));
        QCOMPARE(opened->caption(), QString("Untitled"));
        // The failed read leaves the new window with its starting template, which begins with
        // "<HTML>".
        QVERIFY(opened->PlusMemo1.Text().find("<HTML>") == 0);
        QVERIFY(ui_->shown.last().text.contains("gone.htm"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void insertAsLinkUsesTheNameWithoutFolder()
    {
        writeFile(file("b.htm"), "x");
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        BrowseTab *b = browse(d);
        b->selectFolder(files_->path());
        selectFile(b, "b.htm");
        // The file name without its folder becomes both the HREF and the link text.
        b->Insertaslink3->trigger();
        QCOMPARE(d->PlusMemo1.Text(), std::string("<A HREF=\"b.htm\">b.htm</A>"));
    }

    void weightFormulaMatchesTheKnownNumbers_data()
    {
        QTest::addColumn<qulonglong>("size");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("expected");
        // The expected strings are exactly what is shown, rounding tails included. Each time is
        // the byte count multiplied by the one-byte row's value, for example 12345 × 0.0006 =
        // 7.407 and 2500 × 0.0003 = 0.75. The separator column replaces the decimal point.
        QTest::newRow("12345") << 12345ull << "."
                               << QStringList{"12345",
                                              "12.3450002670288",
                                              "7.40700006484985 sec",
                                              "3.70350003242493 sec",
                                              "1.97520005702972 sec",
                                              "1.23448765277863 sec"};
        QTest::newRow("2500") << 2500ull << "." << QStringList{"2500",
                                                               "2.5",
                                                               "1.5 sec",
                                                               "0.75 sec",
                                                               "0.400000005960464 sec",
                                                               "0.249997496604919 sec"};
        QTest::newRow("comma") << 2500ull << "," << QStringList{"2500",
                                                                "2,5",
                                                                "1,5 sec",
                                                                "0,75 sec",
                                                                "0,400000005960464 sec",
                                                                "0,249997496604919 sec"};
        // Zero bytes print as a bare "0" in every field, with no decimal part.
        QTest::newRow("empty") << 0ull << "."
                               << QStringList{"0", "0", "0 sec", "0 sec", "0 sec", "0 sec"};
        QTest::newRow("one byte") << 1ull << "."
                                  << QStringList{"1",
                                                 "0.00100000004749745",
                                                 "0.000600000028498471 sec",
                                                 "0.000300000014249235 sec",
                                                 "0.00015999999595806 sec",
                                                 "9.99990006675944E-5 sec"};
    }
    void weightFormulaMatchesTheKnownNumbers()
    {
        QFETCH(qulonglong, size);
        QFETCH(QString, separator);
        QFETCH(QStringList, expected);
        // The separator is passed in directly, so this test does not depend on the locale.
        const DocumentWeight w = documentWeight(size, separator.toStdString());
        const QStringList got = {
            QString::fromStdString(w.bytes),    QString::fromStdString(w.kb),
            QString::fromStdString(w.modem144), QString::fromStdString(w.modem288),
            QString::fromStdString(w.modem566), QString::fromStdString(w.isdn)};
        QCOMPARE(got, expected);
    }

    void calculateShowsTheSavedFilesWeight()
    {
        TEditForm *d = savedDocument("big.htm", QByteArray(12345, 'x'));
        // Calculate fills the six labels from the size of the saved file, 12345 bytes here.
        click(d, "SpeedButton69");
        QCOMPARE(weights(d), QStringList({"12345", "12.3450002670288", "7.40700006484985 sec",
                                          "3.70350003242493 sec", "1.97520005702972 sec",
                                          "1.23448765277863 sec"}));
        // Unsaved changes do not count.
        d->PlusMemo1.InsertText("more text");
        click(d, "SpeedButton69");
        QCOMPARE(weights(d).first(), QString("12345"));

        // The new default locale is read at calculation time, so windows opened now get comma
        // separators.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TEditForm *small = savedDocument("small.htm", QByteArray(2500, 'x'));
        click(small, "SpeedButton69");
        QCOMPARE(weights(small), QStringList({"2500", "2,5", "1,5 sec", "0,75 sec",
                                              "0,400000005960464 sec", "0,249997496604919 sec"}));
        TEditForm *empty = savedDocument("empty.htm", QByteArray());
        click(empty, "SpeedButton69");
        QCOMPARE(weights(empty), QStringList({"0", "0", "0 sec", "0 sec", "0 sec", "0 sec"}));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void calculateNeedsASavedFile()
    {
        TEditForm *d = frame_->createDocument();
        // An untitled window has no file to measure: a message box appears and the labels stay
        // empty.
        ui_->expectMessage();
        click(d, "SpeedButton69");
        QCOMPARE(ui_->shown.last().text, QString("You must save your document first!"));
        QCOMPARE(ui_->shown.last().caption, QString("Velquint 5"));
        QCOMPARE(weights(d), QStringList({"", "", "", "", "", ""}));

        // A saved file that has gone: the file layer's error, and the last results stay.
        TEditForm *saved = savedDocument("page.htm", QByteArray(2500, 'x'));
        click(saved, "SpeedButton69");
        const QStringList before = weights(saved);
        // The file is removed after a successful calculation, so the check that the labels keep
        // their values is meaningful.
        QFile::remove(file("page.htm"));
        ui_->expectError();
        click(saved, "SpeedButton69");
        QVERIFY(ui_->shown.last().text.contains("page.htm"));
        QCOMPARE(weights(saved), before);
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestSidePanel)
#include "test_side_panel.moc"
