/*
 * Loads the snippet table once from embedded resources. It takes one-line entries from fixed.txt,
 * one text per file under blocks, and one search form per row of search_engines.txt filled into
 * search_form.txt. Names keep their load order beside a map from name to text, and a repeated name
 * throws.
 */
#include "insert/snippets.h"

#include "base/embedded_text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <stdexcept>

// Resources of a static library are only linked when something refers to them.
static void initSnippetResources() { Q_INIT_RESOURCE(snippets); }

namespace vq {

namespace {

// Splits on LF and drops one CR before it. A final break adds no empty line, but empty lines in
// the middle are kept: "a\r\n\r\nb" gives a, an empty line, then b.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(std::move(line));
        pos = end + 1;
    }
    return out;
}

// Always returns at least one part; for example, "a||b" gives a, an empty part, then b.
std::vector<std::string> split(const std::string &line, char sep)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    for (;;) {
        const size_t at = line.find(sep, pos);
        parts.push_back(line.substr(pos, at == std::string::npos ? std::string::npos : at - pos));
        if (at == std::string::npos)
            return parts;
        pos = at + 1;
    }
}

struct Table {
    std::vector<std::string> names;
    std::map<std::string, std::string, std::less<>> texts;

    void add(std::string name, std::string text)
    {
        if (!texts.emplace(name, std::move(text)).second)
            throw std::logic_error("Snippet " + name + " listed twice");
        names.push_back(std::move(name));
    }
};

std::string searchForm(const std::string &row, const std::string &form)
{
    const std::vector<std::string> f = split(row, '|');
    // A row has exactly eight bar-separated fields. The first is the menu name, which table()
    // takes; the rest fill the holes.
    if (f.size() != 8)
        throw std::logic_error("Bad search engine row: " + row);
    // A last field of "1" puts CR LF into the {Gap} hole; any other value leaves it empty.
    const std::string gap = f[7] == "1" ? "\r\n" : "";
    return fillHoles(form, {{"N", f[1]},
                            {"F", f[2]},
                            {"L", f[3]},
                            {"Host", f[4]},
                            {"Query", f[5]},
                            {"Tail", f[6]},
                            {"Gap", gap}});
}

const Table &table()
{
    static const Table t = [] {
        initSnippetResources();
        Table t;
        for (const std::string &l : lines(embeddedText(":/snippets/fixed.txt"))) {
            if (l.empty() || l[0] == '#')
                continue;
            const size_t bar = l.find('|'); // the text itself may hold bars
            // The name ends at the first bar. With no bar, find gives npos and bar + 1 wraps to 0,
            // so the whole line is both name and text.
            t.add(l.substr(0, bar), l.substr(bar + 1));
        }
        const QDir blocks(":/snippets/blocks");
        // completeBaseName drops only the last suffix, so the file a.b.txt becomes the name a.b.
        for (const QString &file : blocks.entryList(QDir::Files, QDir::Name))
            t.add(QFileInfo(file).completeBaseName().toStdString(),
                  asMemoLines(embeddedText(blocks.filePath(file))));
        const std::string form = asMemoLines(embeddedText(":/snippets/search_form.txt"));
        for (const std::string &l : lines(embeddedText(":/snippets/search_engines.txt")))
            if (!l.empty() && l[0] != '#')
                t.add(l.substr(0, l.find('|')), searchForm(l, form));
        return t;
    }();
    return t;
}

} // namespace

std::optional<std::string> snippetText(std::string_view menuName)
{
    const Table &t = table();
    auto it = t.texts.find(menuName);
    if (it == t.texts.end())
        return std::nullopt;
    return it->second;
}

const std::vector<std::string> &snippetNames() { return table().names; }

std::string embeddedBlock(std::string_view fileName)
{
    initSnippetResources();
    return asMemoLines(embeddedText(
        ":/snippets/" + QString::fromUtf8(fileName.data(), qsizetype(fileName.size()))));
}

std::string fillHoles(std::string_view text,
                      const std::vector<std::pair<std::string, std::string>> &values)
{
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('{', pos);
        if (open == std::string_view::npos)
            break;
        // A { with no } after it ends the scan, and the rest is copied unchanged.
        const size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos)
            break;
        const std::string_view key = text.substr(open + 1, close - open - 1);
        out.append(text.substr(pos, open - pos));
        auto it = std::find_if(values.begin(), values.end(),
                               [&](const auto &v) { return v.first == key; });
        if (it != values.end()) {
            out += it->second;
            pos = close + 1;
        } else {
            // An unknown key keeps its {, and the scan resumes just after it, so an inner { can
            // still open a hole. For example, "{x{N}}" with N=5 gives "{x5}".
            out += '{';
            pos = open + 1;
        }
    }
    out.append(text.substr(std::min(pos, text.size())));
    return out;
}

} // namespace vq
