// The members of the tag dialog family opened from the Insert, Script and Advanced menus.
// Texts are the program's own, odd spellings included; attribute order is the template's.
#include "insert/tag_dialog_rows.h"

// Rows name only the members they set; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vq {

// The tables are laid out by hand, a row to a dialog.
// clang-format off

namespace {

// These are shared by TLink and TBaseTarget as combo suggestions.
const std::vector<std::string> kTargets{"_blank", "_self", "_parent", "_top"};
// Both TMeta combos offer the same names, for HTTP-EQUIV and for NAME alike.
const std::vector<std::string> kMetaNames{"Description", "Expires",    "Reply-to",
                                          "Keywords",    "PICS-Label", "Refresh"};

// Copies a filter constant into the std::string that fileLookup takes.
std::string str(std::string_view s) { return std::string(s); }

// One radio of the effect filter: the template memo's line (tag + CR LF), the text, the end.
ChoiceDef filter(std::string name, std::string caption, std::string tag, std::string closing,
                  OkPath path)
{
    // The template is the tag, CR LF, the Edit1 hole, then the closing tag. For example, Blur with
    // Edit1 set to "Hi" gives the SPAN tag, a line break, then "Hi</SPAN>". Only Builder choices
    // name the builder. With an empty shows list, Edit1 stays visible under every radio.
    return {std::move(name), std::move(caption), tag + "\r\n{Edit1}" + closing, path,
            path == OkPath::Builder ? "Knap_Filter" : "", {}};
}

// Rows appear in push order, and findDialog returns the first match, so a repeated class name
// would hide the later row. The designated initializers must follow DialogRow's member order.
std::vector<DialogRow> buildTable()
{
    std::vector<DialogRow> t;

    t.push_back({.className = "TLink", .caption = "Link", .strip = "Insert a Link", .menu = "HyperLink1",
        .fields = {
            combo("Url", "URL", {"Http://", "File:// ", "Ftp:// ", "Gopher:// ", "Https:// ", "News: ",
                                 "Telnet: ", "Wais:"}),
            combo("target", "Target", kTargets),
            edit("name", "Name"),
            memo("description", "Description"),
        },
        .output = R"~(<A HREF="{Url}" TARGET="{target}" NAME="{name}">{description}</A>)~",
        .builder = "Knap_Link"});

    // This is the only PicturePreview row. The hook looks up URL, Width and Height by exactly
    // these names. USEMAP always gets "#" before Map, so an empty Map still gives USEMAP="#".
    t.push_back({.className = "TPicture", .caption = "Picture", .strip = "Insert a Picture File",
        .menu = "Picture1",
        .fields = {
            fileLookup("URL", "URL", str(kFilterGif)),
            edit("ALTText", "Alt. Text"),
            edit("Map", "Use Map"),
            spin("Width", "Width"),
            spin("Height", "Height"),
            spin("Hspace", "HSpace"),
            spin("VSpace", "VSpace"),
            combo("Align", "Align", {"left", "right", "top", "middle", "bottom"}),
        },
        .output = R"~(<IMG SRC="{URL}" ALT="{ALTText}" USEMAP="#{Map}" WIDTH="{Width}" HEIGHT="{Height}" HSPACE="{Hspace}" VSPACE="{VSpace}" ALIGN="{Align}">)~",
        .builder = "Knap_Picture", .hook = DialogHook::PicturePreview});

    // The note is shown under Delay. Loop offers INFINITE, but any text typed in is inserted.
    t.push_back({.className = "TSound", .caption = "Sound", .strip = "Insert a Sound File", .menu = "Sound2",
        .fields = {
            fileLookup("Source", "Source", str(kFilterAll)),
            combo("Loop", "Loop", {"INFINITE"}),
            spin("Delay", "Delay").withNote("(Delay in seconds before the sound plays)"),
        },
        .output = R"~(<SOUND SRC="{Source}" LOOP="{Loop}" DELAY="{Delay}">)~",
        .builder = "Knap_Sound"});

    // The browse button offers only wave files, with no "All Files" entry.
    t.push_back({.className = "TBGSound", .caption = "BG Sound", .strip = "Insert a BG Sound",
        .menu = "BGSound1",
        .fields = {
            fileLookup("Source", "Source", str(kFilterWave)),
            combo("Loop", "Loop", {"INFINITE"}),
        },
        .output = R"~(<BGSOUND SRC="{Source}" LOOP="{Loop}">)~",
        .builder = "Knap_BgSound"});

    // Subject and address go into the mailto link exactly as typed, since composeTemplate inserts
    // texts unchanged.
    t.push_back({.className = "TEmail", .caption = "Email", .strip = "Insert a Email URL", .menu = "Email1",
        .fields = {
            edit("URL", "Email"),
            edit("Subject", "Subject"),
            memo("description", "Description"),
        },
        .output = R"~(<A HREF="mailto:{URL}?subject={Subject}">{description}</A>)~",
        .builder = "Knap_Email"});

    // The OK and Cancel names are swapped here: OK is Button2 and Cancel is Button1. The face
    // starts as Arial.
    t.push_back({.className = "TSkrift", .caption = "Font", .strip = "Insert a Font", .menu = "Font2",
        .fields = {
            fontCombo("ComboBox1", "Font"),
            autoCombo("Size", "Size", {"+4", "+3", "+2", "+1", "-1", "-2", "-3", "-4", "1", "2", "3",
                                       "4", "5", "6", "7"}),
            colorLookup("Edit1", "Color"),
            memo("Memo1", "Text"),
        },
        .output = R"~(<FONT FACE="{ComboBox1}" SIZE="{Size}" COLOR="{Edit1}">{Memo1}</FONT>)~",
        .builder = "Knap_Font", .okName = "Button2", .cancelName = "Button1"});

    // Size1 starts at 0 within the default 0 to 100 range.
    t.push_back({.className = "TBase", .caption = "Base Font", .strip = "Insert a base font + size",
        .menu = "BaseFont1",
        .fields = {
            spin("Size1", "Size"),
            fontCombo("Font1", "Font Face"),
        },
        .output = R"~(<BASEFONT SIZE="{Size1}" FACE="{Font1}">)~",
        .builder = "Knap_Base"});

    // Hidden offers True and False, but any typed text is inserted.
    t.push_back({.className = "TEmbed", .caption = "Embed", .strip = "Insert a Embed", .menu = "Embed1",
        .fields = {
            fileLookup("Source", "Source", str(kFilterAll)),
            spin("Width", "Width"),
            spin("Height", "Height"),
            combo("Hidden", "Hidden", {"True", "False"}),
        },
        .output = R"~(<EMBED SRC="{Source}" WIDTH="{Width}" HEIGHT="{Height}" HIDDEN="{Hidden}">)~",
        .builder = "Knap_Embed"});

    // Produces only the opening anchor, with no closing tag.
    t.push_back({.className = "TBookmark", .caption = "Bookmark", .strip = "Insert a bookmark use with links",
        .menu = "Bookmark1",
        .fields = {edit("Edit1", "Bookmark name")},
        .output = R"~(<A NAME="{Edit1}">)~",
        .builder = "Knap_Bookmark"});

    // The builder name has no Knap_ prefix. The memo text sits directly between the comment
    // markers, with no blanks added.
    t.push_back({.className = "TKommentar", .caption = "Comment", .strip = "Insert a Comment",
        .menu = "Comment2",
        .fields = {memo("Memo1")},
        .output = "<!--{Memo1}-->",
        .builder = "Comment"});

    // The template is just the viewer's hole, so the loaded file's text is what gets inserted.
    // Select file comes from the FileViewer hook. OK and Cancel are swapped as in TSkrift.
    t.push_back({.className = "Tinsert", .caption = "Insert File", .strip = "Insert a File into ypur document",
        .menu = "File2",
        .fields = {fileViewer("PlusMemo1")},
        .output = "{PlusMemo1}",
        .builder = "Knap_File", .hook = DialogHook::FileViewer, .okName = "Button2",
        .cancelName = "Button1"});

    // The fields are listed in a different order from the attributes. In the output, for example,
    // VSPACE comes before HSPACE. All six spins start at 0 with range 0 to 100.
    t.push_back({.className = "TMarquee", .caption = "Marquee", .strip = "Insert a Marquee - IE Only",
        .menu = "Marquee1",
        .fields = {
            edit("Edit1", "Scrolling Text"),
            colorLookup("color", "Color"),
            spin("Height", "Height"),
            spin("Width", "Width"),
            spin("Hspace", "HSpace"),
            spin("VSpace", "VSpace"),
            spin("Sa", "Scroll Amount"),
            spin("Sd", "Scroll Delay"),
            combo("Direction", "Direction", {"LEFT", "RIGHT"}),
            combo("Align", "Align", {"TOP", "MIDDLE", "BOTTOM"}),
            combo("Behavior", "Behavior", {"SCROLL", "SLIDE", "ALTERNATE"}),
        },
        .output = R"~(<MARQUEE BGCOLOR="{color}" WIDTH="{Width}" HEIGHT="{Height}" VSPACE="{VSpace}" HSPACE="{Hspace}" ALIGN="{Align}" DIRECTION="{Direction}" SCROLLAMOUNT="{Sa}" SCROLLDELAY="{Sd}" BEHAVIOR="{Behavior}">{Edit1}</MARQUEE>)~",
        .builder = "Knap_Marquee"});

    // LOOP and START are fixed in the template, not taken from fields.
    t.push_back({.className = "TMovie", .caption = "Movie", .strip = "Insert a Movie", .menu = "Movie1",
        .fields = {fileLookup("URL", "URL", str(kFilterAvi))},
        .output = R"~(<IMG DYNSRC="{URL}" LOOP="infinite" START="fileopen">)~",
        .builder = "Knap_Movie"});

    // Produces only the opening MAP tag.
    t.push_back({.className = "TMap", .caption = "Map", .strip = "Insert a Image Map", .menu = "ImageMap1",
        .fields = {edit("Edit1", "Map Name")},
        .output = R"~(<MAP NAME="{Edit1}">)~",
        .builder = "Knap_Map"});

    // Memo1 may hold CR LF, which then lands inside CONTENT unchanged.
    t.push_back({.className = "TMeta", .caption = "Meta", .strip = "Insert Meta Tag(s)",
        .menu = "MetaInformation1",
        .fields = {
            autoCombo("Meta1", "HTTP-EQUIV", kMetaNames),
            autoCombo("Meta2", "Name", kMetaNames),
            memo("Memo1", "Content"),
        },
        .output = R"~(<META HTTP-EQUIV="{Meta1}" NAME="{Meta2}" CONTENT="{Memo1}">)~",
        .builder = "Knap_Meta"});

    // The output is an attribute pair with no tag. For example, TITLE with Edit1 set to "x" gives
    // TITLE="x".
    t.push_back({.className = "TAttributes", .caption = "Advanced Attributes",
        .strip = "Insert a Advanced Attributes - works only with IE...", .menu = "AdvancedAttributes1",
        .fields = {
            combo("ComboBox1", "Choose a attributes", {"TITLE", "STYLE", "CLASS", "ID", "ACCESSKEY", "LANG"}),
            edit("Edit1", "Value"),
        },
        .output = R"~({ComboBox1}="{Edit1}")~",
        .builder = "Knap_Attributes"});

    // Radios 1 to 4 go through the builder button, 5 to 8 through the insertion field.
    t.push_back({.className = "TFilter", .caption = "IE Filter Effect", .strip = "Insert a IE Filter Effect",
        .menu = "IEFilterEffect1",
        .fields = {edit("Edit1", "Text")},
        .builder = "Knap_Filter",
        .choiceLabel = "Filter Type",
        .choices = {
            filter("RadioButton1", " Blur",
                   R"~(<SPAN STYLE="position:relative; width:30; height:10; filter:blur(Add=1,Direction=135,Strength=4)">)~",
                   "</SPAN>", OkPath::Builder),
            filter("RadioButton2", "  Wave",
                   R"~(<SPAN STYLE="position:relative; width:30; height:10; filter:wave(Add=0,Freq=2,LightStrength=15,Phase=3,Strength=2)">)~",
                   "</SPAN>", OkPath::Builder),
            filter("RadioButton3", " Glow",
                   R"~(<SPAN STYLE="position:relative; width:40; height:10; filter:glow(Color=#9933CC,Strength=3); margin-left:4px">)~",
                   "</SPAN>", OkPath::Builder),
            filter("RadioButton4", " Alpha",
                   R"~(<SPAN STYLE="position:relative; width:50; height:10; filter:alpha(opacity=50)">)~",
                   "</SPAN>", OkPath::Builder),
            filter("RadioButton5", "Drop Shadow",
                   R"~(<span STYLE="position:relative; width:30; height:10;filter:DropShadow(Color=Gray,OffX=2 ,OffY=2 ,Positive=1)">)~",
                   "</Span>", OkPath::Field),
            filter("RadioButton6", "FlipH",
                   R"~(<span STYLE="position:relative; width:30; height:10; filter:FlipH">)~",
                   "</Span>", OkPath::Field),
            filter("RadioButton7", "FlipV",
                   R"~(<span STYLE="position:relative; width:30; height:10; filter:FlipV">)~",
                   "</Span>", OkPath::Field),
            filter("RadioButton8", "Spooky",
                   R"~(<span STYLE="position:relative; width:50; height:10; filter:Shadow (Color=Gray, Direction=20)">)~",
                   "</Span>", OkPath::Field),
        }});

    // The Parked path composes into the dialog's own hidden memo, then clicks Knap_IFrame. Both
    // spins start at 20 and give WIDTH="20%". The suffix only shows a "%" beside the field; the
    // template adds its own.
    t.push_back({.className = "TIFrame", .caption = "IFrame", .strip = "Insert a IFrame - IE Only",
        .menu = "IFrame1",
        .fields = {
            edit("E1", "Name"),
            fileLookup("E4", "URL", str(kFilterAll)),
            spin("E2", "Width", "20").withSuffix("%"),
            spin("E3", "Height", "20").withSuffix("%"),
        },
        .output = R"~(<IFRAME NAME="{E1}" WIDTH="{E2}%" HEIGHT="{E3}%" SRC="{E4}"></IFRAME>)~",
        .path = OkPath::Parked, .builder = "Knap_IFrame"});

    // The row has no output of its own; each radio carries a template and shows only its own
    // field. With Rows checked and Edit1 set to 50, the output is `<FRAMESET
    // ROWS="50%"></FRAMESET>`. No builder is named, since every path here is Field.
    t.push_back({.className = "TFrameset", .caption = "Frameset", .strip = "Insert a Frameset",
        .menu = "Frameset1",
        .fields = {
            spin("Edit1", "Rows").withSuffix("%"),
            spin("Edit2", "Cols").withSuffix("%"),
        },
        .path = OkPath::Field,
        .choices = {
            {"RadioButton1", "Rows", R"~(<FRAMESET ROWS="{Edit1}%"></FRAMESET>)~", OkPath::Field, {}, {"Edit1"}},
            {"RadioButton2", "Cols", R"~(<FRAMESET COLS="{Edit2}%"></FRAMESET>)~", OkPath::Field, {}, {"Edit2"}},
        }});

    // This row uses the Field path, so no builder is named. Border starts at 1 and both margins at
    // 100, the top of the default range.
    t.push_back({.className = "TFrame", .caption = "Frame", .strip = "Insert a Frame", .menu = "Frame2",
        .fields = {
            edit("Edit1", "Name"),
            fileLookup("Edit2", "URL", str(kFilterAll)),
            combo("ComboBox1", "Scrolling", {"YES", "NO", "AUTO"}),
            spin("Edit3", "Border", "1"),
            spin("Edit4", "Margin Width", "100").withSuffix("%"),
            spin("Edit5", "Margin Height", "100").withSuffix("%"),
        },
        .output = R"~(<FRAME NAME="{Edit1}" SRC="{Edit2}" MARGINWIDTH="{Edit4}%" MARGINHEIGHT="{Edit5}%" FRAMEBORDER="{Edit3}" SCROLLING="{ComboBox1}">)~",
        .path = OkPath::Field});

    // The memo text goes between the tags with no line breaks added.
    t.push_back({.className = "TNOFRAMES", .caption = "No Frames", .strip = "Insert No Frames Tag",
        .menu = "NoFrames1",
        .fields = {memo("Memo1")},
        .output = "<NOFRAMES>{Memo1}</NOFRAMES>",
        .path = OkPath::Field});

    // Shares kTargets with TLink. It writes through the insertion field.
    t.push_back({.className = "TBaseTarget", .caption = "Base Target",
        .strip = "Insert a base target - use with frames", .menu = "BaseTarget1",
        .fields = {combo("target", "Base Target", kTargets)},
        .output = R"~(<BASE TARGET="{target}">)~",
        .path = OkPath::Field});

    // withMax raises these four spins from the default 100 to 10000. The AppletAdd hook appends
    // PARAM lines to Memo1.
    t.push_back({.className = "Tapplet", .caption = "Applet", .strip = "Insert a Java Applet...",
        .menu = "Applet1",
        .fields = {
            fileLookup("Url", "Applet URL", str(kFilterAll)),
            edit("Edit1", "Message to Browser that dosn't support Java"),
            memo("Memo1", "Applet Attributes"),
            spin("E2", "Width").withMax(10000),
            spin("E3", "Height").withMax(10000),
            spin("E4", "HSpace").withMax(10000),
            spin("E5", "VSpace").withMax(10000),
            combo("C", "Align", {"LEFT", "RIGHT", "TOP", "TEXTTOP", "MIDDLE", "ABSMIDDLE", "BASELINE",
                                 "BOTTOM", "ABSBOTTOM"}),
        },
        // Two blanks before VSPACE; width and height carry "%".
        .output = R"~(<APPLET CODE="{Url}" WIDTH="{E2}%" HEIGHT="{E3}%"  VSPACE="{E5}" HSPACE="{E4}" ALIGN="{C}">{Memo1}{Edit1}</APPLET>)~",
        .builder = "Knap_applet", .hook = DialogHook::AppletAdd});

    // The chosen variable name is placed inside quotes in the server expression. For example,
    // QUERY_STRING gives `<%= Request.ServerVariables("QUERY_STRING") %>`.
    t.push_back({.className = "TASP", .caption = "ASP Server Variables",
        .strip = "Insert a ASP Server Variables...", .menu = "ServerVariables1",
        .fields = {combo("ComboBox1", "ASP Server Variables",
                         {"ALL_HTTP", "AUTH_PASS", "AUTH_TYPE", "CONTENT_LENGTH", "CONTENT_TYPE",
                          "GATEWAY_INTERFACE", "PATH_INFO", "PATH_TRANSLATED", "QUERY_STRING",
                          "REMOTE_ADDR", "REMOTE_HOST", "REMOTE_IDENT", "REMOTE_USER", "REQUEST_BODY",
                          "REQUEST_METHOD", "SCRIPT_NAME", "SERVER_PORT", "SERVER_PROTOCOL",
                          "SERVER_SOFTWARE"})},
        .output = R"~(<%= Request.ServerVariables("{ComboBox1}") %>)~",
        .builder = "Knap_ASP"});

    return t;
}

} // namespace

// The table is built once, on the first call, as a function-local static. Later calls return the
// same vector, so row pointers from findDialog stay valid for the rest of the program.
const std::vector<DialogRow> &tagDialogs()
{
    static const std::vector<DialogRow> table = buildTable();
    return table;
}

// clang-format on

} // namespace vq
