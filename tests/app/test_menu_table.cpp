/*
 * Tests the menu table text format and the Qt menus built from it. parseMenuTable turns
 * tab-indented "Name|Caption|Shortcut|flags" lines into a tree of MenuItemSpec, and loadMenuTable
 * reads the shipped tables from resources. buildMenuBar and buildMenu make Qt menus from a tree,
 * and their command actions stay disabled until a handler is attached with on(). The local helpers
 * flatten, search and dump spec trees so a test can compare a whole table as one string or list.
 * Further tests cover the speed bar items, withMnemonics and unique shortcuts.
 */
#include "app/menu_builder.h"
#include "app/menu_table.h"
#include "app/mnemonics.h"
#include "app/speed_bar_items.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <map>
#include <set>

using namespace vq;

namespace {

// Compact dump: Name/Caption[=Shortcut][? checkable | * checked][(children)], "-" separator.
QString dump(const std::vector<MenuItemSpec> &items)
{
    // Separators dump as "-", and children recurse inside parentheses. For example
    // "A|a||\n\tB|b||" dumps as "A/a(B/b)".
    QStringList parts;
    for (const auto &item : items) {
        if (item.separator) {
            parts << "-";
            continue;
        }
        // An empty caption still keeps the slash, so "Mydate1|||" dumps as "Mydate1/".
        QString s = QString::fromStdString(item.name + "/" + item.caption);
        if (!item.shortcut.empty())
            s += "=" + QString::fromStdString(item.shortcut);
        // "checked" wins over "checkable": an item with both flags dumps only "*".
        if (item.checked)
            s += "*";
        else if (item.checkable)
            s += "?";
        if (item.isSubmenu())
            s += "(" + dump(item.children) + ")";
        parts << s;
    }
    return parts.join(",");
}

// Only the given level is listed. Separators are skipped, and children are not descended into.
QStringList captions(const std::vector<MenuItemSpec> &items)
{
    QStringList out;
    for (const auto &item : items)
        if (!item.separator)
            out << QString::fromStdString(item.caption);
    return out;
}

// Depth-first, parent before children, and the first match wins. It returns nullptr when no entry
// has the name, and the pointer is only valid while the searched vector lives.
const MenuItemSpec *find(const std::vector<MenuItemSpec> &items, const std::string &name)
{
    for (const auto &item : items) {
        if (item.name == name)
            return &item;
        if (auto *hit = find(item.children, name))
            return hit;
    }
    return nullptr;
}

// Collects every item in pre-order, separators and submenus included, so the callers must skip
// separators themselves.
void collect(const std::vector<MenuItemSpec> &items, std::vector<const MenuItemSpec *> &out)
{
    for (const auto &item : items) {
        out.push_back(&item);
        collect(item.children, out);
    }
}

} // namespace

class TestMenuTable : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void shippedTables_data();
    void shippedTables();
    void documentMenuBarOrder();
    void editMenu();
    void contextMenuOrder();
    void mainWindowMenus();
    void speedBarTargetsExist();
    void speedBarSections();
    void builtEntriesStartDisabled();
    void mnemonics_data();
    void mnemonics();
    void everyMenuHasUniqueMnemonics();
    void shortcutsAreUnique();
    void unknownResourceThrows();
};

void TestMenuTable::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected"); // a dump, or "error: line N"

    // Fields are name, caption, shortcut and flags split by '|', and each leading tab adds one
    // level of depth.
    QTest::newRow("depth and separator")
        << QByteArray("A|a||\n\tB|b||\n\t-\n\tC|c||\nD|d||") << "A/a(B/b,-,C/c),D/d";
    // One line may drop back more than one level at once: D returns from depth 2 to the top.
    QTest::newRow("back up two levels")
        << QByteArray("A|a||\n\tB|b||\n\t\tC|c||\nD|d||") << "A/a(B/b(C/c)),D/d";
    // Lines starting with '#' are comments even when indented. Blank and whitespace-only lines are
    // skipped, and the CR of CR LF is dropped.
    QTest::newRow("comments, blanks, CR LF")
        << QByteArray("# head\r\n\r\nA|a||\r\n\t# inner\r\n   \r\n\tB|b|F3|\r\n") << "A/a(B/b=F3)";
    // Flags are comma separated, with blanks and an empty trailing flag allowed. "checked" alone
    // still counts as checked.
    QTest::newRow("flags") << QByteArray("A|a||\n\tW|w||checkable,checked\n\tX|x||checkable\n"
                                         "\tY|y||checked\n\tZ|z|| checkable , ")
                           << "A/a(W/w*,X/x?,Y/y*,Z/z?)";
    QTest::newRow("trailing fields optional") << QByteArray("A|Cu&t") << "A/Cu&t";
    QTest::newRow("caption blanks kept") << QByteArray("M|Minimize  All ||") << "M/Minimize  All ";
    QTest::newRow("empty caption") << QByteArray("Mydate1|||") << "Mydate1/";

    QTest::newRow("depth jump") << QByteArray("A|a||\n\t\tB|b||") << "error: line 2";
    QTest::newRow("indented first entry") << QByteArray("# c\n\tA|a||") << "error: line 2";
    QTest::newRow("child of separator") << QByteArray("A|a||\n\t-\n\t\tB|b||") << "error: line 3";
    QTest::newRow("no caption field") << QByteArray("A|a||\nB") << "error: line 2";
    QTest::newRow("too many fields") << QByteArray("A|a|||x") << "error: line 1";
    QTest::newRow("empty name") << QByteArray("|a||") << "error: line 1";
    QTest::newRow("blank in name") << QByteArray("A b|a||") << "error: line 1";
    QTest::newRow("indented with spaces") << QByteArray("A|a||\n  B|b||") << "error: line 2";
    QTest::newRow("unknown flag") << QByteArray("A|a||bold") << "error: line 1";
    // Names must be unique across the whole tree, not only among siblings. The top-level B clashes
    // with the nested B.
    QTest::newRow("name used twice") << QByteArray("A|a||\n\tB|b||\nB|c||") << "error: line 3";
}

void TestMenuTable::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QString got;
    try {
        got = dump(parseMenuTable(std::string_view(text.constData(), text.size())));
    } catch (const std::runtime_error &e) {
        const QString message = QString::fromUtf8(e.what());
        QVERIFY2(expected.startsWith("error: "), qPrintable(message));
        QVERIFY2(message.contains(expected.mid(7) + ":"), qPrintable(message));
        return;
    }
    // A parse that was expected to fail ends here, and the compare fails because a dump never
    // starts with "error: ".
    QCOMPARE(got, expected);
}

void TestMenuTable::shippedTables_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("document") << ":/menus/edit_form.menu";
    QTest::newRow("context") << ":/menus/edit_form_popup.menu";
    QTest::newRow("main window") << ":/menus/frame_form.menu";
}

void TestMenuTable::shippedTables()
{
    QFETCH(QString, path);
    // Each table is checked on its own: its shortcuts must parse, and its empty captions are
    // allowed only for date entries.
    const auto table = loadMenuTable(path); // throws on a malformed line or a repeated name
    QVERIFY(!table.empty());
    std::vector<const MenuItemSpec *> all;
    collect(table, all);
    for (const auto *item : all) {
        if (item->separator)
            continue;
        if (!item->shortcut.empty()) {
            // An unparseable PortableText string gives an empty sequence, which fails the check
            // and names the entry.
            const QKeySequence key(QString::fromStdString(item->shortcut),
                                   QKeySequence::PortableText);
            QVERIFY2(!key.isEmpty(), item->name.c_str());
        }
        // Only the date entries get their captions at run time.
        if (item->caption.empty())
            QVERIFY2(item->name.rfind("Mydate", 0) == 0, item->name.c_str());
    }
}

void TestMenuTable::documentMenuBarOrder()
{
    const auto bar = loadMenuTable(":/menus/edit_form.menu");
    QCOMPARE(captions(bar), QStringList({"File", "Edit", "Formatting", "Insert", "Script", "DHTML",
                                         "Cookies", "Advanced", "Tools", "Settings", "Help"}));
    for (const auto &menu : bar)
        QVERIFY2(menu.isSubmenu(), menu.name.c_str());
    // find searches the whole tree, so Forms1 may be nested inside another menu. The count of 13
    // includes any separators.
    QCOMPARE(find(bar, "Forms1")->children.size(), std::size_t(13));
}

void TestMenuTable::editMenu()
{
    const auto bar = loadMenuTable(":/menus/edit_form.menu");
    QStringList got;
    for (const auto &item : find(bar, "Edit1")->children)
        if (!item.separator)
            got << QString::fromStdString(item.caption + "=" + item.shortcut);
    // "Undo=" means the Undo entry has an empty shortcut field.
    QCOMPARE(got, QStringList({"Undo=", "Redo=Ctrl+Y", "&Find...=Ctrl+F", "Find Next=F3",
                               "Replace=Ctrl+H", "Go To Line...=Ctrl+G", "Cu&t=Ctrl+X",
                               "&Copy=Ctrl+C", "&Paste=Ctrl+V", "De&lete=Ctrl+D",
                               "Select &all=Ctrl+A", "&Word wrap=", "Line Breaks="}));
    const auto *wrap = find(bar, "Wordwrap1");
    QVERIFY(wrap->checkable && wrap->checked);
}

void TestMenuTable::contextMenuOrder()
{
    const auto popup = loadMenuTable(":/menus/edit_form_popup.menu");
    QCOMPARE(captions(popup), QStringList({"Tags", "Close Document", "Transfer to Internet", "Undo",
                                           "Redo", "Cu&t", "&Copy", "&Paste", "Edit Filelist...",
                                           "Signature", "Insert Date/Time", "Link To Velquint"}));
    QCOMPARE(captions(find(popup, "Tags1")->children),
             QStringList({"Tag Chooser", "Custom Tags...", "Custom Tags Creator..."}));
    QCOMPARE(captions(find(popup, "Signature1")->children),
             QStringList({"Add Signature...", "Edit Signature..."}));
    // The date submenu must hold exactly Mydate1 to Mydate11 in order. Their captions are empty in
    // the table, as shippedTables allows.
    const auto &dates = find(popup, "InsertDateTime1")->children;
    QCOMPARE(dates.size(), std::size_t(11));
    for (int i = 0; i < 11; ++i)
        QCOMPARE(dates[i].name, "Mydate" + std::to_string(i + 1));
}

void TestMenuTable::mainWindowMenus()
{
    const auto bar = loadMenuTable(":/menus/frame_form.menu");
    QCOMPARE(captions(bar), QStringList({"File", "Window"}));
    // Indexing bar[0] and bar[1] relies on the File then Window order checked just above.
    QCOMPARE(
        captions(bar[0].children),
        QStringList({"&New...", "&Open...", "&Reopen", "Project Manager...", "Filelist...",
                     "Shared Border...", "Theme...", "Close Shared Border or Theme", "E&xit"}));
    QCOMPARE(captions(bar[1].children),
             QStringList({"&Tile", "&Cascade", "&Arrange icons", "Minimize  All"}));
}

void TestMenuTable::speedBarTargetsExist()
{
    const auto bar = loadMenuTable(":/menus/edit_form.menu");
    // These targets are not entries of the menu table, so they are skipped instead of looked up.
    const std::set<std::string> ownCommands{"@New", "@Open", "@Paragraph"};
    const auto &items = speedBarItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto &item = items[i];
        // Items must be named SpeedItem1, SpeedItem2 and so on in vector order. The next check
        // dereferences the first character, so caption and button text must be non-empty.
        QCOMPARE(std::string(item.name), "SpeedItem" + std::to_string(i + 1));
        QVERIFY(*item.caption && *item.buttonText);
        if (ownCommands.count(item.target))
            continue;
        const auto *entry = find(bar, item.target);
        // A target must be a plain command: present, and neither a separator nor a submenu.
        QVERIFY2(entry && !entry->separator && !entry->isSubmenu(),
                 qPrintable(QStringLiteral("%1 -> %2").arg(item.caption, item.target)));
    }
}

void TestMenuTable::speedBarSections()
{
    // section -> {items, shown at first start}, in bar order
    const std::vector<std::pair<std::string, std::pair<int, int>>> expected{
        {"File", {4, 3}},      {"Edit", {7, 5}},     {"Formatting", {31, 9}},
        {"Standard", {27, 6}}, {"Forms", {7, 0}},    {"Tools", {8, 0}},
        {"Script", {5, 0}},    {"Cookies", {11, 0}}, {"Help", {1, 1}}};
    std::vector<std::pair<std::string, std::pair<int, int>>> got;
    // A new group starts whenever the section changes. A section split into two runs would
    // therefore give two entries and fail, so this also checks that each section is contiguous.
    for (const auto &item : speedBarItems()) {
        if (got.empty() || got.back().first != item.section)
            got.push_back({item.section, {0, 0}});
        ++got.back().second.first;
        got.back().second.second += item.shown ? 1 : 0;
    }
    QCOMPARE(got, expected);
}

void TestMenuTable::builtEntriesStartDisabled()
{
    QMainWindow window;
    const auto actions =
        buildMenuBar(window.menuBar(), loadMenuTable(":/menus/edit_form.menu"), &window);
    // The 11 top-level menus match the captions checked in documentMenuBarOrder.
    QCOMPARE(window.menuBar()->actions().size(), 11);

    for (QAction *action : actions.actions())
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    // Submenus are reached through menu() rather than actions(), and the Forms1 submenu itself is
    // enabled.
    QVERIFY(actions.menu("Forms1")->isEnabled());
    QCOMPARE(actions.menu("Forms1")->actions().size(), 13);

    QAction *cut = actions.action("Cut1");
    QCOMPARE(cut->text(), QString("Cu&t"));
    QCOMPARE(cut->shortcut(), QKeySequence(QKeySequence::Cut));
    QCOMPARE(cut->shortcutContext(), Qt::WindowShortcut);
    QVERIFY(actions.action("Wordwrap1")->isChecked());

    // The handler attached through the copy enables the action shared with the original. Copy1 has
    // no handler and stays disabled.
    auto copy = actions;
    int cuts = 0;
    copy.on("Cut1", [&] { ++cuts; });
    QVERIFY(cut->isEnabled());
    QVERIFY(!actions.action("Copy1")->isEnabled());
    cut->trigger();
    QCOMPARE(cuts, 1);

    // contains matches exact names only, so "Cut" is not found next to "Cut1".
    QVERIFY(actions.contains("Forms1") && actions.contains("Cut1") && !actions.contains("Cut"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, actions.action("Cutt1"));
    // Both an unknown name and attaching a handler to a submenu name throw std::invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, copy.on("Forms1", [] {}));

    QMenu popup;
    const auto popupActions =
        buildMenu(&popup, loadMenuTable(":/menus/edit_form_popup.menu"), &window);
    // A popup built with buildMenu follows the same rules: the date entries exist and start
    // disabled.
    QCOMPARE(popupActions.menu("InsertDateTime1")->actions().size(), 11);
    QVERIFY(!popupActions.action("Mydate11")->isEnabled());
}

void TestMenuTable::mnemonics_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("expected");
    // The first letter of a word is preferred. "Formatting" loses F to "File" and takes the next
    // free letter, o.
    QTest::newRow("word starts first")
        << QStringList{"File", "Edit", "Formatting", "Go To Line..."}
        << QStringList{"&File", "&Edit", "F&ormatting", "&Go To Line..."};
    // Existing marks are kept. The second "Print" clashes on P and moves to S, the start of a
    // word, while the empty caption is left as it is.
    QTest::newRow("marks kept, later clash moves, blank and separator skipped")
        << QStringList{"&Print", "", "&Print - Syntax Color", "Minimize  All"}
        << QStringList{"&Print", "", "Print - &Syntax Color", "&Minimize  All"};
    // Marked captions reserve their letters before unmarked ones are placed. "Save as..." cannot
    // take S, so it takes the a that starts "as".
    QTest::newRow("a mark is kept even after an unmarked entry wanting its letter")
        << QStringList{"Save as...", "&Save"} << QStringList{"Save &as...", "&Save"};
    // "&&" is a literal ampersand. Drag takes D, so Dump falls back to its next free letter, u.
    QTest::newRow("literal ampersand is no mark")
        << QStringList{"Drag && Drop", "Dump"} << QStringList{"&Drag && Drop", "D&ump"};
    // Letters clash regardless of case, so "A" finds a already taken and keeps no mark, while
    // digits may serve but H1 takes H first.
    QTest::newRow("case blind, digits allowed")
        << QStringList{"a", "A", "H1"} << QStringList{"&a", "A", "&H1"};
    // "ab" takes a and "ba" takes b, leaving "a" nothing free, so it stays unmarked.
    QTest::newRow("no free character keeps none")
        << QStringList{"ab", "ba", "a"} << QStringList{"&ab", "&ba", "a"};
}

void TestMenuTable::mnemonics()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, expected);
    QCOMPARE(withMnemonics(captions), expected);
    QCOMPARE(withMnemonics(expected), expected); // stable when applied again
}

// Every entry of every built menu, the menu bar included, can be reached by a letter of its
// own: no two entries of a menu share a mnemonic, and an entry has none only in a menu so long
// that every letter of its caption is taken (Insert has 31 entries).
void TestMenuTable::everyMenuHasUniqueMnemonics()
{
    for (const char *table : {":/menus/edit_form.menu", ":/menus/frame_form.menu"}) {
        QMainWindow window;
        const auto actions = buildMenuBar(window.menuBar(), loadMenuTable(table), &window);
        // The menu bar plus every QMenu below the window, since findChildren searches recursively.
        QList<QWidget *> menus{window.menuBar()};
        for (QWidget *w : window.findChildren<QMenu *>())
            menus << w;
        for (QWidget *menu : menus) {
            QMap<QChar, QString> seen;
            QStringList without;
            for (QAction *a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                const QChar m = mnemonicOf(a->text());
                if (m.isNull()) {
                    without << a->text();
                    continue;
                }
                QVERIFY2(!seen.contains(m),
                         qPrintable(QStringLiteral("%1: %2 and %3 share %4")
                                        .arg(table, seen.value(m), a->text(), m)));
                seen.insert(m, a->text());
            }
            // An unmarked entry is allowed only when every letter and digit of its caption is
            // already used by another entry in the same menu.
            for (const QString &caption : without)
                for (QChar c : caption)
                    if (c.isLetterOrNumber())
                        QVERIFY2(seen.contains(c.toLower()), qPrintable(caption));
        }
        // The captions show as they were, only marked.
        QCOMPARE(actions.action("Exit1")->text(), QString("E&xit"));
    }
}

// A key bound twice in one window does nothing: Qt calls it ambiguous.
void TestMenuTable::shortcutsAreUnique()
{
    const auto bar = loadMenuTable(":/menus/edit_form.menu");
    std::vector<const MenuItemSpec *> all;
    collect(bar, all);
    QMap<QString, QString> seen;
    for (const auto *item : all) {
        if (item->shortcut.empty())
            continue;
        // Going through QKeySequence normalizes spellings, so two strings for the same key collide
        // here.
        const QString key = QKeySequence(QString::fromStdString(item->shortcut)).toString();
        QVERIFY2(!seen.contains(key), qPrintable(key + " twice"));
        seen.insert(key, QString::fromStdString(item->name));
    }
    // Keys that must be bound somewhere in the document window's table.
    for (const char *expected : {"Ctrl+N", "Ctrl+O", "Ctrl+W", "Ctrl+Q", "Ctrl+Y", "Ctrl+H",
                                 "Ctrl+G", "Ctrl+P", "F1", "Ctrl+S", "Ctrl+F"})
        QVERIFY2(seen.contains(expected), expected);
}

void TestMenuTable::unknownResourceThrows()
{
    // A missing resource raises std::runtime_error rather than returning an empty table.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, loadMenuTable(":/menus/none.menu"));
}

QTEST_MAIN(TestMenuTable)
#include "test_menu_table.moc"
