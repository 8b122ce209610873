// The fixed texts behind the snippet menu entries, compared byte for byte.
#include "insert/snippets.h"

#include <QTest>

#include <set>

using namespace vq;

namespace {
// Each row pairs a menu entry name with the exact text snippetText must return for it; every one
// of these texts is a single line.
const char *const oneLiners[][2] = {
    {"LineBreak2", "<BR>"},
    {"HorizontalLine2", "<HR>"},
    {"NoBreak2", "<&nbsp;>"},
    {"H12", "<H1></H1>"},
    {"H22", "<H2></H2>"},
    {"H32", "<H3></H3>"},
    {"H42", "<H4></H4>"},
    {"H52", "<H5></H5>"},
    {"H62", "<H6></H6>"},
    {"Bold2", "<B></B>"},
    {"Italic2", "<I></I>"},
    {"Underline2", "<U></U>"},
    {"Strike1", "<STRIKE></STRIKE>"},
    {"Left2", "<P ALIGN=\"LEFT\"></P>"},
    {"Center2", "<P ALIGN=\"CENTER\"></P>"},
    {"Right2", "<P ALIGN=\"RIGHT\"></P>"},
    {"Justify2", "<P ALIGN=\"JUSTIFY\"></P>"},
    {"Fontsize14", "<FONT SIZE=\"+1\"></FONT>"},
    {"Fontsize13", "<FONT SIZE=\"-1\"></FONT>"},
    {"Preformatted2", "<PRE></PRE>"},
    {"Teletype2", "<TT></TT>"},
    {"Address2", "<ADDRESS></ADDRESS>"},
    {"Insertion2", "<INS></INS>"},
    {"Emphasis2", "<EM></EM>"},
    {"Samp1", "<SAMP></SAMP>"},
    {"Code2", "<CODE></CODE>"},
    {"Strong2", "<STRONG></STRONG>"},
    {"Var2", "<VAR></VAR>"},
    {"BlockQoute2", "<BLOCKQUOTE></BLOCKQUOTE>"},
    {"SubScript2", "<SUB></SUB>"},
    {"SuperScript2", "<SUP></SUP>"},
    {"Object2", "<OBJECT></OBJECT>"},
    {"Table3", "<TABLE></TABLE>"},
    {"TableRow2", "<TR></TR>"},
    {"TableData2", "<TD></TD>"},
    {"TableCaption2", "<CAPTION></CAPTION>"},
    {"UnorderedList2", "<UL></UL>"},
    {"OrderedList1", "<OL></OL>"},
    {"ListItem2", "<LI></LI>"},
    {"DefinitionList2", "<DL><DT><DD></DL>"},
    {"DefinitionTerm2", "<DT></DT>"},
    {"Definition2", "<DD></DD>"},
    {"Menu2", "<MENU></MENU>"},
    {"Documentwrite2", "document.write(\"\")"},
    {"Noscript2", "<NOSCRIPT></NOSCRIPT>"},
    {"ASPIncludes2", "<!--#INCLUDE FILE=\"\"-->"},
    {"ASPTag2", "<%  %>"},
    {"ASPOutput2", "<%=  %>"},
    {"ASPIf2", "<% IF  %>"},
    {"ASPElse2", "<% ELSE  %>"},
    {"ASPEnd2", "<% END  %>"},
    {"RootElement1", "<Root_Element=\"\">      </Root_Element>"},
    {"ChildElement1", "<Child_Element>      </Child_Element>"},
    {"Comment1", "<!--  -->"},
    {"HDML2",
     "<HDML VERSION=\"version\" TTL=\"seconds_cache\" DECKID=\"value\" DECKNAV=\"Autoload|Noautoload\" DECKTYPE=\"message|default\" DECKSEQ=\"sequence_number\"></HDML>"},
    {"Action1",
     "<ACTION TYPE=\"ACCEPT|CANCEL|SOFT1\" LABEL=\"label\" GO=\"destination\"|GOARGS=\"destination\"|CALL=\"number\">"},
    {"Ce1", "<CE VALUE=\"value\" GO|GOARGS|CALL>choice caption"},
    {"Choice1",
     "<CHOICE NAME=\"name\" KEY=\"argument\" METHOD=\"LIST|ALPHA\" DEFAULT=default></CHOICE>"},
    {"Display1", "<DISPLAY NAME=\"name\"></DISPLAY>"},
    {"Entry1",
     "<ENTRY NAME=\"name\" FORMAT=\"A|N|X|*A|*N|*X\" DEFAULT=default KEY=key ENTRYTYPE=\"TEXT|DEFAULT\"></ENTRY>"},
    {"Attrib1", "<attrib name=\"\" control=\"\">"},
    {"Attributes1", "<ATTRIBUTES></ATTRIBUTES>"},
    {"Container1", "<container type=\"Panel|TabPage\" name=\"\">"},
    {"Control1", "<editorlayout height=\"\" width=\"\" lfheight=\"\" lfwidth=\"\">"},
    {"Item1", "<item value=\"\" caption=\"\">"},
    {"Tag2", "<TAG NAME=\"TagName\" BODYEDITING=\"Yes|No\"></TAG>"},
    {"TagLayout1", "<TAGLAYOUT SECTION=\"StartTag|TagBody|EndTag\"></TAGLAYOUT>"},
    {"CatagoryTag1", "<CAT CAPTION=\"caption\" ICON=\"Elements|Folder|RelativePath\">"},
    {"ElementTag1",
     "<E CAPTION=\"caption\" VALUE=\"syntax\" DESC=\"HTMLdescription\" HELPFILE=\"relativepath\">"},
};

// Every line of a block ends in CR LF, the last included, so an inserted block always ends with a
// line break.
const char *const blocks[][2] = {
    {"FunctionTemplate2", "function name(){\r\n}\r\n"},
    {"forloop2", "for ( ; ; ) {\r\n}\r\n"},
    {"whileloop2", "while ( condition ) {\r\n}\r\n"},
    {"withloop2", "with ( Object ) {\r\n}\r\n"},
    {"ifcondition2", "if ( ) {\r\n}\r\n"},
    {"ifelsecondition2", "if ( ) {\r\n}\r\nelse {\r\n}\r\n"},
    {"switchcondition2",
     "switch ( expression ) {\r\ncase label :\r\nstatement;\r\nbreak;\r\n"
     "case label :\r\nstatement;\r\nbreak;\r\ndefault :\r\nstatement;\r\n}\r\n"},
    {"ScriptHeader2",
     "<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!-- \r\n\r\n\r\n\r\n// -->\r\n</SCRIPT>\r\n"},
};

// One search engine row: the menu entry name, then the parts the test expects in its form. n
// follows doSearch in the function name and form action, f is the form name read through document,
// l follows "Search " in the label, and query and tail surround keywords in the location line.
struct Engine {
    const char *entry, *n, *f, *l, *query, *tail;
};
// Six engines; the data function below walks indexes 0 to 5, so it must change along with this
// table.
const Engine engines[] = {
    {"Altavista2", "AltaVista", "searchaltavista", "AltaVista", "/cgi-bin/query?pg=q&kl=XX&q=", ""},
    {"Excite2", "Excite", "searchexcite", "Excite", "/search.gw?search=", ""},
    {"Infoseek2", "Infoseek", "searchinfoseek", "Infoseek",
     "/Titles?qt=", "+\"&col=WW&sv=IS&lk=noframes&nh=10\""},
    {"Lycos2", "Lycos", "searchlycos", "Lycos",
     "/cgi-bin/pursuit?matchmode=and&cat=lycos&query=", ""},
    {"WebCrawler2", "Webcrawler", "searchwebcrawler", "WebCrawler",
     "/cgi-bin/WebQuery?searchText=", ""},
    {"Yahoo2", "Yahoo", "searchyahoo", "Yahoo", "/bin/search?p=", ""},
};

// Splits at LF and drops the CR before each break, so "a\r\nb\r\n" gives "a", "b" and a final
// empty piece.
QList<QByteArray> splitLines(const std::string &text)
{
    QList<QByteArray> lines = QByteArray::fromStdString(text).split('\n');
    for (QByteArray &l : lines) {
        // The loop stops at the first piece without a CR, so a bare LF earlier in the text would
        // leave CRs on the pieces after it and the line comparisons would fail.
        if (!l.endsWith('\r'))
            break; // only the part after the last break has none
        l.chop(1);
    }
    return lines;
}
} // namespace

class TestSnippetsCore : public QObject {
    Q_OBJECT
private slots:
    void everyEntryInsertsItsText_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("text");
        // Rows are named after their entry, so a failure names the entry.
        for (const auto &row : oneLiners)
            QTest::newRow(row[0]) << QString(row[0]) << QByteArray(row[1]);
        for (const auto &row : blocks)
            QTest::newRow(row[0]) << QString(row[0]) << QByteArray(row[1]);
    }
    void everyEntryInsertsItsText()
    {
        QFETCH(QString, entry);
        QFETCH(QByteArray, text);
        // snippetText gives no value for unknown names, so presence is checked before
        // dereferencing.
        const std::optional<std::string> got = snippetText(entry.toStdString());
        QVERIFY(got);
        QCOMPARE(QByteArray::fromStdString(*got), text);
    }

    void theTableHoldsExactlyTheseEntries()
    {
        std::set<std::string> expected;
        for (const auto &row : oneLiners)
            expected.insert(row[0]);
        for (const auto &row : blocks)
            expected.insert(row[0]);
        for (const Engine &e : engines)
            expected.insert(e.entry);
        // Built from snippetNames, the set drops duplicates, which the size comparison next
        // catches.
        const std::set<std::string> names(snippetNames().begin(), snippetNames().end());
        QCOMPARE(names.size(), snippetNames().size()); // no name twice
        QVERIFY(names == expected);
        // Names outside the table, including an empty one, give no text.
        QVERIFY(!snippetText("Paragraph"));
        QVERIFY(!snippetText(""));
    }

    void searchFormsFollowTheSharedTemplate_data()
    {
        QTest::addColumn<int>("engine");
        for (int i = 0; i < 6; ++i)
            QTest::newRow(engines[i].entry) << i;
    }
    void searchFormsFollowTheSharedTemplate()
    {
        QFETCH(int, engine);
        const Engine &e = engines[engine];
        const std::string text = *snippetText(e.entry);
        // The form ends in CR LF, which is why splitLines yields an empty last piece.
        QVERIFY(text.size() > 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);
        QList<QByteArray> lines = splitLines(text);
        QCOMPARE(lines.takeLast(), QByteArray()); // after the last CR LF
        // Excite's form has one more empty line after the first; the rest is the same.
        if (QByteArray(e.entry) == "Excite2") {
            QCOMPARE(lines[2], QByteArray());
            lines.removeAt(2);
        }
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines[0], QByteArray("<script language=\"Javascript\">"));
        QCOMPARE(lines[1], QByteArray());
        QCOMPARE(lines[2], "function doSearch" + QByteArray(e.n) + "()");
        QCOMPARE(lines[3], QByteArray("{"));
        QCOMPARE(lines[4], QByteArray("  var keywords=\"\";"));
        QCOMPARE(lines[5],
                 "     keywords=document." + QByteArray(e.f) + ".searchwords.value.toLowerCase();");
        QCOMPARE(lines[6], QByteArray("     while (keywords.indexOf(\" \")>0)"));
        QCOMPARE(lines[7], QByteArray("     {"));
        QCOMPARE(lines[8], QByteArray("           pos=keywords.indexOf(\" \",0);"));
        QCOMPARE(
            lines[9],
            QByteArray(
                "           tmp=keywords.substring(0,pos)+\"+\"+keywords.substring(pos+1,keywords.length);"));
        QCOMPARE(lines[10], QByteArray("           keywords=tmp;"));
        QCOMPARE(lines[11], QByteArray("     }"));
        // The host is ours to choose; everything around it is fixed.
        const QByteArray go = lines[12];
        const QByteArray head = "     document.location=\"http://";
        const QByteArray foot = QByteArray(e.query) + "\"+keywords" + e.tail + ";";
        QVERIFY2(go.startsWith(head) && go.endsWith(foot), go.constData());
        // The host is whatever remains between the fixed head and foot; for Yahoo the foot is
        // "/bin/search?p=" followed by "\"+keywords;".
        const QByteArray host = go.mid(head.size(), go.size() - head.size() - foot.size());
        // The host must be a single name with a dot, without a slash or quote, so the query and
        // closing quote stay where the foot expects them.
        QVERIFY2(!host.isEmpty() && !host.contains('/') && !host.contains('"') &&
                     host.contains('.'),
                 host.constData());
        QCOMPARE(lines[13], QByteArray("}"));
        QCOMPARE(lines[14], QByteArray("</script>"));
        QCOMPARE(lines[15], QByteArray());
        // The form line uses n, f and l from the engine row in its action, name and label.
        QCOMPARE(lines[16],
                 "<form method=\"post\" action=\"javascript:doSearch" + QByteArray(e.n) +
                     "();\" name=\"" + e.f + "\"><font face=\"Arial\" size=2\"><b>Search " + e.l +
                     " for:</b><input type=\"TEXT\" name=\"searchwords\" size=\"30\"></font>"
                     "<input type=\"submit\" name=\"submit\" value=\"Search\"></form>");
    }

    void holesAreFilledOnceAndUnknownOnesStay()
    {
        // Holes are filled in one pass: X's value "{Y}" is not filled again, while the {Y} already
        // in the text becomes 2.
        QCOMPARE(fillHoles("a{X}b{Y}c", {{"X", "{Y}"}, {"Y", "2"}}), std::string("a{Y}b2c"));
        // Unknown names, a blank name and an unclosed brace stay as written.
        QCOMPARE(fillHoles("{ }{Z}{", {{"X", "1"}}), std::string("{ }{Z}{"));
        QCOMPARE(fillHoles("{X", {{"X", "1"}}), std::string("{X"));
        // An empty value removes the hole entirely.
        QCOMPARE(fillHoles("{X}", {{"X", ""}}), std::string());
    }
};

// No application object is created, since only plain functions are tested here.
QTEST_APPLESS_MAIN(TestSnippetsCore)
#include "test_snippets_core.moc"
