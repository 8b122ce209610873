#pragma once
// The style sheet builder as data: the element field, the four tabs of property fields (a
// measure is a value field and a unit field) and the STYLE block composed from their texts.
#include "insert/tag_dialog_rows.h"

#include <optional>
#include <string>
#include <vector>

namespace vq {

struct StyleRow {
    FieldDef value;
    std::optional<FieldDef> unit; // a measure: the value's text, then the unit's
};

struct StyleTab {
    std::string caption;
    std::vector<StyleRow> rows;
};

const FieldDef &styleElementField(); // "Element", above the tabs
const std::vector<StyleTab> &styleSheetTabs();

// Every field's start text, as a freshly opened dialog shows it.
FieldTexts styleSheetStartTexts();

// "<STYLE>{Element} {", one line per property (six blanks, name, value, ";"), "}  </STYLE>";
// every line ends with CR LF and every property is written, also an empty one.
std::string composeStyleSheet(const FieldTexts &texts);

} // namespace vq
