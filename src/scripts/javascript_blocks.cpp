/*
 * Holds the JavaScript editor's fixed data and the window.open call it assembles. This covers the
 * starter script, the building-block tree with depths, the node-to-script lookup, the script menu
 * and the window feature table. buildingBlock tries template memos first, then search snippets.
 * Nodes in neither list, such as the section headings and "Search", yield nullopt.
 */
#include "scripts/javascript_blocks.h"

#include "insert/snippets.h"
#include "scripts/script_templates.h"

#include <stdexcept>

namespace vq {

std::string initialScript(bool vbscript)
{
    // Four empty lines sit inside the comment guard. VBScript closes it with ' and JavaScript with
    // //.
    return vbscript
               ? "<SCRIPT LANGUAGE=\"VBscript\">\r\n<!--\r\n\r\n\r\n\r\n\r\n'-->\r\n</script>"
               : "<SCRIPT LANGUAGE=\"Javascript\">\r\n<!--\r\n\r\n\r\n\r\n\r\n//-->\r\n</script>";
}

// clang-format off
const TreeText &javaScriptTree()
{
    // The depth is 0 for a heading, 1 for its children and 2 for grandchildren, each node
    // following its parent. The texts must match buildingBlock's keys exactly.
    static const TreeText tree{
        {0, "JavaScript Start"},
        {0, "Building Blocks"},
        {1, "Arrays"}, {1, "Browser Flags"}, {1, "Get Cookie Function"},
        {1, "Set Cookie Function"}, {1, "Delete Cookie Function"},
        {0, "Browser & Cookies"},
        {1, "Check for Netscape"}, {1, "Check for IE"}, {1, "Full browser check"},
        {1, "Delete Cookie"}, {1, "Get Cookie Value"}, {1, "Set Cookie Value"},
        {0, "System Functions"},
        {1, "Window.Open()"}, {1, "Document.Write()"},
        {1, "Messagebox"}, {2, "Alert"}, {2, "Confirm"}, {2, "Prompt"},
        {0, "Forms & Data"},
        {1, "Validate Email"}, {1, "Validate Form"}, {1, "Get Optionbox"},
        {0, "User Interface"},
        {1, "Swap Images"}, {1, "Preload Images"}, {1, "Statusbar Wiper"},
        {0, "HTML Enhancerment"},
        {1, "Time Today"},
        {1, "Search"}, {2, "Altavista"}, {2, "Excite"}, {2, "Infoseek"}, {2, "Lycos"},
        {2, "WebCrawler"}, {2, "Yahoo!"},
        {0, "JavaScript End"},
    };
    return tree;
}

std::optional<std::string> buildingBlock(std::string_view nodeText)
{
    // Node -> template memo; the search forms are the snippets' own.
    static const std::vector<std::pair<std::string_view, std::string_view>> memos{
        {"Arrays", "Memo1"}, {"Browser Flags", "Memo2"}, {"Get Cookie Function", "Memo3"},
        {"Set Cookie Function", "Memo4"}, {"Delete Cookie Function", "Memo5"},
        {"Check for Netscape", "Memo6"}, {"Check for IE", "Memo7"},
        {"Full browser check", "Memo8"}, {"Delete Cookie", "Memo9"},
        {"Get Cookie Value", "Memo10"}, {"Set Cookie Value", "Memo11"},
        {"Window.Open()", "Memo12"}, {"Document.Write()", "Memo13"}, {"Alert", "Memo14"},
        {"Confirm", "Memo15"}, {"Prompt", "Memo16"}, {"Validate Email", "Memo17"},
        {"Validate Form", "Memo18"}, {"Get Optionbox", "Memo19"}, {"Swap Images", "Memo20"},
        {"Preload Images", "Memo21"}, {"Statusbar Wiper", "Memo22"}, {"Time Today", "Memo23"},
        {"JavaScript Start", "Memo30"}, {"JavaScript End", "Memo31"},
    };
    static const std::vector<std::pair<std::string_view, std::string_view>> searches{
        {"Altavista", "Altavista2"}, {"Excite", "Excite2"}, {"Infoseek", "Infoseek2"},
        {"Lycos", "Lycos2"}, {"WebCrawler", "WebCrawler2"}, {"Yahoo!", "Yahoo2"},
    };
    // Memo names map to template keys under "js/", e.g. "Arrays" loads "js/Memo1".
    for (const auto &[node, memo] : memos)
        if (node == nodeText)
            return scriptTemplate("js/" + std::string(memo));
    // The six search-engine nodes use snippet texts instead of templates.
    for (const auto &[node, snippet] : searches)
        if (node == nodeText)
            return snippetText(snippet);
    return std::nullopt;
}

const std::vector<ScriptMenuEntry> &javaScriptMenu()
{
    // An entry carries either fixed text or, with empty text, a dialog class name. The three
    // Calling entries name the cookie call builders' classes. Submenu paths nest with '/'.
    static const std::vector<ScriptMenuEntry> menu{
        {"Arrays1", "", "Arrays", scriptTemplate("js/Memo1"), ""},
        {"InitFlags1", "Browser", "InitFlags", scriptTemplate("js/Memo32"), ""},
        {"CheckforNetscape1", "Browser", "Check for Netscape", scriptTemplate("js/Memo6"), ""},
        {"CheckforIE1", "Browser", "Check for IE", scriptTemplate("js/Memo7"), ""},
        {"Version31", "Browser/Check Version", "Version < 3", "if (Browser.version<3){ }", ""},
        {"Version41", "Browser/Check Version", "Version < 4", "if (Browser.version<4){ }", ""},
        {"Version51", "Browser/Check Version", "Version < 5", "if (Browser.version<5){ }", ""},
        {"FullBrowserCheck1", "Browser", "Full Browser Check", scriptTemplate("js/Memo8"), ""},
        {"FunctionGetCookie1", "Cookies", "Function - Get Cookie", scriptTemplate("js/Memo10"), ""},
        {"FunctionSetCookie1", "Cookies", "Function - Set Cookie", scriptTemplate("js/Memo11"), ""},
        {"FunctionDeleteCookie1", "Cookies", "Function - Delete Cookie", scriptTemplate("js/Memo9"), ""},
        {"CallingGetCookie1", "Cookies", "Calling - Get Cookie", "", "TGetCookie"},
        {"CallingSetCookie1", "Cookies", "Calling - Set Cookie", "", "TSetCookie"},
        {"CallingDeleteCookie1", "Cookies", "Calling - Delete Cookie", "", "TDeleteCookie"},
        {"WindowOpen1", "Insert", "Window.Open()...", "", "TWindowOpen"},
        {"DocumentWrite1", "Insert", "Document.Write()...", "document.write('Your text here')", ""},
        {"Alert1", "Insert/Messageboxs", "Alert", "alert(\"Message Text\")", ""},
        {"Confirm1", "Insert/Messageboxs", "Confirm", "confirm(\"Message Text\")", ""},
        {"Prompt1", "Insert/Messageboxs", "Prompt", "prompt(\"Message Text\",\"Default Entry\")", ""},
    };
    return menu;
}

const std::array<WindowFeature, 8> &windowFeatures()
{
    // Every feature after the first starts with a comma, so the checked texts can be joined as
    // they are. Toolbar, being first, has none.
    static const std::array<WindowFeature, 8> features{{
        {"CheckBox1", "Toolbar", "Edit3", "toolbar"},
        {"CheckBox2", "Menubar", "Edit4", ",menubar"},
        {"CheckBox3", "Status Bar", "Edit5", ",status"},
        {"CheckBox4", "Directories", "Edit6", ",directories"},
        {"CheckBox5", "Scrollbars", "Edit7", ",scrollbars"},
        {"CheckBox6", "Resizeable", "Edit8", ",resizable"},
        {"CheckBox7", "Location", "Edit9", ",location"},
        {"CheckBox8", "Copy History", "Edit10", ",copyhistory"},
    }};
    return features;
}
// clang-format on

std::string windowOpenCall(const WindowOpenValues &v)
{
    // The feature texts are joined as given. With only Menubar checked the list is ",menubar".
    std::string features;
    for (const std::string &f : v.featureTexts)
        features += f;
    // For url "a.html", title "W", features "toolbar,status", height "300" and width "400", this
    // gives OpenNewWindow = window.open("a.html","W","toolbar,status,height=300,width=400"). The
    // values are not escaped.
    return "OpenNewWindow = window.open(\"" + v.url + "\",\"" + v.title + "\",\"" + features +
           ",height=" + v.height + ",width=" + v.width + "\")";
}

} // namespace vq
