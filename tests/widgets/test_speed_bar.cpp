/*
 * Tests SpeedBar, a bar of buttons chosen from a table of items, and its customise dialog. A bar's
 * choice of shown buttons can be saved to and restored from a section of an INI file written with
 * CRLF line ends. Restoring accepts only a layout whose version and pixels-per-inch fit the
 * running bar, and anything else in the file is kept on save. Customising runs through the bar's
 * execDialog hook, which the tests replace so they can drive the dialog and close it with OK or
 * Cancel. Before each test, init() removes the INI file so every test starts with no layout saved.
 */
#include "base/file_error.h"
#include "base/ini_file.h"
#include "support/file_bytes.h"
#include "widgets/speed_bar.h"
#include "widgets/speed_bar_customize_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace vq;
using namespace vq::test;

namespace {

// Written in this spelling; restore also finds it in another case, as saveRestoreRoundTrip shows.
const QString Section = QStringLiteral("TFrameFormSpeedBar1");

// Each row holds the name, section, caption, button text and whether it is shown by default. The
// caption becomes the tool tip and status tip, and the default set is items 1, 2, 4 and 7.
QList<SpeedBarItem> sampleItems()
{
    return {
        {"SpeedItem1", "File", "New", "New", true},
        {"SpeedItem2", "File", "Open", "Open", true},
        {"SpeedItem3", "File", "Print", "Print", false},
        {"SpeedItem4", "Edit", "Cut", "Cut", true},
        {"SpeedItem5", "Edit", "Find", "Find", false},
        {"SpeedItem6", "Formatting", "Break Line", "BR", false},
        {"SpeedItem7", "Help", "Help", "Help", true},
    };
}

// Presses the dialog's OK or Cancel as a person would, then reports its result as exec() does.
int pressBox(QDialog *d, QDialogButtonBox::StandardButton which)
{
    // Returns -1 when the box or the button is missing, so a check on the result fails instead of
    // crashing on a null pointer.
    auto *box = d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!box || !box->button(which))
        return -1;
    box->button(which)->click();
    // Clicking OK or Cancel accepts or rejects the dialog, which sets the same result that exec()
    // would have returned.
    return d->result();
}

} // namespace

class TestSpeedBar : public QObject {
    Q_OBJECT
private slots:
    void init();
    void defaultsAndButtons();
    void setShownItemsIgnoresUnknownAndRepeated();
    void clickEmitsUnlessDisabled();
    void wrapsWhenNarrow();
    void layoutFileContent();
    void saveRestoreRoundTrip_data();
    void saveRestoreRoundTrip();
    void restoreRules_data();
    void restoreRules();
    void saveKeepsForeignContent();
    void iniFileSaveFailureThrows();
    void refusedLayoutFileIsKept_data();
    void refusedLayoutFileIsKept();
    void longStaleLayoutIsCleared();
    void customizeEditsAndOkApplies();
    void customizeCancelChangesNothing();
    void customizeResetAndButtonStates();
    void customizeShowsWholeButtonTexts();
    void doubleClickAndContextMenuOpenDialog();

private:
    // One temporary directory serves every test function; Qt Test calls init() before each one.
    QTemporaryDir tmp_;
    QString ini_;
};

void TestSpeedBar::init()
{
    QVERIFY(tmp_.isValid());
    ini_ = tmp_.filePath(QStringLiteral("velquint5.ini"));
    // Removing the file leaves each test with no saved layout unless it writes one itself.
    QFile::remove(ini_);
}

void TestSpeedBar::defaultsAndButtons()
{
    SpeedBar bar;
    bar.setItems(sampleItems());
    QCOMPARE(bar.shownItems(),
             QStringList({"SpeedItem1", "SpeedItem2", "SpeedItem4", "SpeedItem7"}));
    QCOMPARE(bar.items().size(), 7);
    // A single row of buttons gives a bar 33 pixels high, the same value that is saved as Width.
    QCOMPARE(bar.height(), 33);

    QAbstractButton *br = bar.button("SpeedItem6");
    QVERIFY(br);
    QCOMPARE(br->text(), QString("BR"));
    QCOMPARE(br->toolTip(), QString("Break Line"));
    QCOMPARE(br->statusTip(), QString("Break Line"));
    QCOMPARE(br->height(), 23);
    QVERIFY(br->width() >= 24); // wider only where the text needs it
    QVERIFY(br->width() >= br->fontMetrics().horizontalAdvance("BR"));
    QVERIFY(br->font().bold());
    QCOMPARE(br->focusPolicy(), Qt::NoFocus);
    // Buttons are created for every item, and items that are not shown stay hidden.
    QVERIFY(br->isHidden());
    QVERIFY(!bar.button("SpeedItem1")->isHidden());
    QVERIFY(!bar.button("NoSuchItem"));

    // A new table replaces the old one and shows its own defaults.
    bar.setItems({{"A", "S", "a", "a", false}, {"B", "S", "b", "b", true}});
    // Only B has its default flag set, and the buttons from the old table are gone.
    QCOMPARE(bar.shownItems(), QStringList({"B"}));
    QVERIFY(!bar.button("SpeedItem1"));
}

void TestSpeedBar::setShownItemsIgnoresUnknownAndRepeated()
{
    SpeedBar bar;
    bar.setItems(sampleItems());
    bar.setShownItems({"SpeedItem7", "Bogus", "SpeedItem3", "SpeedItem7"});
    // An unknown name is dropped, and a repeated name keeps only its first place. The list order
    // becomes the left-to-right order of the buttons.
    QCOMPARE(bar.shownItems(), QStringList({"SpeedItem7", "SpeedItem3"}));
    QVERIFY(bar.button("SpeedItem1")->isHidden());
    QVERIFY(!bar.button("SpeedItem3")->isHidden());
    QVERIFY(bar.button("SpeedItem7")->x() < bar.button("SpeedItem3")->x());
}

void TestSpeedBar::clickEmitsUnlessDisabled()
{
    SpeedBar bar;
    bar.setItems(sampleItems());
    bar.resize(400, 33);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // itemClicked carries the item's name as its first argument.
    QSignalSpy spy(&bar, &SpeedBar::itemClicked);

    QTest::mouseClick(bar.button("SpeedItem2"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("SpeedItem2"));

    bar.setItemEnabled("SpeedItem2", false);
    QVERIFY(!bar.isItemEnabled("SpeedItem2"));
    QTest::mouseClick(bar.button("SpeedItem2"), Qt::LeftButton);
    // A click on a disabled button emits nothing, so the count stays at 1.
    QCOMPARE(spy.count(), 1);

    // The state belongs to the item, so it survives being taken off and put back.
    bar.setShownItems({"SpeedItem1"});
    bar.setShownItems({"SpeedItem1", "SpeedItem2"});
    QVERIFY(!bar.isItemEnabled("SpeedItem2"));

    bar.setItemEnabled("SpeedItem2", true);
    QTest::mouseClick(bar.button("SpeedItem2"), Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
    // Asking about an unknown name returns false.
    QVERIFY(!bar.isItemEnabled("Bogus"));
}

void TestSpeedBar::wrapsWhenNarrow()
{
    SpeedBar bar;
    bar.setItems(sampleItems());
    bar.setShownItems({"SpeedItem1", "SpeedItem2", "SpeedItem3", "SpeedItem4", "SpeedItem5",
                       "SpeedItem6", "SpeedItem7"});
    bar.resize(1000, 33);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.height(), 33);
    // The y position of the last button in one row, used to show it moves down once the bar wraps.
    const int oneRow = bar.button("SpeedItem7")->y();

    bar.resize(90, 33);
    // The bar sets its own height from its width, so asking for 33 at width 90 still yields a
    // taller bar.
    QVERIFY(bar.height() > 33);
    QCOMPARE(bar.height(), bar.heightForWidth(90));
    for (const QString &name : bar.shownItems()) {
        const QRect g = bar.button(name)->geometry();
        // Every shown button must lie fully inside the narrow bar.
        QVERIFY2(g.right() < 90 && g.bottom() < bar.height(), qPrintable(name));
    }
    QVERIFY(bar.button("SpeedItem7")->y() > oneRow);

    bar.resize(1000, 33);
    // Widening the bar again brings it back to a single row.
    QCOMPARE(bar.height(), 33);
}

void TestSpeedBar::layoutFileContent()
{
    SpeedBar bar;
    bar.setItems(sampleItems());
    bar.resize(400, 33);
    bar.setShownItems({"SpeedItem1", "SpeedItem2", "SpeedItem4"});
    bar.saveLayout(ini_, Section);

    // Keys are written in a fixed order, each line ends with CRLF, and buttons are numbered from 1
    // as name,x,y with the first at 2,5. The x of later buttons is read from their actual
    // geometry, since it depends on text width.
    const QByteArray expected = "[TFrameFormSpeedBar1]\r\n"
                                "Position=1\r\n"
                                "Width=33\r\n"
                                "Version=1\r\n"
                                "PixelsPerInch=" +
                                QByteArray::number(bar.pixelsPerInch()) +
                                "\r\n"
                                "BtnWidth=24\r\n"
                                "BtnHeight=23\r\n"
                                "Count=3\r\n"
                                "Button1=SpeedItem1,2,5\r\n"
                                "Button2=SpeedItem2," +
                                QByteArray::number(bar.button("SpeedItem2")->x()) +
                                ",5\r\n"
                                "Button3=SpeedItem4," +
                                QByteArray::number(bar.button("SpeedItem4")->x()) + ",5\r\n";
    // The second button must start to the right of the first one's last pixel, so they do not
    // overlap.
    QVERIFY(bar.button("SpeedItem2")->x() > bar.button("SpeedItem1")->geometry().right());
    QCOMPARE(readFile(ini_), expected);

    // A shorter layout leaves no stale entries behind.
    bar.setShownItems({"SpeedItem7"});
    bar.saveLayout(ini_, Section);
    IniFile ini;
    QVERIFY(ini.load(ini_));
    QCOMPARE(ini.value(Section, "Count"), QString("1"));
    QCOMPARE(ini.value(Section, "Button1"), QString("SpeedItem7,2,5"));
    // Saving a layout with fewer buttons removes the ButtonN keys beyond the new Count.
    QVERIFY(!ini.contains(Section, "Button2"));
    QVERIFY(!ini.contains(Section, "Button3"));
}

void TestSpeedBar::saveRestoreRoundTrip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("one row") << 600
                             << QStringList{"SpeedItem7", "SpeedItem3", "SpeedItem1", "SpeedItem6"};
    // At width 80 the six buttons spread over several rows, so the round trip also has to rebuild
    // the order across rows.
    QTest::newRow("wrapped") << 80 << QStringList{"SpeedItem5", "SpeedItem4", "SpeedItem3",
                                                  "SpeedItem2", "SpeedItem1", "SpeedItem7"};
    // An empty bar round-trips as empty and does not fall back to the defaults.
    QTest::newRow("empty bar") << 600 << QStringList{};
}

void TestSpeedBar::saveRestoreRoundTrip()
{
    QFETCH(int, width);
    QFETCH(QStringList, shown);
    {
        SpeedBar bar;
        bar.setItems(sampleItems());
        bar.resize(width, 33);
        bar.setShownItems(shown);
        bar.saveLayout(ini_, Section);
    }
    SpeedBar bar;
    bar.setItems(sampleItems());
    // The restoring bar is always 600 wide, whatever width the layout was saved at.
    bar.resize(600, 33);
    // The section is looked up as Windows does, without regard to case.
    QVERIFY(bar.restoreLayout(ini_, Section.toLower()));
    QCOMPARE(bar.shownItems(), shown);
}

void TestSpeedBar::restoreRules_data()
{
    // %PPI% stands for the screen's resolution.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QStringList>("shown");
    const QStringList defaults{"SpeedItem1", "SpeedItem2", "SpeedItem4", "SpeedItem7"};
    // The shared start of each file row. Rows add Version, PixelsPerInch, Count and buttons to it,
    // and a refused row must leave the defaults shown.
    const QByteArray head =
        "[TFrameFormSpeedBar1]\r\nPosition=1\r\nWidth=33\r\nBtnWidth=24\r\nBtnHeight=23\r\n";

    QTest::newRow("missing file") << QByteArray() << false << defaults;
    // The length is given explicitly so the embedded zero bytes stay in the data.
    QTest::newRow("garbage") << QByteArray("\x00\x01\xff[\x00]=\x02", 8) << false << defaults;
    QTest::newRow("older version")
        << head + "Version=0\r\nPixelsPerInch=%PPI%\r\nCount=1\r\nButton1=SpeedItem3,2,5\r\n"
        << false << defaults;
    QTest::newRow("no version")
        << head + "PixelsPerInch=%PPI%\r\nCount=1\r\nButton1=SpeedItem3,2,5\r\n"
        << false << defaults;
    // Putting a 1 in front of the real resolution (for example 96 becomes 196) gives a value that
    // does not match the screen, so the layout is refused.
    QTest::newRow("other resolution")
        << head + "Version=1\r\nPixelsPerInch=1%PPI%\r\nCount=1\r\nButton1=SpeedItem3,2,5\r\n"
        << false << defaults;
    // A newer version is accepted, while version 0 or a missing version is refused.
    QTest::newRow("newer version")
        << head + "Version=7\r\nPixelsPerInch=%PPI%\r\nCount=1\r\nButton1=SpeedItem3,2,5\r\n"
        << true << QStringList{"SpeedItem3"};
    // Gone is unknown and SpeedItem2 has a bad x, so both are skipped. The rest are sorted by y
    // then x: at y 5, SpeedItem7 (x 2) comes before SpeedItem5 (x 27); at y 30, SpeedItem6 (x 2)
    // comes before SpeedItem1 (x 60).
    QTest::newRow("order by top then left, unknown and broken entries skipped")
        << head + "Version=1\r\nPixelsPerInch=%PPI%\r\nCount=6\r\n"
                  "Button1=SpeedItem1,60,30\r\nButton2=Gone,2,5\r\nButton3=SpeedItem5,27,5\r\n"
                  "Button4=SpeedItem6,2,30\r\nButton5=SpeedItem2,x,5\r\nButton6=SpeedItem7,2,5\r\n"
        << true << QStringList{"SpeedItem7", "SpeedItem5", "SpeedItem6", "SpeedItem1"};
    // Button2 exists in the file, but Count=1 means it is never read.
    QTest::newRow("count limits the entries")
        << head +
               "Version=1\r\nPixelsPerInch=%PPI%\r\nCount=1\r\nButton1=SpeedItem5,2,5\r\nButton2=SpeedItem6,27,5\r\n"
        << true << QStringList{"SpeedItem5"};
    // A count far beyond the entries present is accepted, and only the entries that exist are
    // used.
    QTest::newRow("huge count")
        << head +
               "Version=1\r\nPixelsPerInch=%PPI%\r\nCount=2147483647\r\nButton1=SpeedItem5,2,5\r\n"
        << true << QStringList{"SpeedItem5"};
    // Count=0 restores an empty bar rather than the defaults.
    QTest::newRow("empty layout") << head + "Version=1\r\nPixelsPerInch=%PPI%\r\nCount=0\r\n"
                                  << true << QStringList{};
    QTest::newRow("other section only")
        << QByteArray(
               "[Other]\r\nVersion=1\r\nPixelsPerInch=%PPI%\r\nCount=1\r\nButton1=SpeedItem5,2,5\r\n")
        << false << defaults;
}

void TestSpeedBar::restoreRules()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, restored);
    QFETCH(QStringList, shown);
    SpeedBar bar;
    bar.setItems(sampleItems());
    bar.resize(600, 33);
    // An empty row means no file is written, which covers the "missing file" case; the %PPI%
    // marker is replaced with the bar's own resolution.
    if (!file.isEmpty())
        writeFile(ini_, file.replace("%PPI%", QByteArray::number(bar.pixelsPerInch())));
    QCOMPARE(bar.restoreLayout(ini_, Section), restored);
    QCOMPARE(bar.shownItems(), shown);
}

void TestSpeedBar::saveKeepsForeignContent()
{
    // The file holds a comment, padded spacing, a section spelled in lower case with a stale
    // Button9 and a key the bar does not use, and a quoted value.
    const QByteArray before = "; written by hand\r\n"
                              "[Fonts]\r\n"
                              "Face = Courier New  \r\n"
                              "\r\n"
                              "[tframeformspeedbar1]\r\n"
                              "Count=9\r\n"
                              "Button9=Old,1,1\r\n"
                              "Mine=keep me\r\n"
                              "\r\n"
                              "[Zeta]\r\n"
                              "Last=\"quoted\"\r\n";
    writeFile(ini_, before);
    SpeedBar bar;
    bar.setItems(sampleItems());
    bar.resize(400, 33);
    bar.setShownItems({"SpeedItem7"});
    bar.saveLayout(ini_, Section);

    // Our section keeps its spelling, place and foreign key; the stale entry goes.
    const QByteArray expected = "; written by hand\r\n"
                                "[Fonts]\r\n"
                                "Face = Courier New  \r\n"
                                "\r\n"
                                "[tframeformspeedbar1]\r\n"
                                "Count=1\r\n"
                                "Mine=keep me\r\n"
                                "Position=1\r\n"
                                "Width=33\r\n"
                                "Version=1\r\n"
                                "PixelsPerInch=" +
                                QByteArray::number(bar.pixelsPerInch()) +
                                "\r\n"
                                "BtnWidth=24\r\n"
                                "BtnHeight=23\r\n"
                                "Button1=SpeedItem7,2,5\r\n"
                                "\r\n"
                                "[Zeta]\r\n"
                                "Last=\"quoted\"\r\n";
    QCOMPARE(readFile(ini_), expected);

    IniFile ini;
    QVERIFY(ini.load(ini_));
    // Reading matches section and key names regardless of case, trims the spaces around a value
    // and drops the surrounding quotes.
    QCOMPARE(ini.value("FONTS", "face"), QString("Courier New"));
    QCOMPARE(ini.value("Zeta", "Last"), QString("quoted"));
}

void TestSpeedBar::iniFileSaveFailureThrows()
{
    writeFile(ini_, "[Keep]\r\nA=1\r\n");
    // A folder standing where the file should be: the save must fail loudly.
    const QString blocked = tmp_.filePath("blocked.ini");
    QVERIFY(QDir().mkpath(blocked));
    SpeedBar bar;
    bar.setItems(sampleItems());
    QVERIFY_THROWS_EXCEPTION(FileError, bar.saveLayout(blocked, Section));
    QVERIFY(QFileInfo(blocked).isDir());
}

// A layout file that is not read (too large, or a FIFO that would block the start for ever)
// leaves the defaults, and saving throws rather than replace it.
void TestSpeedBar::refusedLayoutFileIsKept_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("over 16 MB") << false;
    QTest::newRow("FIFO") << true;
}

void TestSpeedBar::refusedLayoutFileIsKept()
{
    QFETCH(bool, fifo);
    SpeedBar bar;
    bar.setItems(sampleItems());
    bar.resize(600, 33);
    const QByteArray head = "[TFrameFormSpeedBar1]\r\nVersion=1\r\nPixelsPerInch=" +
                            QByteArray::number(bar.pixelsPerInch()) +
                            "\r\nCount=1\r\nButton1=SpeedItem5,2,5\r\n";
    if (fifo)
        makeFifo(ini_);
    else
        writeSparseFile(ini_, head, IniFile::MaxFileSize + 1);
    const QStringList defaults = bar.shownItems();
    QVERIFY(!bar.restoreLayout(ini_, Section));
    QCOMPARE(bar.shownItems(), defaults);
    // Saving must not overwrite a file it refused to read: it throws, and the checks below find
    // the FIFO, or the file's size and starting bytes, unchanged.
    QVERIFY_THROWS_EXCEPTION(FileError, bar.saveLayout(ini_, Section));
    const QFileInfo kept(ini_);
    if (fifo) {
        QVERIFY(kept.exists() && !kept.isFile());
    } else {
        QCOMPARE(kept.size(), IniFile::MaxFileSize + 1);
        QVERIFY(readFile(ini_).startsWith(head));
    }
}

// A layout once saved with thousands of buttons: the next save keeps only its own.
void TestSpeedBar::longStaleLayoutIsCleared()
{
    SpeedBar bar;
    bar.setItems(sampleItems());
    bar.resize(600, 33);
    QByteArray file = "[TFrameFormSpeedBar1]\r\nVersion=1\r\nPixelsPerInch=" +
                      QByteArray::number(bar.pixelsPerInch()) + "\r\nCount=20000\r\n";
    // n % 7 + 1 cycles through all seven items, for example n = 1 gives SpeedItem2 and n = 7 gives
    // SpeedItem1. Restoring keeps each name once, which is why seven buttons are shown.
    for (int n = 1; n <= 20000; ++n)
        file += "Button" + QByteArray::number(n) + "=SpeedItem" + QByteArray::number(n % 7 + 1) +
                ",2,5\r\n";
    file += "[Other]\r\nKeep=1\r\n";
    writeFile(ini_, file);
    QVERIFY(bar.restoreLayout(ini_, Section));
    QCOMPARE(bar.shownItems().size(), 7);
    bar.setShownItems({"SpeedItem3"});
    bar.saveLayout(ini_, Section);
    IniFile ini;
    QVERIFY(ini.load(ini_));
    // Keys that already existed (Version, PixelsPerInch, Count, Button1) keep their places, all
    // 19999 other Button keys are removed, and the missing keys are appended after them.
    QCOMPARE(ini.keys(Section), QStringList({"Version", "PixelsPerInch", "Count", "Button1",
                                             "Position", "Width", "BtnWidth", "BtnHeight"}));
    QCOMPARE(ini.value(Section, "Button1"), QString("SpeedItem3,2,5"));
    QCOMPARE(ini.value("Other", "Keep"), QString("1"));
}

void TestSpeedBar::customizeEditsAndOkApplies()
{
    SpeedBar bar;
    bar.setItems(sampleItems());
    int calls = 0;
    // The hook replaces running the dialog. Returning -1 on any unexpected state means the dialog
    // was not accepted, so the bar's shown items stay as they were and the comparison below fails.
    bar.execDialog = [&](QDialog *d) {
        ++calls;
        auto *dlg = qobject_cast<SpeedBarCustomizeDialog *>(d);
        if (!dlg)
            return -1;
        if (d->windowTitle() != "Customize Speed Bar")
            return -1;
        // Add "Print" after "New".
        if (!dlg->selectShown("SpeedItem1") || !dlg->selectCommand("SpeedItem3"))
            return -1;
        // Choosing a command switches the command list to that command's section, here File with
        // its three items.
        if (dlg->currentSection() != "File" ||
            dlg->listedCommands() != QStringList({"SpeedItem1", "SpeedItem2", "SpeedItem3"}))
            return -1;
        // Adding puts the command right after the chosen shown item, so [1,2,4,7] becomes
        // [1,3,2,4,7]. Removing 4 then gives [1,3,2,7], and moving 7 up gives [1,3,7,2].
        dlg->findChild<QPushButton *>("addButton")->click();
        // Take "Cut" off, move "Help" up by one.
        dlg->selectShown("SpeedItem4");
        dlg->findChild<QPushButton *>("removeButton")->click();
        dlg->selectShown("SpeedItem7");
        dlg->findChild<QPushButton *>("upButton")->click();
        // Add "Find" after the last one.
        dlg->selectShown("SpeedItem2");
        dlg->selectCommand("SpeedItem5");
        dlg->addCommand();
        // After the first add, SpeedItem5 is on the bar, so the second add does nothing. The list
        // ends as [1,3,7,2,5].
        dlg->addCommand(); // once only
        return pressBox(d, QDialogButtonBox::Ok);
    };
    bar.customize();
    QCOMPARE(calls, 1);
    QCOMPARE(bar.shownItems(),
             QStringList({"SpeedItem1", "SpeedItem3", "SpeedItem7", "SpeedItem2", "SpeedItem5"}));
    QVERIFY(!bar.button("SpeedItem3")->isHidden());
    QVERIFY(bar.button("SpeedItem4")->isHidden());
}

void TestSpeedBar::customizeCancelChangesNothing()
{
    SpeedBar bar;
    bar.setItems(sampleItems());
    bar.setShownItems({"SpeedItem2", "SpeedItem1"});
    bar.execDialog = [&](QDialog *d) {
        auto *dlg = qobject_cast<SpeedBarCustomizeDialog *>(d);
        // Reset and add only change the dialog's copy; Cancel leaves the bar's own list untouched.
        dlg->resetToDefaults();
        dlg->selectCommand("SpeedItem6");
        dlg->addCommand();
        return pressBox(d, QDialogButtonBox::Cancel);
    };
    bar.customize();
    QCOMPARE(bar.shownItems(), QStringList({"SpeedItem2", "SpeedItem1"}));
}

void TestSpeedBar::customizeShowsWholeButtonTexts()
{
    QList<SpeedBarItem> items = sampleItems();
    items.append({"SpeedItem8", "Formatting", "Underline", "Underline", true});
    items.append({"SpeedItem9", "Help", "Comment", "Comment", true});
    // The second argument is the list of shown items. The two extra items have longer button
    // texts, to check that column 0 of both lists is wider than each row's text.
    SpeedBarCustomizeDialog dlg(items, {"SpeedItem8", "SpeedItem9"});
    dlg.show();
    for (const char *list : {"commandList", "shownList"}) {
        auto *tree = dlg.findChild<QTreeWidget *>(list);
        QVERIFY(tree);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = tree->topLevelItem(i);
            const int needed = QFontMetrics(row->font(0)).horizontalAdvance(row->text(0));
            QVERIFY2(tree->columnWidth(0) > needed, qPrintable(row->text(0)));
        }
    }
}

void TestSpeedBar::customizeResetAndButtonStates()
{
    // The unknown "Gone" is dropped from the shown list when the dialog is built.
    SpeedBarCustomizeDialog dlg(sampleItems(), {"SpeedItem6", "Gone", "SpeedItem1"});
    QCOMPARE(dlg.shownItems(), QStringList({"SpeedItem6", "SpeedItem1"}));
    QCOMPARE(dlg.currentSection(), QString("File"));

    dlg.selectShown("SpeedItem6");
    // Up is disabled on the first shown item and Down on the last, and moveUp on the first item
    // changes nothing.
    QVERIFY(!dlg.upButton()->isEnabled());
    QVERIFY(dlg.downButton()->isEnabled());
    dlg.moveUp(); // nothing above the first
    QCOMPARE(dlg.shownItems(), QStringList({"SpeedItem6", "SpeedItem1"}));
    dlg.downButton()->click();
    QCOMPARE(dlg.shownItems(), QStringList({"SpeedItem1", "SpeedItem6"}));
    QCOMPARE(dlg.currentShown(), QString("SpeedItem6"));
    QVERIFY(!dlg.downButton()->isEnabled());

    // A command already on the bar cannot be added again.
    dlg.selectCommand("SpeedItem1");
    QVERIFY(!dlg.addButton()->isEnabled());
    dlg.selectCommand("SpeedItem2");
    QVERIFY(dlg.addButton()->isEnabled());

    // Removing the last item leaves the one before it chosen.
    dlg.removeShown();
    QCOMPARE(dlg.currentShown(), QString("SpeedItem1"));
    dlg.removeShown();
    QVERIFY(dlg.shownItems().isEmpty());
    QVERIFY(!dlg.removeButton()->isEnabled());

    dlg.resetButton()->click();
    QCOMPARE(dlg.shownItems(),
             QStringList({"SpeedItem1", "SpeedItem2", "SpeedItem4", "SpeedItem7"}));

    // Screenshots of the dialog and of the bar, one row and wrapped, are saved only when
    // VQ_GRAB_DIR is set. Nothing checks the images.
    if (const QString dir = qEnvironmentVariable("VQ_GRAB_DIR"); !dir.isEmpty()) {
        dlg.selectSection("Formatting");
        dlg.selectShown("SpeedItem4");
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.grab().save(dir + "/speed_bar_dialog.png");
        SpeedBar bar;
        bar.setItems(sampleItems());
        bar.setShownItems({"SpeedItem1", "SpeedItem2", "SpeedItem3", "SpeedItem4", "SpeedItem5",
                           "SpeedItem6", "SpeedItem7"});
        bar.setItemEnabled("SpeedItem4", false);
        bar.resize(320, 33);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.grab().save(dir + "/speed_bar.png");
        bar.resize(100, 33);
        bar.grab().save(dir + "/speed_bar_wrapped.png");
    }
}

void TestSpeedBar::doubleClickAndContextMenuOpenDialog()
{
    SpeedBar bar;
    bar.setItems(sampleItems());
    bar.resize(400, 33);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    int calls = 0;
    bar.execDialog = [&](QDialog *d) {
        ++calls;
        // Any dialog that is not the customise dialog makes the call return -1; otherwise it
        // returns Rejected, so the bar keeps its layout.
        return qobject_cast<SpeedBarCustomizeDialog *>(d) ? int(QDialog::Rejected) : -1;
    };
    QSignalSpy clicks(&bar, &SpeedBar::itemClicked);

    // The double click lands on the bar itself rather than on a button, and it opens the dialog
    // once.
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(380, 16));
    QCOMPARE(calls, 1);

    // A double click on a button is two clicks of its command, not a request to customise.
    QTest::mouseDClick(bar.button("SpeedItem1"), Qt::LeftButton);
    QTest::mouseRelease(bar.button("SpeedItem1"), Qt::LeftButton);
    QCOMPARE(calls, 1);
    // Over this sequence on a button, the dialog stays closed and itemClicked is emitted once.
    QCOMPARE(clicks.count(), 1);

    // The right-click menu is built from the bar's actions, and the customize action is one of
    // them. Triggering it runs the dialog again.
    QCOMPARE(bar.contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(bar.actions().contains(bar.customizeAction()));
    QCOMPARE(bar.customizeAction()->text(), QString("Customize..."));
    bar.customizeAction()->trigger();
    QCOMPARE(calls, 2);
}

QTEST_MAIN(TestSpeedBar)
#include "test_speed_bar.moc"
