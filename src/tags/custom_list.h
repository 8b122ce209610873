#pragma once
// The user's custom tag lists (HTML, XML, ASP): where each is kept, how an entry is added or
// removed, and how a list file is loaded without losing what it holds.
#include "base/tree_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace vq {

enum class CustomFamily { Html, Xml, Asp };

struct CustomFamilyNames {
    const char *file; // in the program folder
    const char *creatorClass, *creatorCaption;
    const char *newItemClass, *newItemCaption;
    const char *windowClass, *windowCaption;
};
const CustomFamilyNames &customFamily(CustomFamily family);

// Lists nest no deeper than a tree view can show and tear down.
inline constexpr int kMaxListLevel = 100;

// A typed caption as an entry: leading tabs and blanks dropped and line breaks made blanks,
// since either would change the list's shape when it is read back; nothing when no text is
// left.
std::optional<std::string> entryCaption(std::string_view typed);

// Adds `text` as the last sibling of `selected` (a top-level entry without one) and returns
// its index.
std::size_t addEntry(TreeText &list, std::optional<std::size_t> selected, std::string text);
// Removes the entry and everything below it.
void removeEntry(TreeText &list, std::size_t index);

struct CustomListLoad {
    bool found = false;  // the file exists, so the list was replaced by what it holds
    std::string message; // empty when the whole file was read
    bool whole() const { return message.empty(); }
};

// Replaces `list` by what the file holds. A file read only in part (missing, unreadable, a
// level jump, too deep) leaves what was read and says why.
CustomListLoad readCustomList(const std::string &path, TreeText &list);
// The same when the file exists; a missing file leaves `list` as it is.
CustomListLoad loadCustomList(const std::string &path, TreeText &list);

} // namespace vq
