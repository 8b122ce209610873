/*
 * Parses a menu table into a tree of MenuItemSpec entries: each line is one entry, its depth is
 * the count of leading tabs, and its fields are separated by '|'. loadMenuTable reads the table
 * from a Qt resource and hands its bytes to parseMenuTable. Every format error throws
 * std::runtime_error carrying the line number, and no partial tree is returned.
 */
#include "app/menu_table.h"

#include <QFile>
#include <QString>

#include <set>
#include <stdexcept>

// Resources of a static library are only linked when something refers to them.
static void initMenuResources() { Q_INIT_RESOURCE(menus); }

namespace vq {

namespace {

[[noreturn]] void fail(int line, const std::string &why)
{
    throw std::runtime_error("menu table line " + std::to_string(line) + ": " + why);
}

std::string_view trimmed(std::string_view s)
{
    // Spaces and tabs are removed from both ends, and a trailing '\r' as well.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// n separators give n+1 parts, and empty parts are kept: "a||b" yields "a", "", "b".
std::vector<std::string_view> split(std::string_view s, char sep)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        s.remove_prefix(at + 1);
    }
}

bool isIdentifier(std::string_view s)
{
    // ASCII letters, digits and '_' only, with no leading digit.
    if (s.empty() || (s.front() >= '0' && s.front() <= '9'))
        return false;
    for (char c : s) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

MenuItemSpec parseEntry(std::string_view body, int line)
{
    MenuItemSpec item;
    // A separator has no name, so it takes no part in the duplicate-name check.
    if (body == "-") {
        item.separator = true;
        return item;
    }
    const auto fields = split(body, '|');
    // "Open|Open..." is the shortest valid entry; a fifth field fails.
    if (fields.size() < 2 || fields.size() > 4)
        fail(line, "expected Name|Caption|Shortcut|Flags");
    if (!isIdentifier(fields[0]))
        fail(line, "bad name \"" + std::string(fields[0]) + "\"");
    item.name = fields[0];
    item.caption = fields[1]; // kept verbatim: some captions carry significant blanks
    if (fields.size() > 2)
        item.shortcut = trimmed(fields[2]);
    if (fields.size() > 3) {
        // The flags form a comma list in which empty items are skipped, and "checked" implies
        // "checkable".
        for (auto flag : split(fields[3], ',')) {
            flag = trimmed(flag);
            if (flag.empty())
                continue;
            if (flag == "checkable")
                item.checkable = true;
            else if (flag == "checked")
                item.checkable = item.checked = true;
            else
                fail(line, "unknown flag \"" + std::string(flag) + "\"");
        }
    }
    return item;
}

} // namespace

std::vector<MenuItemSpec> parseMenuTable(std::string_view text)
{
    std::vector<MenuItemSpec> root;
    // path[d] is the list that receives entries of depth d.
    std::vector<std::vector<MenuItemSpec> *> path{&root};
    std::set<std::string> names;

    int lineNo = 0;
    for (auto raw : split(text, '\n')) {
        ++lineNo;
        // Handles CRLF line ends.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        std::size_t depth = 0;
        while (depth < raw.size() && raw[depth] == '\t')
            ++depth;
        const std::string_view body = raw.substr(depth);
        // Blank lines are skipped, and so are lines whose first character after the tabs is '#'.
        if (trimmed(body).empty() || body.front() == '#')
            continue;
        // path holds the root plus one list per open level. After a top-level "File" its size is
        // 2, so depth 1 is accepted and depth 2 fails.
        if (depth >= path.size())
            fail(lineNo, "depth jumps past the entry above");

        MenuItemSpec item = parseEntry(body, lineNo);
        if (!item.separator && !names.insert(item.name).second)
            fail(lineNo, "name \"" + item.name + "\" used twice");

        // Dropping deeper levels before the push_back matters: appending may reallocate this list,
        // and that would invalidate the children pointers of earlier siblings that are still held
        // in path.
        path.resize(depth + 1);
        auto &list = *path[depth];
        list.push_back(std::move(item));
        // Only a named entry may take children; a separator closes the level below it.
        if (!list.back().separator)
            path.push_back(&list.back().children);
    }
    return root;
}

std::vector<MenuItemSpec> loadMenuTable(const QString &resourcePath)
{
    // Makes sure the linked resource is registered before the file is opened.
    initMenuResources();
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read menu table " + resourcePath.toStdString());
    const QByteArray data = file.readAll();
    // The parsed entries copy their strings, so nothing refers back into data once it is gone.
    return parseMenuTable(std::string_view(data.constData(), std::size_t(data.size())));
}

} // namespace vq
