#pragma once

// Menus are kept as text tables (src/app/menus/*.menu) so the layout of the big menus
// can be read and reviewed in one place. One entry per line, depth by leading tabs:
//   Name|Caption|Shortcut|Flags
// "-" is a separator, "#" starts a comment, blank lines are ignored. Flags are
// "checkable" and "checked" (comma separated; "checked" implies "checkable").

#include <string>
#include <string_view>
#include <vector>

class QString;

namespace vq {

struct MenuItemSpec {
    std::string name, caption, shortcut;
    bool separator = false, checkable = false, checked = false;
    std::vector<MenuItemSpec> children;

    bool isSubmenu() const { return !children.empty(); }
};

// Throws std::runtime_error naming the line of a malformed entry, a jump of more than one
// level, children under a separator, or a name used twice.
std::vector<MenuItemSpec> parseMenuTable(std::string_view text);

// Reads a table from a Qt resource such as ":/menus/edit_form.menu".
std::vector<MenuItemSpec> loadMenuTable(const QString &resourcePath);

} // namespace vq
