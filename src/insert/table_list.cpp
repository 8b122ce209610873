/*
 * Composes table and list markup from field texts and grid cells, and turns a count field's text
 * into a grid size. The composers only join strings. gridCount parses by hand, so no text, however
 * long, can overflow.
 */
#include "insert/table_list.h"

#include <algorithm>
#include <charconv>

namespace vq {

namespace {
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kIndent = "         "; // nine blanks before each TD and LI
} // namespace

std::string composeTable(const TableFields &f, const CellRows &rows)
{
    // The width gets a "%" appended: width "80" writes WIDTH="80%".
    std::string out = "<TABLE BORDER=\"" + f.border + "\" ALIGN=\"" + f.align + "\" WIDTH=\"" +
                      f.width + "%\" CELLPADDING=\"" + f.cellpadding + "\"  CELLSPACING=\"" +
                      f.cellspacing + "\" BGCOLOR=\"" + f.color + "\">";
    out += kCrLf;
    // Each row becomes one "<tr>" … "</TR>" block, and a row with no cells still writes both tags.
    for (const std::vector<std::string> &row : rows) {
        out += "<tr>";
        out += kCrLf;
        for (const std::string &cell : row) {
            out += kIndent;
            out += "<TD>" + cell + "</TD>";
            out += kCrLf;
        }
        out += "</TR>";
        out += kCrLf;
    }
    out += "</TABLE>";
    return out;
}

std::string composeList(const ListFields &f, const std::vector<std::string> &items)
{
    // The same tag name opens and closes the list.
    const std::string tag = f.ordered ? "OL" : "UL";
    std::string out = "<" + tag + " TYPE=\"" + f.type + "\">";
    out += kCrLf;
    for (const std::string &item : items) {
        out += kIndent;
        out += "<LI>" + item + "</LI>";
        out += kCrLf;
    }
    out += "</" + tag + ">";
    out += kCrLf;
    return out;
}

std::optional<int> gridCount(std::string_view text)
{
    // An integer, perhaps signed and between blanks; pulled into range before it is read, so
    // any number of digits is fine.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // Only blanks and tabs are trimmed, and only at the two ends. Any other character makes the
    // text no integer.
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // The sign is noted before it is stripped. A lone "-" or "+" leaves empty text, which gives
    // nullopt.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Every negative integer, "-5" or "-0" alike, is pulled up to 0.
    if (negative)
        return 0;
    // Leading zeros are dropped, so "0007" reads as 7. For "000", find_first_not_of returns npos,
    // so all three characters go. from_chars then fails on the empty range and leaves n at 0,
    // which gives 0.
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    // More than three significant digits means at least 1000, which is above the cap. "12345"
    // returns 100 without being parsed.
    if (text.size() > 3)
        return kMaxGridCount;
    int n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    // "250" gives 100, and "42" gives 42.
    return std::min(n, kMaxGridCount);
}

} // namespace vq
