/*
 * Maps each custom family to its file and window names, and loads a list file through the shared
 * tree-text reader. A thrown FileError becomes the load's message, so callers always get what was
 * read plus why reading stopped.
 */
#include "tags/custom_list.h"

#include "base/file_error.h"

#include <QFileInfo>
#include <QString>

#include <array>

namespace vq {

const CustomFamilyNames &customFamily(CustomFamily family)
{
    // Indexed by the CustomFamily value, so the rows follow the enum order Html, Xml, Asp.
    static const std::array<CustomFamilyNames, 3> names{{
        {"customtags.vql", "TTagCreator", "Tag Creator", "TNewItems", "New Item", "TCustomTags",
         "Custom Tags"},
        {"customtags_xml.vql", "Txmltagcreator", "XML Tag Creator", "Txmlnewitem", "New XML Item",
         "Txmlcustomtags", "XML Custom Tags"},
        {"customtags_asp.vql", "Tasptagcreator", "ASP Tag Creator", "Taspnewitem", "ASP New Item",
         "Taspcustomtags", "ASP Custom Tags"},
    }};
    return names[std::size_t(family)];
}

CustomListLoad loadCustomList(const std::string &path, TreeText &list)
{
    if (!QFileInfo::exists(QString::fromStdString(path)))
        return {};
    return readCustomList(path, list);
}

CustomListLoad readCustomList(const std::string &path, TreeText &list)
{
    CustomListLoad load;
    load.found = true;
    // Cleared first, so a FileError thrown before anything is read leaves an empty list rather
    // than the old one.
    list.clear();
    try {
        TreeTextLimits limits;
        limits.maxLevel = kMaxListLevel;
        limits.maxBytes = 64 * 1024 * 1024;
        TreeTextRead read = readTreeTextFile(path, limits);
        list = std::move(read.items);
        load.message = std::move(read.error);
    } catch (const FileError &e) {
        load.message = e.what();
    }
    return load;
}

} // namespace vq
