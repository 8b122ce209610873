#pragma once
// The script assistants as data: the DHTML assistants of the DHTML menu and the cookie call
// builders of the JavaScript editor. Each row lists its fields (the tag dialog family's field
// kinds), its template with {Field} holes, its hidden template memos and where OK sends the
// text. Holes without a value stay as they are, so script braces need no escaping.
#include "insert/tag_dialog_rows.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

enum class Handoff {
    DhtmlChannel,   // the main window's DHTML channel, after "Reload your script"
    InsertionField, // the main window's insertion field
    ScriptEditor,   // the JavaScript editor's caret
};

// An item group whose "Add" appends a numbered line to a list memo.
struct AddGroup {
    std::vector<FieldDef> fields;
    std::string button;              // "&Add", "Add Item"
    std::string line;                // holes: the group's fields and {n}
    std::string list;                // the memo field that collects the lines
    int counterStart = -1;           // the counter before the first Add
    std::vector<std::string> resets; // fields back to their start text after Add
};

struct AssistantRow {
    std::string className, caption, strip;
    std::string menu; // the document window's menu entry; empty for the call builders
    std::vector<FieldDef> fields;
    std::string output;
    Handoff path = Handoff::InsertionField;
    std::vector<std::string> templates; // hidden template memos, named as their holes
    std::optional<AddGroup> add;
    std::string urlPrefix; // the URL-prefix combo, whose first item is selected when shown
    std::string note;

    bool reloads() const { return path == Handoff::DhtmlChannel; }
};

const std::vector<AssistantRow> &dhtmlAssistants();
const std::vector<AssistantRow> &cookieCallBuilders();
// Searches both tables; nullptr when unknown.
const AssistantRow *findAssistant(std::string_view className);

// The URL-prefix items; all but the first and the last end in a blank.
const std::vector<std::string> &urlPrefixes();

// The inserted text: the template with the field texts, the template memos and the product's
// home page ({HomePage}) filled in.
std::string composeAssistant(const AssistantRow &row, const FieldTexts &fieldTexts);
// The line one Add appends, numbered `n`.
std::string addGroupLine(const AddGroup &group, const FieldTexts &fieldTexts, int n);

} // namespace vq
