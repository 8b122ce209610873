/*
 * Holds the fixed sample tables as function-local statics. Each table is built on its first call
 * and returned by reference, so every caller shares the same vector. A Sample maps a display name
 * to a file name without extension. The VBScript samples exist only as names, and vbScriptSample
 * turns a name's position into a template memo. The online scripts pair a menu entry's name with a
 * template that scriptTemplate loads when the table is first built.
 */
#include "scripts/script_samples.h"

namespace vq {

// clang-format off
const std::vector<Sample> &javaScriptSamples()
{
    // SampleDialog adds these names to its combo box in this order, so the order here is the order
    // the window lists them.
    static const std::vector<Sample> samples{
        {"Agecount", "agecount"}, {"Browser Detect", "browserdetect"},
        {"Fade Color", "fadecolor"}, {"Navigator Day", "navigatorday"},
        {"Your Self", "yourself"}, {"Plugin", "plugin"}, {"Search", "search"},
        {"Status", "status"}, {"View Source", "source"}, {"Casette", "casette"},
        {"T2000", "t2000"}, {"Day Of Birth", "dayofbirth"}, {"Past Text", "pasttext"},
        {"Quiz", "quiz"}, {"Animated Line", "ani_st_text"}, {"Animated Text", "ani_text"},
        {"Color Change", "color_change"}, {"Color Selection", "color_selection"},
        {"Background Color", "background_color"}, {"Bounded Text", "bounded_text"},
        {"Browser Exit", "browser_exit"}, {"Calculator", "calculator"},
        {"Cool Text", "cool_text"}, {"Current Date", "current_date"},
        {"Days Left", "days_left"}, {"Information", "information"},
        {"Printing Text", "printing_text"}, {"Site Navigator", "site_navigator"},
        {"Smart Button", "smart_button"}, {"Stering Scroll", "stering_scroll"},
        {"Message box", "message_box"}, {"Box show", "box_show"},
        {"Text window", "text_window"}, {"Database", "database"},
        {"Simple colors", "simple_colors"}, {"Advanced colors", "advanced_colors"},
        {"Blink", "blink"}, {"Color box", "color_box"}, {"Color cube", "color_cube"},
        {"Sunset", "sunset"}, {"Random Color", "Random Color"}, {"Pick a color", "pick_color"},
        {"Bounce", "bounce"}, {"Faded Text", "faded_text"}, {"Rotate", "rotate"},
        {"Scroll Text", "scroll_text"}, {"Statusbar - Point", "point"},
        {"Statusbar - Mouse Over", "mouseover"}, {"Statusbar - Flash", "flash"},
        {"Statusbar - Scroller", "scoller"},
    };
    return samples;
}

const std::vector<Sample> &dhtmlSamples()
{
    static const std::vector<Sample> samples{
        {"Blink Button", "blink_button"}, {"Blink Table", "blink_table"},
        {"Bookmark", "bookmark"}, {"Calculator", "calculator"}, {"Clock 1", "clock01"},
        {"Clock 2", "clock02"}, {"Credit 1", "credit01"}, {"Credit 2", "credit02"},
        {"Credit 3", "credit03"}, {"Glow Text", "glow_text"}, {"Link", "link"},
        {"Menu", "menu"}, {"Navigation 1", "navigation01"}, {"Navigation 2", "navigation02"},
        {"Page Enter 1", "page_enter01"}, {"Page Enter 2", "page_enter02"},
        {"Page Enter 3", "page_enter03"}, {"Page Enter 4", "page_enter04"},
        {"Print", "print"}, {"Up Down Text", "up_down_text"}, {"Update Scroll", "scroll"},
        {"Zoom 1", "zoom01"}, {"Zoom 2", "zoom02"},
    };
    return samples;
}

const std::vector<std::string> &vbScriptSampleNames()
{
    // Twenty-seven names. A name's position decides which memo it loads, so inserting or
    // reordering entries changes the template each name gets.
    static const std::vector<std::string> names{
        "Alert", "Audio greetings", "Browser detect", "Changing back- and foreground",
        "Combo links 1", "Combo links 2", "Counting to new year", "Creadit card validation",
        "Document footer", "Email with validation", "Fade text1", "Fade text2", "Fade1",
        "Letter animation", "Link description - alert", "Link description in listbox",
        "Link description on label", "Listbox links 2", "Mouselink - statusbar", "New window",
        "Quiz", "Random MIDI player", "Revel transition", "Simple alert  - 3 buttons",
        "Simple alert on onload", "Timed-based greetings", "2D letter animation",
    };
    return names;
}

const std::vector<FixedScript> &onlineScripts()
{
    // Each scriptTemplate call runs only once, during the first call. If one throws, the static
    // stays unbuilt and the next call tries again.
    static const std::vector<FixedScript> scripts{
        {"Dots1", scriptTemplate("dhtml/Dots")},
        {"Maze1", scriptTemplate("dhtml/Maze")},
        {"LightsOut1", scriptTemplate("dhtml/Lightsout")},
        {"WYSIWYGEditor1", scriptTemplate("dhtml/OnlineEditor")},
        {"TableEditor1", scriptTemplate("dhtml/OnlineTable")},
    };
    return scripts;
}
// clang-format on

std::optional<std::string> sampleFile(const std::vector<Sample> &samples, std::string_view name)
{
    // A linear, exact match: case and spacing must agree, and a duplicate name resolves to the
    // first entry.
    for (const Sample &s : samples)
        if (s.name == name)
            return s.file;
    return std::nullopt;
}

std::optional<std::string> vbScriptSample(std::string_view name)
{
    const std::vector<std::string> &names = vbScriptSampleNames();
    // Position i loads memo i + 1. For example, "Alert" at 0 gives "vb/Memo1" and "Quiz" at 20
    // gives "vb/Memo21". Index 26 also gives Memo21, so no name loads Memo27.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            // The last sample's memo holds the quiz's text.
            return scriptTemplate("vb/Memo" + std::to_string(i == 26 ? 21 : i + 1));
    // An unknown name gives nothing and loads no template.
    return std::nullopt;
}

} // namespace vq
