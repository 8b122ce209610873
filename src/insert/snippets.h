#pragma once
// The fixed texts of the menu entries that insert a constant: tags, script statement templates,
// the script header and the search forms. The texts live as data files embedded in the
// program; this is the lookup by menu entry name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// The text the entry inserts (multi-line texts end with CR LF), or nothing for a name that is
// no snippet.
std::optional<std::string> snippetText(std::string_view menuName);
// Every snippet entry's name, in table order (one-liners, blocks, search forms).
const std::vector<std::string> &snippetNames();

// A fixed block kept as an embedded text file beside the snippets (its name there), as a
// memo's text: every line followed by CR LF.
std::string embeddedBlock(std::string_view fileName);

// Fills the {Key} holes of `text` in one pass; values are not scanned again, and a hole
// without a value stays as it is.
std::string fillHoles(std::string_view text,
                      const std::vector<std::pair<std::string, std::string>> &values);

} // namespace vq
