// The DHTML assistants and the cookie call builders. Texts are the program's own, odd
// spellings and trailing blanks included.
#include "scripts/assistant_rows.h"

#include "app/product.h"
#include "insert/snippets.h"
#include "scripts/script_templates.h"

// Rows name only the members they set; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vq {

namespace {

// The start text of every URL edit, which an Add that resets the field restores.
const char *const kUrlStart = "http://";

// The item group of the menu bars: a caption and an address per item.
AddGroup menuBarItems()
{
    // Each Add writes two assignments joined by CRLF, so one item fills two lines of Memo1. With
    // the default counterStart the first item is sitems[0] and sitemlinks[0]. Only Edit2 is reset,
    // so the caption stays for the next item.
    return {
        .fields = {edit("Edit1", "Item Caption"), edit("Edit2", "Item URL").withStart(kUrlStart)},
        .button = "&Add",
        .line = "sitems[{n}]=\"{Edit1}\"\r\nsitemlinks[{n}]=\"{Edit2}\"",
        .list = "Memo1",
        .resets = {"Edit2"}};
}

// The editable Memo1 sits between template memos Memo2 and Memo3 before it and Memo4 after. The
// path stays InsertionField, so these rows have no Reload button.
AssistantRow menuBar(std::string cls, std::string caption, std::string strip, std::string menu,
                     std::string note = {})
{
    return {.className = std::move(cls),
            .caption = std::move(caption),
            .strip = std::move(strip),
            .menu = std::move(menu),
            .fields = {memo("Memo1", "Editor Area")},
            .output = "{Memo2}{Memo3}{Memo1}{Memo4}",
            .templates = {"Memo2", "Memo3", "Memo4"},
            .add = menuBarItems(),
            .note = std::move(note)};
}

// Defines a script function named by `function` that opens {Edit1} with the `features` string,
// plus a link calling it labelled {Edit2}. For "fullwin" and "fullscreen,scrollbars" that gives
// window.open("{Edit1}","","fullscreen,scrollbars") and HREF="javascript:fullwin()". The holes are
// filled later by composeAssistant.
AssistantRow fullScreen(std::string cls, std::string caption, std::string strip, std::string menu,
                        std::string function, std::string features)
{
    return {.className = std::move(cls),
            .caption = std::move(caption),
            .strip = std::move(strip),
            .menu = std::move(menu),
            .fields = {edit("Edit1", "URL").withStart(kUrlStart), edit("Edit2", "Description")},
            .output = "<script>\r\n<!--\r\nfunction " + function +
                      "(){\r\nwindow.open(\"{Edit1}\",\"\",\"" + features +
                      "\")\r\n}\r\n//-->\r\n</script>\r\n<a HREF=\"javascript:" + function +
                      "()\">{Edit2}</a>\r\n"};
}

// A fixed script without fields.
AssistantRow fixedScript(std::string cls, std::string caption, std::string strip, std::string menu)
{
    // With no fields the dialog shows only the strip and buttons. OK inserts the Memo1 template
    // through the insertion field.
    return {.className = std::move(cls),
            .caption = std::move(caption),
            .strip = std::move(strip),
            .menu = std::move(menu),
            .output = "{Memo1}",
            .templates = {"Memo1"}};
}

// The tables are laid out by hand, a row to a dialog.
// clang-format off
std::vector<AssistantRow> buildDhtml()
{
    // Row order matters only for lookup, because findAssistant returns the first row whose class
    // name matches.
    std::vector<AssistantRow> t;

    t.push_back({.className = "TDHTML_Bookmark", .caption = "Bookmark",
        .strip = "Insert a Bookmark Script - Works only with IE", .menu = "Bookmark2",
        .fields = {
            edit("Edit1", "The text the user will click on to activate this script"),
            combo("Url", "Bookmark URL", urlPrefixes()),
            edit("Edit2", ""),
            edit("Edit3", "Bookmark Title"),
        },
        .output = "<script language=\"JavaScript1.2\">\r\n"
                  "<!-- This script is made with Velquint 4 Pro Edition, {HomePage}\r\n"
                  "var bookmarkurl=\"{Url}{Edit2}\"\r\n"
                  "var bookmarktitle=\"{Edit3}\"\r\n"
                  "{Memo2}\r\n\r\n"
                  "<A HREF=\"javascript:addbookmark()\">{Edit1}</A>",
        .path = Handoff::DhtmlChannel, .templates = {"Memo2"}, .urlPrefix = "Url"});

    // The hole {color} is lower-case and distinct from {Color1}. Holes match field names exactly.
    t.push_back({.className = "TDHTML_Button", .caption = "Color Button",
        .strip = "Insert a Color Button - Works only with IE", .menu = "ColorButton1",
        .fields = {
            colorLookup("color", "Button Start Color"),
            colorLookup("Color1", "OnMouseover Color"),
            colorLookup("Color2", "OnMouseout Color"),
            combo("Url", "Button URL", urlPrefixes()),
            edit("Edit2", ""),
            edit("Edit1", "Button Caption"),
        },
        .output = "<style>\r\n<!--\r\n"
                  ".initial2{font-weight:bold;background-color:{color}}\r\n"
                  "{Memo2}\r\n"
                  "<form onMouseover=\"change('{Color1}')\" onMouseout=\"change('{Color2}')\">\r\n\r\n"
                  "<input type=\"button\" value=\"{Edit1}\" class=\"initial2\" onClick=\"jumpto2('{Url}{Edit2}')\">\r\n"
                  "</form>\r\n",
        .path = Handoff::DhtmlChannel, .templates = {"Memo2"}, .urlPrefix = "Url"});

    // The spin values go into the script unquoted as JavaScript numbers, each capped at 100000.
    t.push_back({.className = "TDHTML_Marquee", .caption = "Marquee", .strip = "Insert a Marquee Script",
        .menu = "Marquee2",
        .fields = {
            edit("Contents", "Marquee's contents"),
            spin("Speed", "Marquee's scroll speed (larger is faster)", "6").withMax(100000),
            spin("Width", "Marquee's width (in pixels)", "300").withMax(100000),
            spin("Height", "Marquee's height (in pixels, only to NS)", "20").withMax(100000),
        },
        .output = "<script language=\"JavaScript1.2\">\r\n<!--\r\n"
                  "var marqueewidth={Width}\r\n"
                  "var marqueeheight={Height}\r\n"
                  "var speed={Speed}\r\n"
                  "var marqueecontents='<font face=\"verdana\"><b>{Contents}</b></font>'\r\n"
                  "{Memo2}",
        .path = Handoff::DhtmlChannel, .templates = {"Memo2"}});

    // The line has no {n}, so the counter still advances but never shows in Memo3. Both edits are
    // reset after each Add.
    t.push_back({.className = "TDHTML_Menu", .caption = "Menu Builder", .strip = "Insert a Menu Script",
        .menu = "MenuBuilder1",
        .fields = {
            fileLookup("Image", "Image", "GIF Files|*.gif|JPEG Files|*.jpeg"),
            memo("Memo3", "Items"),
        },
        .output = "{Memo2}\r\n"
                  "<p><img src=\"{Image}\" border=\"0\"></a></p>\r\n"
                  "<div id=\"Menu01\">\r\n"
                  "<table border=\"0\" bgcolor=\"White\"><tr><td><font face=\"Verdana\" size=\"2\">\r\n"
                  "{Memo3}\r\n"
                  "</tr></table></div></font>",
        .path = Handoff::DhtmlChannel, .templates = {"Memo2"},
        .add = AddGroup{.fields = {edit("Edit1", "URL").withStart(kUrlStart), edit("Edit2", "Description")},
                        .button = "Add Item", .line = "<A HREF=\"{Edit1}\">{Edit2}</A><br>", .list = "Memo3",
                        .resets = {"Edit1", "Edit2"}}});

    // Only Edit1 is reset, so the description carries over to the next selection[{n}] line. Memo2
    // frames the output before and Memo4 after.
    t.push_back({.className = "TDHTML_DropdownMenu", .caption = "Faded DropDown Menu",
        .strip = "Insert a Faded DropDown Menu", .menu = "FadedDropDownMenu1",
        .fields = {edit("Edit3", "Text"), memo("Memo3", "Items")},
        .output = "{Memo2}\r\n"
                  "<p>{Edit3}</a></b></font> </span></span></layer> </ilayer> <script language=\"JavaScript1.2\">\r\n"
                  "var enableeffect=true\r\n"
                  "var selection=new Array()\r\n"
                  "{Memo3}\r\n"
                  "{Memo4}",
        .path = Handoff::DhtmlChannel, .templates = {"Memo2", "Memo4"},
        .add = AddGroup{.fields = {edit("Edit1", "URL").withStart(kUrlStart), edit("Edit2", "Description")},
                        .button = "Add Item", .line = "selection[{n}]='<A HREF=\"{Edit1}\">{Edit2}</A><br>'",
                        .list = "Memo3", .resets = {"Edit1"}}});

    // Edit3 lands inside single quotes of the showtip2 call, and Edit2 becomes the link text.
    t.push_back({.className = "TDHTML_Tooltip", .caption = "Tool Tip", .strip = "Insert a Tool Tip Script",
        .menu = "ToolTip1",
        .fields = {edit("Edit1", "URL").withStart(kUrlStart), edit("Edit2", "Description"),
                   edit("Edit3", "Tool Tip")},
        .output = "{Memo2}\r\n"
                  "<A HREF=\"{Edit1}\" onMouseover=\"showtip2(this,event,'{Edit3}')\" onMouseout=\"hidetip2()\">{Edit2}</A>\r\n",
        .path = Handoff::DhtmlChannel, .templates = {"Memo2"}});

    // The three menu-bar rows share one layout and group, differing only in names, strip and the
    // optional note.
    t.push_back(menuBar("TSlidebar", "Slide-In Menu Bar ",
                        "Insert a left Slide-In Menu Bar - Works with IE and Netscape", "SlideInMenuBar1"));
    t.push_back(menuBar("TDragbar", "Drag-In Menu Bar",
                        "Insert a left Drag-In Menu Bar - Works with IE and Netscape", "DragInMenuBar1"));
    // The note is shown word-wrapped under the fields.
    t.push_back(menuBar("TKeyboardBar", "Keybord-In Menu Bar...",
                        "Insert a left Menu Bar controlled by the keyboard (x,z) - Works with IE and Netscape",
                        "KeybordInMenuBar1", "(Press \"x\" to expand the menu, \"z\" to contract it)"));

    // No template memos here; Edit1 starts with a default message and is placed inside the
    // alert('...') call.
    t.push_back({.className = "TNoClick", .caption = "No right mouse click",
        .strip = "Disable the right mouse click  - Works only with IE", .menu = "NoRightClick1",
        .fields = {edit("Edit1", "Message when the user try using the right mouse click function")
                       .withStart("The right mouse button has been disabled")},
        .output = "<script language=\"JavaScript1.2\">\r\n"
                  "if (document.all)\r\n"
                  "document.body.onmousedown=new Function(\"if (event.button==2)alert('{Edit1}')\")\r\n"
                  "</script>"});

    // The output follows the Memo1 template text, then ends with a closing brace and a script end
    // tag after the document.write line.
    t.push_back({.className = "TPrintButton", .caption = "Print Button",
        .strip = "Insert a Print Button  - Works with IE and Netscape", .menu = "PrintButton1",
        .fields = {edit("Edit1", "Caption for the Print Button").withStart("Print This Page")},
        .output = "{Memo1}"
                  "    document.write('<form><input type=button value=\"{Edit1}\" name=\"Print\" onClick=\"printit()\"></form>'); \r\n"
                  "}\r\n</Script>\r\n",
        .templates = {"Memo1"}});

    // The file lookup offers GIF files or all files, and the chosen path fills the SRC attribute.
    t.push_back({.className = "TPopUpImage", .caption = "Pop-up Image",
        .strip = "Insert a Pop-up Image  - Works only with IE", .menu = "PopupImage1",
        .fields = {fileLookup("Edit1", "Image URL", "GIF Files|*.gif|All Files|*.*")},
        .output = "{Memo1}<IMG SRC=\"{Edit1}\" class=\"popshadow\">",
        .templates = {"Memo1"}});

    // {head} names neither a field nor a template, so it stays in the output as written.
    t.push_back({.className = "TTextType", .caption = "Typing Text ", .strip = "Insert a Typing Text  - Works only IE",
        .menu = "TextType1",
        .fields = {edit("Edit1", "Text")},
        .output = "<span id=\"typing\" style=\"visiblity:hidden;height:2\" style=\"&amp;{head};\">{Edit1}</span>{Memo1}",
        .templates = {"Memo1"}});

    // Each Add writes one news[{n}] entry from the caption and address, and only the address is
    // reset.
    t.push_back({.className = "TFadeTape", .caption = "Fading Ticker Tape ",
        .strip = "Insert a Fading Ticker Tape  - Works only with IE", .menu = "FadingTickerTape1",
        .fields = {memo("Memo1", "Editor Area")},
        .output = "{Memo2}{Memo1}{Memo3}",
        .templates = {"Memo2", "Memo3"},
        .add = AddGroup{.fields = {edit("Edit1", "Item Caption"), edit("Edit2", "Item URL").withStart(kUrlStart)},
                        .button = "&Add", .line = "news[{n}]=\"<A HREF={Edit2}>{Edit1}</A>\"", .list = "Memo1",
                        .resets = {"Edit2"}}});

    // fullScreen takes no note, so the note is set on the row just pushed.
    t.push_back(fullScreen("TFullScreen", "Full Screen Window Opener",
                           "Full Screen Window Opener - Works only with IE", "FullScreenWindowOpener1",
                           "fullwin", "fullscreen,scrollbars"));
    t.back().note = "Remember to press Alt-F4 to close it after its open.";
    t.push_back(fullScreen("TFullWindowChannel", "Channel Mode Window Opener",
                           "Full Screen Window Opener in Channel Mode - Works only with IE", "FullChannelOpener1",
                           "channel", "channelmode,scrollbars"));

    // Here Memo2 is a visible field while Memo1 and Memo3 are templates. A memo name matters only
    // for which hole it fills.
    t.push_back({.className = "TDHTML_BlinkTable", .caption = "Blink Table", .strip = "Insert a Blinking Table",
        .menu = "BlinkingTable1",
        .fields = {memo("Memo2", "Blink Table Text")},
        .output = "{Memo1}{Memo2}{Memo3}",
        .templates = {"Memo1", "Memo3"}});

    // findAssistant compares class names exactly, case included.
    t.push_back(fixedScript("TDHTM_Calculator", "Calculator", "Insert a Calculator", "Calculator1"));
    t.push_back(fixedScript("Tdhtml_clock", "Clock 1", "Insert a Clock", "Clock11"));
    t.push_back(fixedScript("Tdhtml_clock1", "Clock 2", "Insert a Clock", "Clock21"));

    // An unlabelled memo, which addField lays across the whole form row. It starts with two lines
    // of text.
    t.push_back({.className = "Tdhtml_credit", .caption = "Credit", .strip = "Insert a Credit Script",
        .menu = "Credit1",
        .fields = {memo("Memo1").withStart(
            "Place text descriptions of any sort and it will scroll up the page until its done.\r\n"
            "You can even make Links. Or use images.")},
        .output = "{Memo2}{Memo1}",
        .templates = {"Memo2"}});

    // counterStart 0 makes the first Add write mainmenuitem1. The doubled backslashes put \'
    // around {E3} inside the JavaScript string literal.
    t.push_back({.className = "TPopupMenuCreator", .caption = "Pop-up Menu Creator",
        .strip = "Insert a Pop-up Menu. To activate it hold the left mouse button down  - Works only with IE",
        .menu = "PopupMenuCreator1",
        .fields = {memo("Memo1", "Editor Area")},
        .output = "{Memo2}{Memo1}{Memo3}",
        .templates = {"Memo2", "Memo3"},
        .add = AddGroup{.fields = {edit("E1", "Description"), edit("E3", "URL").withStart(kUrlStart)},
                        .button = "&Add",
                        .line = "document.writeln('<Div id=\"mainmenuitem{n}\" class=\"menuItem\" "
                                "onmouseout=\"udspl(this.id)\" onmouseover=\"cdspl(this.id,false)\" "
                                "onclick=\"gomenu(\\'{E3}\\')\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;{E1}</Div>')",
                        .list = "Memo1", .counterStart = 0, .resets = {"E1", "E3"}}});
    return t;
}

std::vector<AssistantRow> buildCookieCalls()
{
    // The call builders have no menu entry and send their text to the script editor's caret
    // through onScript.
    std::vector<AssistantRow> t;
    t.push_back({.className = "TGetCookie", .caption = "Calling - Get Cookie",
        .strip = "Insert Get Cookie Function",
        .fields = {edit("Edit1", "Name of Cookie")},
        .output = "var newCookie = GetCookie(\"{Edit1}\");", .path = Handoff::ScriptEditor});
    // The Days spin, capped at 10000, is converted to milliseconds by the inserted script itself.
    t.push_back({.className = "TSetCookie", .caption = "Set Cookie", .strip = "Insert a Set Cookie Function",
        .fields = {edit("Edit1", "Cookie Name"), edit("Edit2", "Cookie Value"),
                   spin("Days", "Cookie Days").withMax(10000)},
        .output = "var expDate = new Date()\r\n"
                  "expDate.setTime(expDate.getTime() + ({Days}*24*60*60*1000))\r\n"
                  "SetCookie (\"{Edit1}\",\"{Edit2}\",expDate)",
        .path = Handoff::ScriptEditor});
    t.push_back({.className = "TDeleteCookie", .caption = "Calling - Delete Cookie", .strip = "Delete a Cookie...",
        .fields = {edit("Edit1", "Name of Cookie")},
        .output = "DeleteCookie(\"{Edit1}\");", .path = Handoff::ScriptEditor});
    return t;
}
// clang-format on

} // namespace

const std::vector<std::string> &urlPrefixes()
{
    // The first item is the one showEvent selects. The items are used as written, including their
    // case and trailing blanks.
    static const std::vector<std::string> items{"Http://",   "File:// ", "Ftp:// ",  "Gopher:// ",
                                                "Https:// ", "News: ",   "Telnet: ", "Wais:"};
    return items;
}

const std::vector<AssistantRow> &dhtmlAssistants()
{
    // Built on the first call and kept for the program's life, so references handed out, such as a
    // dialog's row_, stay valid.
    static const std::vector<AssistantRow> t = buildDhtml();
    return t;
}

const std::vector<AssistantRow> &cookieCallBuilders()
{
    static const std::vector<AssistantRow> t = buildCookieCalls();
    return t;
}

const AssistantRow *findAssistant(std::string_view className)
{
    // The DHTML table is searched before the cookie call builders, and the first row with an equal
    // class name is returned.
    for (const auto *table : {&dhtmlAssistants(), &cookieCallBuilders()})
        for (const AssistantRow &row : *table)
            if (row.className == className)
                return &row;
    return nullptr;
}

std::string composeAssistant(const AssistantRow &row, const FieldTexts &fieldTexts)
{
    // The field texts come first, then one value per template memo, loaded under "dhtml/" plus
    // class and memo, e.g. "dhtml/TDHTML_Bookmark.Memo2", then HomePage.
    std::vector<std::pair<std::string, std::string>> values(fieldTexts.begin(), fieldTexts.end());
    for (const std::string &memo : row.templates)
        values.emplace_back(memo, scriptTemplate("dhtml/" + row.className + "." + memo));
    values.emplace_back("HomePage", product::homePage().toStdString());
    return fillHoles(row.output, values);
}

std::string addGroupLine(const AddGroup &group, const FieldTexts &fieldTexts, int n)
{
    std::vector<std::pair<std::string, std::string>> values(fieldTexts.begin(), fieldTexts.end());
    // {n} is the counter in decimal, e.g. 3 becomes "3".
    values.emplace_back("n", std::to_string(n));
    return fillHoles(group.line, values);
}

} // namespace vq
