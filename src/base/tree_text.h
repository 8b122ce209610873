#pragma once
// Trees of text kept in files, one node per line: a node's depth is the number of tabs (or
// blanks) before its text. The tag lists and the project list are kept this way.
//
// A tree is held flat, in pre-order, with each node's level: a node's parent is the nearest
// earlier node one level up. Reading, writing and destroying a tree therefore never recurse,
// however deep the file nests.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

struct TreeTextItem {
    int level = 0;    // 0 for a top-level node
    std::string text; // bytes as in the file, without the indentation
    bool operator==(const TreeTextItem &) const = default;
};

// Levels start at 0 and never grow by more than one from one item to the next.
using TreeText = std::vector<TreeTextItem>;

// What a read gave: the items up to the first error, and that error's message.
struct TreeTextRead {
    TreeText items;
    std::string error;
    bool complete() const { return error.empty(); }
};

inline constexpr std::string_view kInvalidItemLevel = "Invalid item level assignment";

struct TreeTextLimits {
    // Items deeper than this end the read with an error (a view cannot show any depth).
    int maxLevel = std::numeric_limits<int>::max();
    // Larger files are refused before they are read.
    std::int64_t maxBytes = 256 * 1024 * 1024;
};

// Reads the text form: lines end with CR LF, LF or CR; each leading tab or blank is one level,
// except on the first line, which is always top-level; empty lines are skipped; a line of only
// tabs and blanks ends the tree; a line more than one level deeper than the one before is an
// error ("Invalid item level assignment"). The binary node stream some lists were saved in
// is refused with a message.
TreeTextRead parseTreeText(std::string_view bytes, const TreeTextLimits &limits = {});

// The text form: one line per item, `level` tabs, the text, CR LF. Item texts hold no line
// break and start with no tab or blank (everything parseTreeText gives satisfies this).
std::string formatTreeText(const TreeText &tree);

// The file forms. Reading throws FileError for a file that cannot be read (missing, a folder,
// too large); writing replaces the file atomically and throws FileError.
TreeTextRead readTreeTextFile(const std::string &path, const TreeTextLimits &limits = {});
void writeTreeTextFile(const std::string &path, const TreeText &tree);

// The last item of `tree`'s subtree that starts at `first` (its last descendant, or `first`).
std::size_t subtreeEnd(const TreeText &tree, std::size_t first);

// Editing a tree in place.
// A typed caption as a node text: leading tabs and blanks dropped and line breaks made blanks,
// since either would change the tree's shape when it is read back; nothing when no text is
// left.
std::optional<std::string> entryCaption(std::string_view typed);
// Adds `text` as the last sibling of `selected` (a top-level node without one) and returns
// its index.
std::size_t addEntry(TreeText &tree, std::optional<std::size_t> selected, std::string text);
// Adds `text` as the last child of `parent` and returns its index.
std::size_t addChild(TreeText &tree, std::size_t parent, std::string text);
// Removes the node and everything below it.
void removeEntry(TreeText &tree, std::size_t index);

} // namespace vq
