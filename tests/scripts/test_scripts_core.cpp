// The script texts and their composers, compared byte for byte.
#include "scripts/assistant_rows.h"
#include "scripts/cookie_scripts.h"
#include "scripts/dhtml_animation.h"
#include "scripts/javascript_blocks.h"
#include "scripts/script_samples.h"
#include "scripts/script_templates.h"

#include <QTest>

using namespace vq;

namespace {
// Gives each field its start value, which is the state of an assistant opened and confirmed
// without edits. If two fields share a name, emplace keeps the first value.
FieldTexts startOf(const AssistantRow &row)
{
    FieldTexts t;
    for (const FieldDef &f : row.fields)
        t.emplace(f.name, f.start);
    return t;
}
// Overlapping matches are counted, because each search restarts one character past the previous
// match: "aaa" contains "aa" twice.
int count(const std::string &text, const std::string &what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
} // namespace

class TestScriptsCore : public QObject {
    Q_OBJECT
private slots:
    // Both languages are checked. Seven CRLF pairs with no break at the end make exactly eight
    // lines.
    void initialScriptsAreEightLines()
    {
        for (bool vb : {false, true}) {
            const std::string s = initialScript(vb);
            QCOMPARE(count(s, "\r\n"), 7); // eight lines, no final break
            QVERIFY(!s.ends_with("\r\n"));
        }
        // A VBScript comment, not a JavaScript one: the script must parse.
        QVERIFY(initialScript(true).find("\r\n'-->\r\n</script>") != std::string::npos);
        // The JavaScript script ends its HTML comment with "//-->", while the VBScript one above
        // uses "'-->".
        QVERIFY(initialScript(false).find("\r\n//-->\r\n</script>") != std::string::npos);
    }

    // An empty "contains" means buildingBlock must return no value. This covers the category, the
    // headings and a lookup whose case differs from the node's text ("arrays" against "Arrays").
    void buildingBlocks_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("contains"); // empty: the node inserts nothing
        QTest::newRow("category") << "Building Blocks"
                                  << "";
        QTest::newRow("search heading") << "Search"
                                        << "";
        QTest::newRow("messagebox heading") << "Messagebox"
                                            << "";
        QTest::newRow("case matters") << "arrays"
                                      << "";
        QTest::newRow("arrays") << "Arrays"
                                << "function CreateArray( size )";
        QTest::newRow("alert") << "Alert"
                               << "alert(\"\")";
        QTest::newRow("start") << "JavaScript Start"
                               << "<SCRIPT LANGUAGE=\"Javascript\">\r\n<!--\r\n";
        QTest::newRow("yahoo") << "Yahoo!"
                               << "function doSearchYahoo()";
        QTest::newRow("webcrawler form") << "WebCrawler"
                                         << "name=\"searchwebcrawler\"";
    }
    void buildingBlocks()
    {
        QFETCH(QString, node);
        QFETCH(QString, contains);
        const auto block = buildingBlock(node.toStdString());
        // A block is present exactly when the row expects text in it.
        QCOMPARE(block.has_value(), !contains.isEmpty());
        if (block) {
            // If the search fails, the whole block is printed as the failure message.
            QVERIFY2(block->find(contains.toStdString()) != std::string::npos, block->c_str());
            QVERIFY(block->ends_with("\r\n"));
        }
    }

    void everyTreeLeafHasItsBlock()
    {
        const TreeText &tree = javaScriptTree();
        for (std::size_t i = 0; i < tree.size(); ++i) {
            // Nodes with children are headings; every other node inserts its block.
            const bool leaf = i + 1 == tree.size() || tree[i + 1].level <= tree[i].level;
            QCOMPARE(buildingBlock(tree[i].text).has_value(), leaf);
        }
    }

    void emailCheckIsThereOnce()
    {
        // Finding the function exactly once shows its definition is neither missing nor repeated
        // in the block.
        QCOMPARE(count(*buildingBlock("Validate Email"), "function IsEmailValid"), 1);
    }

    void windowOpenCall()
    {
        // The fourth member "200" ends up as width and the fifth "300" as height. Empty feature
        // texts add nothing, and the rest join in slot order: toolbar, menubar, location.
        WindowOpenValues v{
            "a.htm", "w", {"toolbar", "", "", "", "", "", ",location", ""}, "200", "300"};
        // Filling slot 1 after construction still puts ",menubar" between toolbar and location.
        v.featureTexts[1] = ",menubar";
        QCOMPARE(vq::windowOpenCall(v),
                 std::string("OpenNewWindow = window.open(\"a.htm\",\"w\",\"toolbar,menubar,"
                             "location,height=300,width=200\")"));
    }

    void cookieCalls_data()
    {
        QTest::addColumn<QString>("dialog");
        // The values go in order to Edit1, Edit2 and Days. A row with fewer values leaves the
        // later fields out of the texts.
        QTest::addColumn<QStringList>("values"); // Edit1, Edit2, Days
        QTest::addColumn<QString>("expected");
        QTest::newRow("get") << "TGetCookie" << QStringList{"id"}
                             << "var newCookie = GetCookie(\"id\");";
        QTest::newRow("get, empty name")
            << "TGetCookie" << QStringList{""} << "var newCookie = GetCookie(\"\");";
        QTest::newRow("delete") << "TDeleteCookie" << QStringList{"id"} << "DeleteCookie(\"id\");";
        // The 30 days become 30*24*60*60*1000 milliseconds added to the current time.
        QTest::newRow("set") << "TSetCookie" << QStringList{"id", "7", "30"}
                             << "var expDate = new Date()\r\n"
                                "expDate.setTime(expDate.getTime() + (30*24*60*60*1000))\r\n"
                                "SetCookie (\"id\",\"7\",expDate)";
    }
    void cookieCalls()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        const AssistantRow *row = findAssistant(dialog.toStdString());
        QVERIFY(row);
        FieldTexts texts;
        const char *names[] = {"Edit1", "Edit2", "Days"};
        // The loop indexes the three-name array, so a row may carry at most three values.
        for (int i = 0; i < values.size(); ++i)
            texts.emplace(names[i], values[i].toStdString());
        QCOMPARE(QString::fromStdString(composeAssistant(*row, texts)), expected);
    }

    // Every script ends with its line break; the page features keep their frames.
    void cookieScripts()
    {
        const auto &entries = cookieEntries();
        // There are eleven cookie entries, and the index-based checks below rely on this order.
        QCOMPARE(entries.size(), std::size_t(11));
        for (const CookieEntry &e : entries) {
            QVERIFY2(e.text.ends_with("\r\n"), e.menu.c_str());
            QVERIFY2(e.text.starts_with("<script language=\"JavaScript\">\r\n"), e.menu.c_str());
            // Every opening tag is matched by a closing one, and both spellings of the closing tag
            // count.
            QCOMPARE(count(e.text, "<script"),
                     count(e.text, "</script>") + count(e.text, "</Script>"));
            // Only the three menus named here own an editor; every other entry must not.
            QCOMPARE(e.ownEditor,
                     e.menu == "BakeCookie1" || e.menu == "TryCookie1" || e.menu == "TasteCookie1");
        }
        // The two visit scripts are one, the second with one more empty line near the top.
        std::string visit = entries[3].text;
        // The inner find locates the first break, and the outer find starts two characters past it
        // to reach the second. The extra CRLF goes right after that second break, so the blank
        // line becomes the third line.
        visit.insert(visit.find("\r\n", visit.find("\r\n") + 2) + 2, "\r\n");
        QCOMPARE(entries[4].text, visit);
        // The hit counter is a script, not a comment in the page.
        const std::string &hits = entries[7].text;
        QVERIFY(hits.ends_with("// -->\r\n</script>\r\n"));
        // Baking uses the hours it is given.
        QVERIFY(entries[0].text.find("hours*60*60*1000") != std::string::npos);
    }

    void colourButton()
    {
        const AssistantRow *row = findAssistant("TDHTML_Button");
        FieldTexts t{{"color", "#FFCC00"}, {"Color1", "#FF0000"}, {"Color2", "#00FF00"},
                     {"Url", "File:// "},  {"Edit2", "page.htm"}, {"Edit1", "Go"}};
        const std::string out = composeAssistant(*row, t);
        QVERIFY(out.starts_with("<style>\r\n<!--\r\n.initial2{font-weight:bold;background-color:"
                                "#FFCC00}\r\n//-->\r\n</style>\r\n"));
        QVERIFY(out.ends_with(
            "//-->\r\n</script>\r\n\r\n"
            "<form onMouseover=\"change('#FF0000')\" onMouseout=\"change('#00FF00')\">\r\n\r\n"
            "<input type=\"button\" value=\"Go\" class=\"initial2\" "
            "onClick=\"jumpto2('File:// page.htm')\">\r\n</form>\r\n"));
    }

    // Each assistant opened and confirmed at once: every hole filled, no template missing.
    void everyAssistantComposes()
    {
        // Each of the 22 rows is composed from its start values, and no "{name}" placeholder for a
        // field or a template may survive.
        QCOMPARE(dhtmlAssistants().size(), std::size_t(22));
        for (const AssistantRow &row : dhtmlAssistants()) {
            const std::string out = composeAssistant(row, startOf(row));
            QVERIFY2(!out.empty(), row.className.c_str());
            for (const FieldDef &f : row.fields)
                QVERIFY2(out.find("{" + f.name + "}") == std::string::npos, row.className.c_str());
            for (const std::string &memo : row.templates)
                QVERIFY2(out.find("{" + memo + "}") == std::string::npos, row.className.c_str());
        }
        const std::string bookmark = composeAssistant(*findAssistant("TDHTML_Bookmark"),
                                                      startOf(*findAssistant("TDHTML_Bookmark")));
        // The bookmark's default texts must carry through into the composed script.
        QVERIFY(bookmark.find("Velquint 4 Pro Edition, http") != std::string::npos);
    }

    void addGroupLines_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // Here n is the index written into the line. For the slide bar, index 0 goes into both
        // arrays on two CRLF-separated lines.
        QTest::newRow("slide bar")
            << "TSlidebar" << 0 << "sitems[0]=\"Home\"\r\nsitemlinks[0]=\"home.htm\"";
        QTest::newRow("ticker") << "TFadeTape" << 2 << "news[2]=\"<A HREF=home.htm>Home</A>\"";
    }
    void addGroupLines()
    {
        QFETCH(QString, dialog);
        QFETCH(int, n);
        QFETCH(QString, expected);
        const AssistantRow *row = findAssistant(dialog.toStdString());
        QCOMPARE(QString::fromStdString(
                     addGroupLine(*row->add, {{"Edit1", "Home"}, {"Edit2", "home.htm"}}, n)),
                 expected);
    }

    void counterStarts()
    {
        // counterStart plus one gives 0 for the slide bar and 1 for the popup menu creator, so the
        // two raw starts are -1 and 0.
        QCOMPARE(findAssistant("TSlidebar")->add->counterStart + 1, 0);
        QCOMPARE(findAssistant("TPopupMenuCreator")->add->counterStart + 1, 1);
    }

    void animation()
    {
        // There are thirteen effects. Scope None yields nothing, Paragraph yields only the tagged
        // paragraph, and WithEngine puts a body onload and the engine script in front of that same
        // paragraph.
        QCOMPARE(animationEffects().size(), std::size_t(13));
        QVERIFY(animationText("flyLeft", "Hi", AnimationScope::None).empty());
        const std::string p = "<p dynamicanimation=\"flyLeft\" style=\"position: relative "
                              "!important; left: 10000 !important\">Hi</p>";
        QCOMPARE(animationText("flyLeft", "Hi", AnimationScope::Paragraph), p);
        const std::string max = animationText("flyLeft", "Hi", AnimationScope::WithEngine);
        QVERIFY(max.starts_with("<body onload=\"VelquintAnimation()\"> <script"));
        QVERIFY(max.ends_with(p));
        QVERIFY(max.find("function VelquintAnimation()") != std::string::npos);
    }

    void sampleLookup()
    {
        // Lookups are exact and case-sensitive. A menu name can map to a different file name, as
        // "Statusbar - Scroller" maps to "scoller".
        QCOMPARE(javaScriptSamples().size(), std::size_t(50));
        QCOMPARE(dhtmlSamples().size(), std::size_t(23));
        QCOMPARE(*sampleFile(javaScriptSamples(), "Random Color"), std::string("Random Color"));
        QCOMPARE(*sampleFile(javaScriptSamples(), "Statusbar - Scroller"), std::string("scoller"));
        QVERIFY(!sampleFile(javaScriptSamples(), "random color"));
        QCOMPARE(vbScriptSampleNames().size(), std::size_t(27));
        QVERIFY(vbScriptSample("Browser detect")->find("Sub PrintAppName") != std::string::npos);
        QVERIFY(vbScriptSample("Counting to new year")->find("DateValue(\"12/31\")") !=
                std::string::npos);
        // The name with two spaces before the dash exists, but the same name with one space does
        // not.
        QVERIFY(vbScriptSample("Simple alert  - 3 buttons"));
        QVERIFY(!vbScriptSample("Simple alert - 3 buttons"));
        // Two different VB names return the same text.
        QCOMPARE(*vbScriptSample("2D letter animation"), *vbScriptSample("Quiz"));
    }
};

// A guiless main creates no GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestScriptsCore)
#include "test_scripts_core.moc"
