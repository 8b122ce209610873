/*
 * Builds the tag chooser's data from built-in texts. Categories come from a tree text, where each
 * level-0 item starts a category and deeper items become its tags. Actions come from a
 * tab-separated table that is parsed once, on the first lookup. chooserAction returns the first
 * entry whose name matches; any other name becomes a Verbatim action carrying the name itself.
 */
#include "tags/chooser_data.h"

#include "tags/tag_trees.h"

#include <map>
#include <stdexcept>

namespace vq {

namespace {

using ActionTable = std::vector<std::pair<std::string, ChooserAction>>;

// An action word outside this table throws logic_error, which stops the whole table from loading.
ChooserAction::Kind kindNamed(const std::string &word)
{
    static const std::map<std::string, ChooserAction::Kind> kinds{
        {"dialog", ChooserAction::Dialog},
        {"page-start", ChooserAction::PageStart},
        {"page-start-modeless", ChooserAction::PageStartModeless},
        {"menu", ChooserAction::MenuEntry},
        {"insert", ChooserAction::Insert}};
    const auto it = kinds.find(word);
    if (it == kinds.end())
        throw std::logic_error("Unknown chooser action " + word);
    return it->second;
}

// Lines "name<TAB>action[<TAB>argument]"; "#" starts a comment line.
ActionTable parseActions(const std::string &text)
{
    ActionTable table;
    std::size_t pos = 0;
    // Takes one line per pass; a last line with no newline ends at the text's end.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos)
            throw std::logic_error("Broken chooser action line " + line);
        // For example, "bold\tinsert\t<b>" gives name "bold", kind "insert" and argument "<b>",
        // while "hr\tmenu" gives an empty argument.
        const std::string kind =
            line.substr(tab1 + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab1 - 1);
        const std::string argument = tab2 == std::string::npos ? "" : line.substr(tab2 + 1);
        table.push_back({line.substr(0, tab1), {kindNamed(kind), argument}});
    }
    return table;
}

} // namespace

const std::vector<ChooserCategory> &chooserCategories()
{
    static const std::vector<ChooserCategory> categories = [] {
        std::vector<ChooserCategory> out;
        for (const TreeTextItem &item : builtInTree("chooser_categories.vql")) {
            if (item.level == 0)
                out.push_back({item.text, {}});
            else
                out.back().tags.push_back(item.text);
        }
        return out;
    }();
    return categories;
}

std::string categoryListText(const ChooserCategory &category)
{
    TreeText names;
    for (const std::string &tag : category.tags)
        names.push_back({0, tag});
    return formatTreeText(names);
}

ChooserAction chooserAction(std::string_view name)
{
    // The table is parsed on the first call only; a malformed line throws from that call.
    static const ActionTable table = parseActions(builtInText("chooser_actions.txt"));
    for (const auto &[entry, action] : table)
        if (entry == name)
            return action;
    // A name found nowhere in the table is inserted as written.
    return {ChooserAction::Verbatim, std::string(name)};
}

} // namespace vq
