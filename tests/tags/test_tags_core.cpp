// The tag trees' contents, the chooser's categories and actions, and the custom list edits.
#include "base/file_error.h"
#include "insert/tag_dialog_rows.h"
#include "support/file_bytes.h"
#include "tags/chooser_data.h"
#include "tags/custom_list.h"
#include "tags/tag_trees.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;
using namespace vq::test;

// Registers TagTree so it can be a QTest data column in treeSizes_data and insertions_data.
Q_DECLARE_METATYPE(vq::TagTree)

namespace {

// Gathers the entries deeper than level 0 that directly follow each top with this text, stopping
// at the next level-0 entry. A top that appears twice gives both groups of children, and a missing
// top gives an empty list.
QStringList childrenOf(const TreeText &tree, const std::string &top)
{
    QStringList out;
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (tree[i].level == 0 && tree[i].text == top)
            for (std::size_t j = i + 1; j < tree.size() && tree[j].level > 0; ++j)
                out << QString::fromStdString(tree[j].text);
    return out;
}

// Flattens a tree to "level:text" parts joined by |. For example, a with child b gives "0:a|1:b",
// so tree shapes can be compared as one string.
QString dump(const TreeText &tree)
{
    QStringList parts;
    for (const TreeTextItem &item : tree)
        parts << QString::number(item.level) + ':' + QString::fromStdString(item.text);
    return parts.join('|');
}

// Keeps only the items of parseTreeText's result and drops the rest of what it returns.
TreeText parse(const char *text) { return parseTreeText(text).items; }

} // namespace

class TestTagsCore : public QObject {
    Q_OBJECT
    QTemporaryDir tmp_;

private slots:
    void treeSizes_data()
    {
        QTest::addColumn<TagTree>("tree");
        QTest::addColumn<int>("tops");
        QTest::addColumn<int>("leaves");
        // tops counts the level-0 entries and leaves counts all the rest; for example, the HTML
        // tree holds 101 + 1156 entries.
        QTest::newRow("HTML") << TagTree::Html << 101 << 1156;
        QTest::newRow("JavaScript") << TagTree::JavaScript << 25 << 275;
        QTest::newRow("VB Script") << TagTree::VbScript << 14 << 236;
    }
    void treeSizes()
    {
        QFETCH(TagTree, tree);
        QFETCH(int, tops);
        QFETCH(int, leaves);
        const TreeText &items = tagTreeContents(tree);
        const auto top = std::count_if(items.begin(), items.end(),
                                       [](const TreeTextItem &i) { return i.level == 0; });
        QCOMPARE(int(top), tops);
        QCOMPARE(int(items.size() - std::size_t(top)), leaves);
        // Every tree has at most two levels: tops and their children.
        QVERIFY(std::all_of(items.begin(), items.end(),
                            [](const TreeTextItem &i) { return i.level <= 1; }));
    }

    void tellingRows()
    {
        const TreeText &html = tagTreeContents(TagTree::Html);
        QCOMPARE(
            childrenOf(html, "<TABLE></TABLE>").join(' '),
            "BORDER=\"\" CELLPADDING=\"\" CELLSPACING=\"\" WIDTH=\"\" BGCOLOR=\"\" CLASS=\"\" "
            "DIR=\"\" DUMMY=\"\" FRAME=\"\" ID=\"\" LANG=\"\" ONBLUR=\"\" ONFOCUS=\"\" "
            "ONMOUSEUP=\"\" ONMOUSEOVER=\"\" ONMOUSEMOVE=\"\" ONMOUSEDOWN=\"\" ONKEYUP=\"\" "
            "ONKEYPRESS=\"\" ONKEYDOWN=\"\" ONDBLCLICK=\"\" ONCLICK=\"\" STYLE=\"\" TITLE=\"\" "
            "ALIGN=\"\" HEIGHT=\"\"");
        // at() indexes the children in the order the tree lists them.
        QCOMPARE(childrenOf(html, "<APPLET></APPLET>").at(10), "MAYSCRIPT");
        QCOMPARE(childrenOf(html, "<FRAME></FRAME>").at(3), "NORESIZE");
        QCOMPARE(childrenOf(html, "<PIRATE></PIRATE>").size(), 8);
        // A tag with no attributes has no children at all.
        QCOMPARE(childrenOf(html, "<B></B>").size(), 0);
        const TreeText &vb = tagTreeContents(TagTree::VbScript);
        // Duplicate children are kept, not merged: the VB Events group holds onHelp="" twice.
        QCOMPARE(childrenOf(vb, "Events").count("onHelp=\"\""), 2);
        QCOMPARE(childrenOf(tagTreeContents(TagTree::JavaScript), "Math").at(5), "Math.PI");
    }

    // What a double-click or drop of a node inserts: nothing for a script tree's category,
    // compared with the tree's own names, case and all.
    void insertions_data()
    {
        QTest::addColumn<TagTree>("tree");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("inserted"); // "-" for nothing
        // "-" marks no insertion. Category names give nothing, but only the tree's own category
        // names count, and they are matched with exact case.
        QTest::newRow("JS category") << TagTree::JavaScript << "Math"
                                     << "-";
        QTest::newRow("JS member") << TagTree::JavaScript << "Math.PI"
                                   << "Math.PI";
        QTest::newRow("VB category") << TagTree::VbScript << "Reserved words"
                                     << "-";
        // The VB category is "Reserved words"; "Reserved Words" differs only in the case of one
        // letter, so it is not taken as that category and is inserted as text.
        QTest::newRow("JS's category name in VB") << TagTree::VbScript << "Reserved Words"
                                                  << "Reserved Words";
        // Date is looked up only against the VB tree's own categories, so it inserts.
        QTest::newRow("VB member named like a JS category") << TagTree::VbScript << "Date"
                                                            << "Date";
        QTest::newRow("HTML tag") << TagTree::Html << "<TABLE></TABLE>"
                                  << "<TABLE></TABLE>";
        QTest::newRow("HTML attribute") << TagTree::Html << "BORDER=\"\""
                                        << "BORDER=\"\"";
    }
    void insertions()
    {
        QFETCH(TagTree, tree);
        QFETCH(QString, node);
        QFETCH(QString, inserted);
        const std::optional<std::string> got = tagTreeInsertion(tree, node.toStdString());
        // nullopt becomes "-" so both outcomes can be compared as strings.
        QCOMPARE(got ? QString::fromStdString(*got) : QString("-"), inserted);
    }

    void chooserCategoriesAndTheirFile()
    {
        QStringList names;
        QList<int> sizes;
        for (const ChooserCategory &c : chooserCategories()) {
            names << QString::fromStdString(c.name);
            sizes << int(c.tags.size());
        }
        // The seven categories come in this fixed order; Custom has no built-in tags, which is why
        // its size is 0.
        QCOMPARE(names, QStringList({"Page Composition", "Page Elements", "Formatting And Layout",
                                     "Forms", "List", "Tables", "Custom"}));
        QCOMPARE(sizes, QList<int>({13, 12, 34, 13, 8, 4, 0}));
        // categoryListText writes one tag per line and puts CR LF after every line, the last one
        // included; index 5 is Tables.
        QCOMPARE(QByteArray::fromStdString(categoryListText(chooserCategories().at(5))),
                 "Table\r\nRow\r\nData\r\nCaption\r\n");
    }

    void actions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("argument");
        // Names are matched with exact case: "br" is not known, so it falls through to Verbatim
        // and returns the text unchanged.
        QTest::newRow("BR") << "BR" << int(ChooserAction::Insert) << "<BR>";
        QTest::newRow("case counts") << "br" << int(ChooserAction::Verbatim) << "br";
        QTest::newRow("SERVER") << "SERVER" << int(ChooserAction::Insert) << "<SERVER>";
        // Paired tags insert both the opening and the closing tag, and DEFINITION LIST inserts a
        // whole skeleton of several tags.
        QTest::newRow("pair") << "BLOCKQUOTE" << int(ChooserAction::Insert)
                              << "<BLOCKQUOTE></BLOCKQUOTE>";
        QTest::newRow("definition list")
            << "DEFINITION LIST" << int(ChooserAction::Insert) << "<DL><DT><DD></DL>";
        // The page-start actions carry no argument.
        QTest::newRow("BODY") << "BODY" << int(ChooserAction::PageStart) << "";
        QTest::newRow("<TITLE>") << "<TITLE>" << int(ChooserAction::PageStartModeless) << "";
        // For a Dialog action the argument names a dialog; everyCategoryNameHasItsAction checks
        // that every such name is found.
        QTest::newRow("FONT") << "FONT" << int(ChooserAction::Dialog) << "TSkrift";
        QTest::newRow("COMBOBOX") << "COMBOBOX" << int(ChooserAction::Dialog) << "TFormCombobox";
        // For MenuEntry the argument names the entry to trigger.
        QTest::newRow("Table") << "Table" << int(ChooserAction::MenuEntry) << "TabelEditor1";
        QTest::newRow("VBSCRIPT") << "VBSCRIPT" << int(ChooserAction::MenuEntry)
                                  << "VBScriptEditor1";
        // Text that is not a known name passes through unchanged, even a whole tag with quotes and
        // &.
        QTest::newRow("own tag") << "<A HREF=\"x\" TITLE='&'>" << int(ChooserAction::Verbatim)
                                 << "<A HREF=\"x\" TITLE='&'>";
    }
    void actions()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, argument);
        const ChooserAction a = chooserAction(name.toStdString());
        QCOMPARE(int(a.kind), kind);
        QCOMPARE(QString::fromStdString(a.argument), argument);
    }

    // Every name of the first six categories acts, and every dialog it names exists.
    void everyCategoryNameHasItsAction()
    {
        // Custom has no tags, so looping over all categories checks exactly the first six.
        for (const ChooserCategory &c : chooserCategories())
            for (const std::string &tag : c.tags) {
                const ChooserAction a = chooserAction(tag);
                // Verbatim is the fallback for unknown names, so getting it means a category name
                // has no action of its own.
                QVERIFY2(a.kind != ChooserAction::Verbatim, tag.c_str());
                if (a.kind == ChooserAction::Dialog)
                    QVERIFY2(findDialog(a.argument), a.argument.c_str());
            }
    }

    void captions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entry"); // "-" for nothing
        // Leading tabs and blanks are trimmed but trailing ones are kept. Text that is empty after
        // trimming gives no entry. A CR LF pair turns into two blanks, so "a\r\nb" gives "a  b".
        QTest::newRow("plain") << "<HR SIZE=\"2\">"
                               << "<HR SIZE=\"2\">";
        QTest::newRow("empty") << ""
                               << "-";
        QTest::newRow("blanks only") << " \t "
                                     << "-";
        QTest::newRow("leading tabs and blanks") << "\t  <P>"
                                                 << "<P>";
        QTest::newRow("trailing blanks kept") << "<P> "
                                              << "<P> ";
        QTest::newRow("line break") << "a\r\nb"
                                    << "a  b";
    }
    void captions()
    {
        QFETCH(QString, typed);
        QFETCH(QString, entry);
        const std::optional<std::string> got = entryCaption(typed.toStdString());
        QCOMPARE(got ? QString::fromStdString(*got) : QString("-"), entry);
    }

    void addingAndRemoving_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("selected"); // -1: none
        QTest::addColumn<QString>("added");
        QTest::addColumn<int>("at");
        // at is the position addEntry returns. With nothing selected, the new entry goes at the
        // end at level 0. With a node selected, it takes that node's level and goes after the last
        // sibling's subtree. For example, with x selected, x and z are siblings under a, z ends
        // before b, so new goes to position 4 at level 1.
        QTest::newRow("empty list") << "" << -1 << "0:new" << 0;
        QTest::newRow("nothing selected") << "a\r\n\tb\r\n" << -1 << "0:a|1:b|0:new" << 2;
        QTest::newRow("first of three") << "a\r\nb\r\nc\r\n" << 0 << "0:a|0:b|0:c|0:new" << 3;
        QTest::newRow("first with children") << "a\r\n\tx\r\nb\r\n"
                                             << 0 << "0:a|1:x|0:b|0:new" << 3;
        QTest::newRow("nested: last sibling in its parent")
            << "a\r\n\tx\r\n\t\ty\r\n\tz\r\nb\r\n"
            << 1 << "0:a|1:x|2:y|1:z|1:new|0:b" << 4;
    }
    void addingAndRemoving()
    {
        QFETCH(QString, list);
        QFETCH(int, selected);
        QFETCH(QString, added);
        QFETCH(int, at);
        TreeText tree = parse(list.toLatin1().constData());
        const std::optional<std::size_t> sel =
            selected < 0 ? std::nullopt : std::optional<std::size_t>(std::size_t(selected));
        QCOMPARE(int(addEntry(tree, sel, "new")), at);
        QCOMPARE(dump(tree), added);
        // Removing the entry just added has to give back the original text byte for byte, so this
        // checks the round trip through parse and formatTreeText too, including the empty list,
        // which formats to "".
        removeEntry(tree, std::size_t(at));
        QCOMPARE(formatTreeText(tree), list.toStdString());
    }

    void removingTakesTheSubtree()
    {
        // Removing x also removes y, which is deeper under it, but not z, its sibling. Removing a
        // then takes z along with it.
        TreeText tree = parse("a\r\n\tx\r\n\t\ty\r\n\tz\r\nb\r\n");
        removeEntry(tree, 1);
        QCOMPARE(dump(tree), "0:a|1:z|0:b");
        removeEntry(tree, 0);
        QCOMPARE(dump(tree), "0:b");
    }

    void loadingListFiles()
    {
        // A missing file leaves found false and the list as it was.
        TreeText list{{0, "kept"}};
        CustomListLoad load = loadCustomList(tmp_.filePath("none.vql").toStdString(), list);
        QVERIFY(!load.found);
        QCOMPARE(dump(list), "0:kept");

        const QString jump = tmp_.filePath("jump.vql");
        // b jumps from level 0 straight to level 2. Loading stops there with a message and keeps
        // only the entries before it, which here is a; found stays true.
        writeFile(jump, "a\r\n\t\tb\r\nc\r\n");
        load = loadCustomList(jump.toStdString(), list);
        QVERIFY(load.found);
        QCOMPARE(QString::fromStdString(load.message), "Invalid item level assignment");
        QCOMPARE(dump(list), "0:a");

        // A directory in the list's place cannot be read as a list: the load is not whole and the
        // list is cleared.
        QDir(tmp_.path()).mkdir("folder.vql");
        load = loadCustomList(tmp_.filePath("folder.vql").toStdString(), list);
        QVERIFY(!load.whole());
        QVERIFY(list.empty());

        std::string deep;
        // Line i has i tabs, so each line nests one deeper than the one before, from 0 up to
        // kMaxListLevel + 5. Loading keeps levels 0 through kMaxListLevel, which is kMaxListLevel
        // + 1 entries, and reports the load as not whole.
        for (int i = 0; i <= kMaxListLevel + 5; ++i)
            deep += std::string(std::size_t(i), '\t') + "n\r\n";
        const QString deepPath = tmp_.filePath("deep.vql");
        writeFile(deepPath, QByteArray::fromStdString(deep));
        load = loadCustomList(deepPath.toStdString(), list);
        QVERIFY(!load.whole());
        QCOMPARE(int(list.size()), kMaxListLevel + 1);
    }
};

QTEST_GUILESS_MAIN(TestTagsCore)
#include "test_tags_core.moc"
