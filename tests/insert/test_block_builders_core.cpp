// The texts of the table, list, style sheet, channel, search engine and link combobox
// builders, without a screen.
#include "insert/channel_definition.h"
#include "insert/link_combobox.h"
#include "insert/search_engine.h"
#include "insert/style_sheet.h"
#include "insert/table_list.h"

#include <QTest>

#include <algorithm>

using namespace vq;

namespace {
// Double quotes written as single ones keep the expected texts readable.
std::string dq(std::string s)
{
    // Each single quote becomes a double quote, so an expected text passed through dq can never
    // hold a literal single quote.
    std::replace(s.begin(), s.end(), '\'', '"');
    return s;
}
// The opening tag for startTable. Width "100" gets a percent sign appended, giving WIDTH='100%',
// and two blanks come before CELLSPACING.
const std::string emptyTableTag = dq("<TABLE BORDER='0' ALIGN='' WIDTH='100%' CELLPADDING='0'  "
                                     "CELLSPACING='0' BGCOLOR=''>\r\n");
// The field order is border, align, width, cell padding, cell spacing and background colour, as
// the tags in emptyTableTag and tableFieldsGoInUnchanged show.
const TableFields startTable{"0", "", "100", "0", "0", ""};

// Splits at each CRLF. Empty lines between two CRLFs are kept, and any tail without a final CRLF
// is dropped: "a\r\n\r\nb" gives {"a", ""}.
std::vector<std::string> crlfLines(const std::string &text)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos)
            break;
        out.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}
} // namespace

class TestBlockBuildersCore : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a grid size and the text expected after the opening tag. composeTable ends
    // with "</TABLE>" and no line break.
    void table_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("body");
        // Every cell written; rows without cells where the column count is 0.
        QTest::newRow("confirmed at once")
            << 1 << 1 << "<tr>\r\n         <TD></TD>\r\n</TR>\r\n</TABLE>";
        QTest::newRow("2x2 row by row")
            << 2 << 2
            << "<tr>\r\n         <TD>a0</TD>\r\n         <TD>b0</TD>\r\n</TR>\r\n"
               "<tr>\r\n         <TD>a1</TD>\r\n         <TD>b1</TD>\r\n</TR>\r\n</TABLE>";
        // With zero columns, each row still writes its <tr> and </TR> lines.
        QTest::newRow("no columns") << 2 << 0 << "<tr>\r\n</TR>\r\n<tr>\r\n</TR>\r\n</TABLE>";
        // With zero rows, only the closing tag follows the opening one.
        QTest::newRow("no rows") << 0 << 3 << "</TABLE>";
    }
    void table()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, body);
        // Builds a rows x columns grid of empty cells. Only the 2x2 case gets distinct texts, so
        // that the cell order can be checked.
        CellRows cells(std::size_t(rows), std::vector<std::string>(std::size_t(columns), ""));
        if (rows == 2 && columns == 2)
            cells = {{"a0", "b0"}, {"a1", "b1"}};
        QCOMPARE(composeTable(startTable, cells), emptyTableTag + body.toStdString());
    }

    void tableFieldsGoInUnchanged()
    {
        const TableFields f{"1", "LEFT", "", "2", "3", "#FF0080"};
        // Cell and field texts go into the markup as given. Quotes, ampersand, angle brackets and
        // non-ASCII characters are not escaped, and an empty width still gets its percent sign.
        QCOMPARE(composeTable(f, {{"\"x\" & <y> ÿ"}}),
                 dq("<TABLE BORDER='1' ALIGN='LEFT' WIDTH='%' CELLPADDING='2'  CELLSPACING='3' "
                    "BGCOLOR='#FF0080'>\r\n<tr>\r\n         <TD>'x' & <y> ÿ</TD>\r\n</TR>\r\n"
                    "</TABLE>"));
        // The largest grid writes every one of its cells.
        const CellRows big(100, std::vector<std::string>(100, "c"));
        const std::string text = composeTable(f, big);
        // One line break ends the opening tag, and each row adds 102 (its <tr>, 100 cells and
        // </TR>). The closing </TABLE> has none, so 1 + 100 * 102 = 10201.
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), 1 + 100 * 102);
    }

    void list_data()
    {
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        // An ordered list writes OL and an unordered one writes UL. The TYPE text is written
        // verbatim and each item gets its own indented LI line.
        QTest::newRow("ordered a") << true << "a" << QStringList{"x", "y"}
                                   << "<OL TYPE='a'>\r\n         <LI>x</LI>\r\n"
                                      "         <LI>y</LI>\r\n</OL>\r\n";
        QTest::newRow("square keeps its blank")
            << false << "square " << QStringList{""}
            << "<UL TYPE='square '>\r\n         <LI></LI>\r\n</UL>\r\n";
        // With no items, only the opening and closing tags are written, each followed by CRLF.
        QTest::newRow("no items") << true << "" << QStringList{} << "<OL TYPE=''>\r\n</OL>\r\n";
    }
    void list()
    {
        QFETCH(bool, ordered);
        QFETCH(QString, type);
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        std::vector<std::string> v;
        for (const QString &i : items)
            v.push_back(i.toStdString());
        QCOMPARE(composeList({ordered, type.toStdString()}, v), dq(text.toStdString()));
    }

    void gridCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // -1: no integer, the grid keeps its size
        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("zero") << "0" << 0;
        // Values above the limit are pulled down to 100, so 99999999 gives 100.
        QTest::newRow("huge") << "99999999" << 100;
        // Leading zeros are read without overflow, however many there are.
        QTest::newRow("many digits") << "000000000000000000000000007" << 7;
        // A negative number is pulled up to 0 and is not rejected.
        QTest::newRow("negative") << "-5" << 0;
        // Surrounding blanks and a plus sign are accepted.
        QTest::newRow("blanks and sign") << " +3 " << 3;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("sign only") << "-" << -1;
        QTest::newRow("letters") << "1a" << -1;
    }
    void gridCount()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        // value_or(-1) maps "no integer" onto the -1 marker of the data rows.
        QCOMPARE(vq::gridCount(text.toStdString()).value_or(-1), count);
    }

    void styleSheetConfirmedAtOnceHasThirtyLines()
    {
        const std::string text = composeStyleSheet(styleSheetStartTexts());
        const std::vector<std::string> lines = crlfLines(text);
        QCOMPARE(lines.size(), std::size_t(30));
        QVERIFY(text.ends_with("}  </STYLE>\r\n"));
        // The empty start Element leaves nothing between "<STYLE>" and " {".
        QCOMPARE(lines[0], std::string("<STYLE> {"));
        QCOMPARE(lines[1], std::string("      font-family: Arial;"));
        QCOMPARE(lines[27], std::string("      z-index: ;"));
        QCOMPARE(lines[28], std::string("      overflow: ;"));
        // Every line from 2 to 28 has an empty value in the start texts, so each ends in ": ;".
        for (std::size_t i = 2; i < 29; ++i)
            QVERIFY2(lines[i].starts_with("      ") && lines[i].ends_with(": ;"), lines[i].c_str());
    }

    void styleSheetMeasuresAndKeptBlanks()
    {
        FieldTexts t = styleSheetStartTexts();
        t["Element"] = "H1";
        // A measure is written as its value directly followed by its unit field: "12" and "pt"
        // give "12pt".
        t["Fsize"] = "12";
        t["Fsize1"] = "pt";
        t["TLine"] = "1.5";
        t["mr"] = "2";
        t["mr1"] = "cm";
        // A trailing blank in a chosen value is kept in the output.
        t["Tdecoration"] = "line-through ";
        t["pz"] = "3";
        const std::vector<std::string> lines = crlfLines(composeStyleSheet(t));
        QCOMPARE(lines[0], std::string("<STYLE>H1 {"));
        QCOMPARE(lines[2], std::string("      font-size: 12pt;"));
        QCOMPARE(lines[9], std::string("      text-decoration: line-through ;"));
        QCOMPARE(lines[12], std::string("      line-height: 1.5;"));
        QCOMPARE(lines[16], std::string("      margin-right: 2cm;"));
        QCOMPARE(lines[27], std::string("      z-index: 3;"));
    }

    void styleSheetListsAsGiven()
    {
        // The element list offers 43 choices.
        QCOMPARE(styleElementField().items.size(), std::size_t(43));
        const StyleTab &font = styleSheetTabs().at(0);
        QCOMPARE(font.caption, std::string("Font"));
        // The font size is row 3 of the Font tab. Its unit list holds "pt" three times, and the
        // test keeps that as given.
        const StyleRow &size = font.rows.at(3);
        QCOMPARE(size.value.items.front(), std::string("xx-large"));
        QVERIFY(size.unit->items ==
                std::vector<std::string>({"pt", "cm", "pt", "ex", "pt", "in", "mm", "pc", "px"}));
        QStringList captions;
        for (const StyleTab &tab : styleSheetTabs())
            captions << QString::fromStdString(tab.caption);
        QCOMPARE(captions, QStringList({"Font", "Text", "Margins", "Position"}));
    }

    void channelDefinition()
    {
        // The fields are title, abstract, href, base, logo and icon, in that order, judging by
        // where each text lands below.
        const std::string text = composeChannelDefinition(
            {"News", "one\r\ntwo", "intro.htm", "http://b/", "l.gif", "i.ico"});
        const std::vector<std::string> lines = crlfLines(text);
        QCOMPARE(lines.size(), std::size_t(12));
        QCOMPARE(lines[0], dq("<?XML Version='1.0' Encoding='iso-8859-1' ?><Channel "
                              "HREF='intro.htm' BASE='http://b/' SELF='vq_channel.cdf'>"));
        QCOMPARE(lines[1], std::string());
        QCOMPARE(lines[2], dq("<A HREF='intro.htm'></A>"));
        // The anchor line is written twice in a row.
        QCOMPARE(lines[3], lines[2]);
        QCOMPARE(lines[4], std::string("<Title>News</Title>"));
        QCOMPARE(lines[6], std::string("<Abstract>one"));
        QCOMPARE(lines[7], std::string("two</Abstract>"));
        QCOMPARE(lines[9],
                 dq("<Logo HREF='l.gif' Style='Image' /> <Logo HREF='i.ico' Style='Icon' />"));
        QCOMPARE(
            lines[10],
            dq("<LogTarget HREF='intro.htm' Method='Post' Scope='Offline'></LogTarget></Channel>"));
        QVERIFY(text.ends_with("</Channel>\r\n\r\n"));
        QCOMPARE(channelLink(), dq("<A HREF='vq_channel.cdf'>Channel, Click here</A>"));
    }

    void searchEntriesAreNumberedAndEscaped()
    {
        // The counter starts at "-1". Each call with "1" gives the next number as text: "-1" to
        // "0", then "1", then "2".
        std::string counter = "-1";
        for (const char *want : {"0", "1", "2"}) {
            counter = nextSearchEntryNumber(counter, "1");
            QCOMPARE(counter, std::string(want));
        }
        // Each entry writes three assignments indexed by the entry number, and each is followed by
        // a blank line.
        QCOMPARE(searchEntryLines("2", {"Home", "start page", "index.htm"}),
                 dq("description[2]='Home'\r\n\r\nkeyword[2]='start page'\r\n\r\n"
                    "url[2]='index.htm'\r\n\r\n"));
        // A quote or backslash would end the script's string early.
        QCOMPARE(
            searchEntryLines("0", {"say \"hi\"", "a\\b", ""}),
            std::string("description[0]=\"say \\\"hi\\\"\"\r\n\r\nkeyword[0]=\"a\\\\b\"\r\n\r\n"
                        "url[0]=\"\"\r\n\r\n"));
    }

    void searchEngineBlocks()
    {
        QCOMPARE(searchEngineOpening(),
                 dq("<SCRIPT LANGUAGE='JavaScript'>\r\n<!--\r\nword=''\r\nurl=new Array()\r\n"
                    "keyword=new Array()\r\ndescription=new Array()\r\n\r\n"));
        const std::string &closing = searchEngineClosing();
        // The closing block starts with two CRLFs, which separate it from the last entry.
        QVERIFY(closing.starts_with("\r\n\r\nvar fund=\"\"\r\nfunction find(word){\r\n"));
        // These pieces are only checked for presence, not for position.
        for (const char *part :
             {"function udskriv(resultat){", "function searching(){", "0 Document found!",
              "//-->\r\n</SCRIPT>\r\n\r\n\r\n<CENTER>", "Search This site For", "NAME=\"pia\"",
              "onClick=\"word=pia.value; find(word)\"", "BGCOLOR=\"#003366\""})
            QVERIFY2(closing.find(part) != std::string::npos, part);
        QVERIFY(closing.ends_with("</CENTER>\r\n"));
        // An empty entry text leaves the opening block directly followed by the closing one, so
        // entries go between the two.
        QCOMPARE(composeSearchEngine(""), searchEngineOpening() + closing);
    }

    void linkCombobox()
    {
        const std::string option = linkOptionLine("a.htm", "A");
        QCOMPARE(option, dq("<OPTION VALUE='a.htm'>A\r\n"));
        // The home page option comes first and is SELECTED. The given option lines follow, then
        // the Go button, whose script jumps to the chosen value.
        QCOMPARE(composeLinkCombobox("http://home/", "Home {x}", option),
                 dq("<CENTER>\r\n<FORM>\r\n\r\n<SELECT NAME='list'>\r\n\r\n"
                    "<OPTION SELECTED VALUE='http://home/'>Home {x}\r\n"
                    "<OPTION VALUE='a.htm'>A\r\n"
                    "</SELECT><P>\r\n\r\n<INPUT TYPE=BUTTON VALUE='Go' onClick='top.location.href="
                    "this.form.list.options[this.form.list.selectedIndex].value'>\r\n\r\n"
                    "</FORM>\r\n</CENTER>\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestBlockBuildersCore)
#include "test_block_builders_core.moc"
