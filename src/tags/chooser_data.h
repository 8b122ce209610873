#pragma once
// The Tag Chooser as data: its categories with their tag names, and what "&Apply" does with
// each name.
#include "base/tree_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace vq {

struct ChooserCategory {
    std::string name;
    std::vector<std::string> tags; // empty for "Custom", which shows the user's own list
};

const std::vector<ChooserCategory> &chooserCategories();
inline constexpr std::string_view kCustomCategory = "Custom";

// The file form of a category's names, one top-level node each.
std::string categoryListText(const ChooserCategory &category);

struct ChooserAction {
    enum Kind {
        Dialog,            // a member of the tag dialog family, by class name
        PageStart,         // the page start builder, modal
        PageStartModeless, // the page start builder, left open
        MenuEntry,         // a document window's menu entry, by name
        Insert,            // a fixed text
        Verbatim,          // the entry's own text
    };
    Kind kind = Verbatim;
    std::string argument;
    bool operator==(const ChooserAction &) const = default;
};

// The action of an entry: the first name of the table equal to `name`, case-sensitively, or
// Verbatim.
ChooserAction chooserAction(std::string_view name);

} // namespace vq
