#pragma once
// The fixed contents of the document window's three tag trees, and what a node of each gives
// the editor when it is double-clicked or dropped.
#include "base/tree_text.h"

#include <optional>
#include <string>

namespace vq {

enum class TagTree { Html, JavaScript, VbScript };

// The tree's nodes, parsed once from the data built into the program.
const TreeText &tagTreeContents(TagTree tree);

// A script tree's categories are its top-level names; they are headings, not text to insert.
bool isScriptCategory(TagTree tree, std::string_view text);

// The text a node inserts: its own text, or nothing for a script tree's category.
std::optional<std::string> tagTreeInsertion(TagTree tree, std::string_view nodeText);

// Reads a tree built into the program (":/tags/<name>"); a missing or broken one is a fault of
// the build and throws std::logic_error.
TreeText builtInTree(const char *name);
std::string builtInText(const char *name);

} // namespace vq
