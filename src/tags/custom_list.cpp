#include "tags/custom_list.h"

#include "base/file_error.h"

#include <QFileInfo>
#include <QString>

#include <array>

namespace vq {

const CustomFamilyNames &customFamily(CustomFamily family)
{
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
    if (selected && *selected < list.size() && list[*selected].level > 0) {
        level = list[*selected].level;
        std::size_t parent = *selected;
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
    const std::size_t end = subtreeEnd(list, index) + 1;
    list.erase(list.begin() + std::ptrdiff_t(index), list.begin() + std::ptrdiff_t(end));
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
