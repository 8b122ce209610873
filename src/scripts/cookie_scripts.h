#pragma once
// The document window's Cookies menu: each entry inserts a fixed cookie script, the three
// cookie functions into the window's own editor, the page features through the insertion
// field.
#include <string>
#include <vector>

namespace vq {

struct CookieEntry {
    std::string menu; // the menu entry (and speed bar item) name
    std::string text; // the script, ending with a line break
    bool ownEditor;   // into the window's editor rather than through the insertion field
};
const std::vector<CookieEntry> &cookieEntries();

} // namespace vq
