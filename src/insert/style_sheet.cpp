/*
 * Defines the style sheet builder's fields as static data and turns their texts into one STYLE
 * rule. The tab list is built once on first use. styleSheetStartTexts walks the element field and
 * every tab row to seed a text map. composeStyleSheet reads that kind of map by the field names in
 * kProperties, in that table's order, not in the order of the tabs. Every value and unit name in
 * kProperties must be present in the map it is given, or composition throws out_of_range.
 */
#include "insert/style_sheet.h"

#include <stdexcept>

namespace vq {

namespace {

// The choices offered in the value field of every size measure made by sizeMeasure.
const std::vector<std::string> kSizes{"xx-large", "x-large", "large",   "larger",  "medium",
                                      "small",    "smaller", "x-small", "xx-small"};
// The one choice list shared by every unit field, whatever measure it belongs to.
const std::vector<std::string> kUnits{"pt", "cm", "pt", "ex", "pt", "in", "mm", "pc", "px"};
// Border styles shared by the four border combos on the Margins tab.
const std::vector<std::string> kBorders{"dotted", "dashed", "solid", "double",
                                        "groove", "ridge",  "inset", "outset"};

// A unit field is an auto combo with the given name, an empty label and the kUnits choices.
FieldDef unit(std::string name) { return autoCombo(std::move(name), {}, kUnits); }

// Pairs a value field with its unit field. composeStyleSheet writes the unit's text straight after
// the value's, with no blank, so "12" and "pt" become "12pt".
StyleRow measure(FieldDef value, std::string unitName)
{
    return {std::move(value), unit(std::move(unitName))};
}

// A size measure: the value combo offers kSizes and the unit combo offers kUnits.
StyleRow sizeMeasure(std::string name, std::string label, std::string unitName)
{
    return measure(autoCombo(std::move(name), std::move(label), kSizes), std::move(unitName));
}

// A row without a unit, so styleSheetStartTexts adds only the value field's name for it.
StyleRow plain(FieldDef value) { return {std::move(value), std::nullopt}; }

// The property lines in the order they are written.
struct Property {
    // The CSS property written before the colon.
    const char *name;
    // The name of the field whose text follows the colon. It must match a field name in
    // styleSheetTabs exactly, case included, as with "Mt" beside "mb".
    const char *value;
    const char *unit; // empty: no unit
};
// clang-format off
constexpr Property kProperties[] = {
    {"font-family", "FFont", ""},      {"font-size", "Fsize", "Fsize1"},
    {"font-weight", "FWeight", ""},    {"font-style", "FStyle", ""},
    {"cursor", "Fcursor", ""},         {"color", "FColor", ""},
    {"background", "FBackcolor", ""},  {"text-transform", "TTransform", ""},
    {"text-decoration", "Tdecoration", ""}, {"text-align", "TAlign", ""},
    {"text-indent", "TIndent", "TIndent1"}, {"line-height", "TLine", "TLine1"},
    {"margin-top", "Mt", "Mt1"},       {"margin-bottom", "mb", "mb1"},
    {"margin-left", "ml", "ml1"},      {"margin-right", "mr", "mr1"},
    {"padding", "padding", "padding1"},
    {"border-top", "bt", ""},          {"border-bottom", "bb", ""},
    {"border-left", "bl", ""},         {"border-right", "br", ""},
    {"position", "PP", ""},
    {"left", "Pl", "pl1"},             {"top", "Pt", "pt1"},
    {"width", "pw", "pw1"},            {"height", "ph", "ph1"},
    // Z-Order is written as the property browsers know.
    {"z-index", "pz", ""},
    {"overflow", "Po", ""},
};
// clang-format on

const std::string &text(const FieldTexts &texts, const char *name)
{
    // A missing name throws instead of writing an empty value, so a misspelt entry in kProperties
    // fails on the first composition.
    const auto it = texts.find(std::string_view(name));
    if (it == texts.end())
        throw std::out_of_range(std::string("no style field named ") + name);
    // The reference points into the caller's map and stays valid only while that map lives.
    return it->second;
}

} // namespace

// Built once as a function-local static and shared by every caller. Its name "Element" is the key
// composeStyleSheet reads for the selector.
const FieldDef &styleElementField()
{
    static const FieldDef element =
        combo("Element", "Element / Target",
              {"A",       "A:LINK",   "A:VISITED", "ADDRESS", "B",     "BIG",  "BLOCKQUOTE", "BODY",
               "CITE",    "CODE",     "COMMENT",   "DFN",     "DIV",   "EM",   "H1",         "H2",
               "H3",      "H4",       "H5",        "H6",      "HR",    "I",    "KBD",        "LI",
               "LISTING", "MULTICOL", "OL",        "P",       "PRE",   "SAMP", "SMALL",      "SPAN",
               "STRIKE",  "STRONG",   "SUB",       "SUP",     "TABLE", "TD",   "TR",         "TT",
               "U",       "UL",       "VAR"});
    return element;
}

// Built once and shared. The order of the tabs and rows sets the dialog layout and the start
// texts, not the written order. For example, the Font tab lists FBackcolor before FColor, yet
// "color" is written before "background".
const std::vector<StyleTab> &styleSheetTabs()
{
    static const std::vector<StyleTab> tabs{
        {"Font",
         {plain(fontCombo("FFont", "Font Family")),
          plain(autoCombo("FWeight", "Font Weight", {"light", "medium", "bold"})),
          plain(autoCombo("FStyle", "Font Style",
                          {"italic", "none", "normal", "oblique", "small-caps"})),
          sizeMeasure("Fsize", "Size", "Fsize1"),
          plain(colorLookup("FBackcolor", "Background Color")),
          plain(colorLookup("FColor", "Text Color")),
          plain(combo("Fcursor", "Cursor",
                      {"auto", "crosshair", "default", "hand", "move", "e-resize", "ne-resize",
                       "nw-resize", "n-resize", "se-resize", "sw-resize", "w-resize", "text",
                       "wait"}))}},
        {"Text",
         {sizeMeasure("TIndent", "Text Indent", "TIndent1"),
          plain(combo("TAlign", "Text Align", {"left", "center", "right", "justify"})),
          plain(combo("Tdecoration", "Text Decoration", {"none", "underline", "line-through "})),
          plain(combo("TTransform", "Transform", {"capitalize", "uppercase", "lowercase", "none"})),
          sizeMeasure("TLine", "Line Height", "TLine1")}},
        {"Margins",
         {sizeMeasure("Mt", "Margin Top", "Mt1"), sizeMeasure("mb", "Margin Bottom", "mb1"),
          sizeMeasure("ml", "Margin Left", "ml1"), sizeMeasure("mr", "Margin Right", "mr1"),
          sizeMeasure("padding", "Padding", "padding1"), plain(combo("bt", "Border Top", kBorders)),
          plain(combo("bb", "Border Bottom", kBorders)),
          plain(combo("bl", "Border Left", kBorders)),
          plain(combo("br", "Border Right", kBorders))}},
        {"Position",
         {plain(combo("PP", "Position Type", {"relative", "absolute", "static"})),
          measure(edit("Pl", "Left"), "pl1"), measure(edit("Pt", "Top"), "pt1"),
          measure(edit("pw", "Width"), "pw1"), measure(edit("ph", "Height"), "ph1"),
          plain(edit("pz", "Z-Order")),
          plain(combo("Po", "Overflow", {"visible", "hidden", "scroll", "auto"}))}},
    };
    return tabs;
}

FieldTexts styleSheetStartTexts()
{
    // The element field comes first, then every value field and every unit field of each tab row.
    FieldTexts t{{styleElementField().name, styleElementField().start}};
    for (const StyleTab &tab : styleSheetTabs())
        for (const StyleRow &r : tab.rows) {
            // A unit field gets its own entry under the unit's name, such as "Fsize1" beside
            // "Fsize".
            t.emplace(r.value.name, r.value.start);
            if (r.unit)
                t.emplace(r.unit->name, r.unit->start);
        }
    return t;
}

std::string composeStyleSheet(const FieldTexts &texts)
{
    // The selector opens the rule: Element "H1" gives "<STYLE>H1 {" followed by CR LF.
    std::string out = "<STYLE>" + text(texts, "Element") + " {\r\n";
    // Fsize "12" and Fsize1 "pt" give the line "      font-size: 12pt;".
    for (const Property &p : kProperties) {
        out += "      ";
        out += p.name;
        out += ": " + text(texts, p.value);
        // An empty string literal marks an entry without a unit, so testing the first character is
        // enough.
        if (*p.unit)
            out += text(texts, p.unit);
        // Without the semicolons a browser reads the rule as one broken declaration.
        out += ";\r\n";
    }
    // The closing brace and the end tag end the block, with CR LF after them.
    out += "}  </STYLE>\r\n";
    return out;
}

} // namespace vq
