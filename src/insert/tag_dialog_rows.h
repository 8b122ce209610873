#pragma once
// The tag dialog family as data: one row per dialog (fields, output template, the way its OK
// reaches the document) and the composer that turns field texts into the inserted text.
// Knows no screen; the generic dialog (tag_dialog.h) renders any row.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

enum class FieldKind {
    Edit,        // one line
    Memo,        // several lines, CR LF inside
    Combo,       // editable; the items are only suggestions
    AutoCombo,   // a combo that remembers what was typed, for the session
    FontCombo,   // the installed font names
    SpinEdit,    // number with up/down buttons, pulled into its range on leaving
    FileLookup,  // edit with a browse button
    ColorLookup, // edit with a colour button, gives "#RRGGBB"
    FileViewer,  // read-only editor showing a loaded file
};

struct FieldDef {
    std::string name; // the component name, also the {hole} in templates
    FieldKind kind = FieldKind::Edit;
    std::string label; // empty: no label
    std::string start;
    std::vector<std::string> items;
    int min = 0, max = 100; // SpinEdit range
    std::string filter;     // FileLookup: "Description|pattern|..."
    std::string suffix;     // shown right of the field ("%")
    std::string note;       // shown under the field

    FieldDef withStart(std::string s) &&
    {
        start = std::move(s);
        return std::move(*this);
    }
    FieldDef withSuffix(std::string s) &&
    {
        suffix = std::move(s);
        return std::move(*this);
    }
    FieldDef withNote(std::string s) &&
    {
        note = std::move(s);
        return std::move(*this);
    }
    FieldDef withMax(int m) &&
    {
        max = m;
        return std::move(*this);
    }
};

// How OK hands the text to the document.
enum class OkPath {
    Builder, // clicks a builder button of the main window, which reads the fields itself
    Field,   // composes and writes the main window's insertion field
    Parked,  // composes into a hidden memo of its own, then clicks a builder that inserts it
};

// A radio button that picks the template (frameset, effect filter).
struct ChoiceDef {
    std::string name, caption;
    std::string output;
    OkPath path = OkPath::Field;
    std::string builder;
    std::vector<std::string> shows; // fields visible only while this choice is checked
};

// Behaviour beyond fields and template.
enum class DialogHook { None, PicturePreview, AppletAdd, NewOption, FileViewer };

struct DialogRow {
    std::string className;
    std::string caption;
    std::string strip;
    std::string menu; // the document window's menu entry that opens it
    std::vector<FieldDef> fields;
    std::string output; // template with {Field} holes; empty when choices carry it
    OkPath path = OkPath::Builder;
    std::string builder;            // builder button name (paths Builder and Parked)
    std::string choiceLabel;        // caption of the radio group
    std::vector<ChoiceDef> choices; // the first is checked at start
    DialogHook hook = DialogHook::None;
    std::string okName = "Button1";
    std::string cancelName = "Button2";

    const FieldDef *field(std::string_view name) const;
};

// Field builders for the tables.
FieldDef edit(std::string name, std::string label);
FieldDef memo(std::string name, std::string label = {});
FieldDef combo(std::string name, std::string label, std::vector<std::string> items);
FieldDef autoCombo(std::string name, std::string label, std::vector<std::string> items);
FieldDef fontCombo(std::string name, std::string label);
FieldDef spin(std::string name, std::string label, std::string start = "0");
FieldDef fileLookup(std::string name, std::string label, std::string filter);
FieldDef colorLookup(std::string name, std::string label);
FieldDef fileViewer(std::string name);

// File filters of the family's browse buttons.
inline constexpr std::string_view kFilterGif = "Gif Files|*.gif|All Files|*.*";
inline constexpr std::string_view kFilterAll = "All Files|*.*";
inline constexpr std::string_view kFilterWave = "Wave Files|*.wav";
inline constexpr std::string_view kFilterAvi = "AVI Files|*.avi";
inline constexpr std::string_view kFilterHtml = "HTML Files|*.htm;*.html|All Files|*.*";

const std::vector<DialogRow> &tagDialogs();  // the Insert, Script, Advanced members
const std::vector<DialogRow> &formDialogs(); // Insert > Forms
// Searches both tables; nullptr when unknown.
const DialogRow *findDialog(std::string_view className);

using FieldTexts = std::map<std::string, std::string, std::less<>>;

// Fills every {Name} hole with texts[Name], unchanged. Throws std::out_of_range for a hole
// without a text, so a misspelt template fails loudly instead of inserting a gap.
std::string composeTemplate(std::string_view tmpl, const FieldTexts &texts);
// The text a dialog inserts: its template, or the template of choice `choice`.
std::string composeDialog(const DialogRow &row, const FieldTexts &texts, int choice = 0);
// Every field's start text, as a freshly opened dialog shows it.
FieldTexts startTexts(const DialogRow &row);
// The names of the {holes} of a template, in order.
std::vector<std::string> templateHoles(std::string_view tmpl);

// Appends a line to a memo's text the way a memo's line list does: after a break, ending
// with CR LF.
std::string appendLine(std::string memoText, std::string_view line);

} // namespace vq
