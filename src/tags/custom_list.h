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
