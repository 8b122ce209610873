/*
 * Parses and writes indented text trees, held as a flat pre-order list of level and text items,
 * and edits such lists in place. parseTreeText splits lines on CR, LF or CR LF and takes each
 * line's leading tabs and blanks as its level. It stops at the first line that breaks a rule and
 * keeps the items read so far. formatTreeText writes each item back with tabs and CR LF. The
 * editing helpers treat a node's subtree as the run of following items deeper than it, so
 * inserting or erasing one contiguous range keeps the pre-order intact.
 */
#include "base/tree_text.h"

#include "base/file_error.h"

namespace vq {

namespace {

// A file starting with these bytes is refused with an error and no items.
constexpr std::string_view kBinaryStreamHeader{"\x0D\x54\x4E\x54\x0D", 5};

bool isIndent(char c) { return c == '\t' || c == ' '; }

} // namespace

TreeTextRead parseTreeText(std::string_view bytes, const TreeTextLimits &limits)
{
    TreeTextRead read;
    if (bytes.substr(0, kBinaryStreamHeader.size()) == kBinaryStreamHeader) {
        read.error = "This list is saved in a binary form that cannot be read. Save it again as "
                     "text, one entry a line.";
        return read;
    }
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(pos, end - pos);
        pos = end;
        if (pos < bytes.size())
            pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;
        if (line.empty())
            continue;
        std::size_t indent = 0;
        while (indent < line.size() && isIndent(line[indent]))
            ++indent;
        if (indent == line.size())
            break; // a line of only tabs and blanks ends the tree
        // The first item's indentation is ignored, so that item is top-level. A later item may go
        // at most one level below the item before it: after a level-1 item, a line with three tabs
        // is an error.
        const std::size_t level = read.items.empty() ? 0 : indent;
        const std::size_t allowed =
            read.items.empty() ? 0 : std::size_t(read.items.back().level) + 1;
        if (level > allowed) {
            read.error = kInvalidItemLevel;
            break;
        }
        // Checked after the step rule, so a too-deep line ends the read with the items above it
        // kept.
        if (level > std::size_t(limits.maxLevel)) {
            read.error = "The list nests deeper than " + std::to_string(limits.maxLevel) +
                         " levels; it is shown down to that level.";
            break;
        }
        read.items.push_back({int(level), std::string(line.substr(indent))});
    }
    return read;
}

std::string formatTreeText(const TreeText &tree)
{
    std::size_t size = 0;
    for (const TreeTextItem &item : tree)
        size += std::size_t(item.level) + item.text.size() + 2;
    std::string out;
    out.reserve(size);
    for (const TreeTextItem &item : tree) {
        out.append(std::size_t(item.level), '\t');
        out += item.text;
        out += "\r\n";
    }
    return out;
}

TreeTextRead readTreeTextFile(const std::string &path, const TreeTextLimits &limits)
{
    ReadOptions options;
    options.maxBytes = limits.maxBytes;
    return parseTreeText(readWholeFile(path, options), limits);
}

void writeTreeTextFile(const std::string &path, const TreeText &tree)
{
    writeFileAtomically(path, formatTreeText(tree));
}

std::size_t subtreeEnd(const TreeText &tree, std::size_t first)
{
    std::size_t last = first;
    // The descendants of `first` are exactly the following items deeper than it: levels 0,1,2,1,0
    // with first 0 give 3.
    while (last + 1 < tree.size() && tree[last + 1].level > tree[first].level)
        ++last;
    return last;
}

std::optional<std::string> entryCaption(std::string_view typed)
{
    std::string text(typed);
    for (char &c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    const std::size_t start = text.find_first_not_of("\t ");
    if (start == std::string::npos)
        return std::nullopt;
    return text.substr(start);
}

std::size_t addEntry(TreeText &list, std::optional<std::size_t> selected, std::string text)
{
    int level = 0;
    std::size_t at = list.size();
    // No selection, an out-of-range index or a top-level selection appends a top-level node at the
    // end. Otherwise the new node goes after the last descendant of the selection's parent, so it
    // becomes that parent's last child.
    if (selected && *selected < list.size() && list[*selected].level > 0) {
        level = list[*selected].level;
        std::size_t parent = *selected;
        // Walks back to the nearest earlier item shallower than `level`, which is the parent; a
        // level-0 item always lies before it.
        while (list[parent].level >= level)
            --parent;
        at = subtreeEnd(list, parent) + 1;
    }
    list.insert(list.begin() + std::ptrdiff_t(at), {level, std::move(text)});
    return at;
}

void removeEntry(TreeText &list, std::size_t index)
{
    if (index >= list.size())
        return;
    // Erases the node and its whole subtree as one range, so no deeper item is left without its
    // parent.
    const std::size_t end = subtreeEnd(list, index) + 1;
    list.erase(list.begin() + std::ptrdiff_t(index), list.begin() + std::ptrdiff_t(end));
}

std::size_t addChild(TreeText &tree, std::size_t parent, std::string text)
{
    // Inserting after the parent's last descendant keeps pre-order and makes the new node its last
    // child; `parent` must be a valid index.
    const std::size_t at = subtreeEnd(tree, parent) + 1;
    tree.insert(tree.begin() + std::ptrdiff_t(at), {tree[parent].level + 1, std::move(text)});
    return at;
}

} // namespace vq
