/*
 * Builds and writes back the keyword and start/stop key lists that make up a RuleSet, and holds
 * the two built-in rule sets. Lists are read from flat string tables in groups of fixed size, and
 * number() parses and range-checks each field before Add stores it. toStrings writes the same
 * fields in the same order and form, so its output reads back through fromStrings to an equal
 * list.
 */
#include "editor/keyword_lists.h"

#include <algorithm>
#include <stdexcept>

namespace vq {

std::string upperAscii(std::string_view s)
{
    // Only a to z change, byte by byte; bytes of 0x80 and above, such as UTF-8 letters, pass
    // unchanged, so the result has as many bytes as the input.
    std::string out(s);
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

namespace {
long long number(const std::string &s, long long lo, long long hi)
{
    std::size_t used = 0;
    long long v = 0;
    try {
        // Base 0 accepts decimal, 0x hexadecimal or 0-prefixed octal; std::stoll throws
        // std::invalid_argument when no digits begin the text and std::out_of_range past long
        // long, and both become one std::invalid_argument that names the text.
        v = std::stoll(s, &used, 0);
    } catch (const std::exception &) {
        throw std::invalid_argument("not a number: " + s);
    }
    // A count short of the size means trailing characters, as in "12px", and these are rejected,
    // not ignored.
    if (used != s.size() || v < lo || v > hi)
        throw std::invalid_argument("number out of range: " + s);
    return v;
}

// Read as signed 32 bits, a system colour comes out negative: clWindow, 0x80000005, is written as
// -2147483643, and fromStrings wraps that back to 0x80000005 when it casts to TColor.
std::string colourText(TColor c) { return std::to_string(std::int64_t(std::int32_t(c))); }
} // namespace

void TKeywordList::Add(std::string keyword, std::uint8_t options, std::uint8_t style,
                       std::int16_t context, std::int16_t cursor, TColor backgnd, TColor foregnd)
{
    TKeywordEntry e;
    e.UpperKeyword = upperAscii(keyword);
    e.Keyword = std::move(keyword);
    e.Info = {options, style, context, cursor, backgnd, foregnd};
    // MaxLength counts bytes of the unchanged text; upper-casing keeps the length, so it holds for
    // the upper form too.
    maxLength_ = std::max(maxLength_, int(e.Keyword.size()));
    entries_.push_back(std::move(e));
}

TKeywordList TKeywordList::fromStrings(const std::vector<std::string> &items)
{
    // Checked before any entry is added, so a partial last group fails the whole list instead of
    // being dropped.
    if (items.size() % 7 != 0)
        throw std::invalid_argument("keyword list: groups of seven expected");
    TKeywordList list;
    for (std::size_t i = 0; i < items.size(); i += 7)
        list.Add(items[i], std::uint8_t(number(items[i + 1], 0, 255)),
                 std::uint8_t(number(items[i + 2], 0, 255)),
                 std::int16_t(number(items[i + 3], -32768, 32767)),
                 std::int16_t(number(items[i + 4], -32768, 32767)),
                 TColor(number(items[i + 5], INT32_MIN, UINT32_MAX)),
                 TColor(number(items[i + 6], INT32_MIN, UINT32_MAX)));
    return list;
}

std::vector<std::string> TKeywordList::toStrings() const
{
    std::vector<std::string> out;
    for (const TKeywordEntry &e : entries_) {
        const TKeyInfo &k = e.Info;
        out.insert(out.end(), {e.Keyword, std::to_string(k.Options), std::to_string(k.Style),
                               std::to_string(k.ContextNumber), std::to_string(k.Cursor),
                               colourText(k.Backgnd), colourText(k.Foregnd)});
    }
    return out;
}

void TStartStopKeyList::Add(std::string start, std::string stop, std::uint8_t options,
                            std::uint8_t style, std::int16_t context, std::int16_t cursor,
                            TColor backgnd, TColor foregnd, bool endsAtParagraphEnd)
{
    TStartStopKeyEntry e;
    e.UpperStartKey = upperAscii(start);
    e.UpperStopKey = upperAscii(stop);
    e.StartKey = std::move(start);
    e.StopKey = std::move(stop);
    e.Info = {options, style, context, cursor, backgnd, foregnd};
    e.EndsAtParagraphEnd = endsAtParagraphEnd;
    maxLength_ = std::max({maxLength_, int(e.StartKey.size()), int(e.StopKey.size())});
    entries_.push_back(std::move(e));
}

TStartStopKeyList TStartStopKeyList::fromStrings(const std::vector<std::string> &items)
{
    if (items.size() % 9 != 0)
        throw std::invalid_argument("start/stop key list: groups of nine expected");
    TStartStopKeyList list;
    for (std::size_t i = 0; i < items.size(); i += 9) {
        const std::string &flag = items[i + 8];
        // Only the exact words True and False pass; lower case or 1 and 0 throw, and this check
        // runs before the numeric fields are read.
        if (flag != "True" && flag != "False")
            throw std::invalid_argument("start/stop key list: True or False expected");
        list.Add(items[i], items[i + 1], std::uint8_t(number(items[i + 2], 0, 255)),
                 std::uint8_t(number(items[i + 3], 0, 255)),
                 std::int16_t(number(items[i + 4], -32768, 32767)),
                 std::int16_t(number(items[i + 5], -32768, 32767)),
                 TColor(number(items[i + 6], INT32_MIN, UINT32_MAX)),
                 TColor(number(items[i + 7], INT32_MIN, UINT32_MAX)), flag == "True");
    }
    return list;
}

std::vector<std::string> TStartStopKeyList::toStrings() const
{
    std::vector<std::string> out;
    for (const TStartStopKeyEntry &e : entries_) {
        const TKeyInfo &k = e.Info;
        out.insert(out.end(), {e.StartKey, e.StopKey, std::to_string(k.Options),
                               std::to_string(k.Style), std::to_string(k.ContextNumber),
                               std::to_string(k.Cursor), colourText(k.Backgnd),
                               colourText(k.Foregnd), e.EndsAtParagraphEnd ? "True" : "False"});
    }
    return out;
}

// The rule tables are laid out by hand, an entry to a row.
// clang-format off
const RuleSet &ruleSetA()
{
    // The lambda runs once, on the first call, and the language makes that one run hold even with
    // concurrent callers; a malformed table would throw from that first call.
    static const RuleSet set = [] {
        RuleSet r;
        r.Keywords = TKeywordList::fromStrings({
            "<", "0", "1", "1", "0", "0", "8404992",
            ">", "0", "1", "1", "0", "0", "8404992",
        });
        // Entries keep the row order, so a row's position is the start/stop entry index that the
        // highlighter keeps as a paragraph's entry state.
        r.StartStopKeys = TStartStopKeyList::fromStrings({
            "\"",       "\"",        "0", "1", "2", "0", "0", "12615680", "False",
            "<!--",     "-->",       "0", "0", "2", "0", "0", "8421504",  "False",
            "//",       "",          "0", "0", "3", "0", "0", "8421504",  "True",
            "<STYLE>",  "</STYLE>",  "0", "1", "5", "0", "0", "8388608",  "False",
            "<DIV>",    "</DIV>",    "0", "1", "6", "0", "0", "33023",    "False",
            "<SCRIPT>", "</SCRIPT>", "0", "1", "7", "0", "0", "8421504",  "False",
            "{",        "}",         "0", "1", "8", "0", "0", "16711808", "False",
            ">",        "<",         "0", "1", "1", "0", "0", "8404992",  "True",
        });
        return r;
    }();
    return set;
}

const RuleSet &ruleSetB()
{
    static const RuleSet set = [] {
        RuleSet r;
        r.Keywords = TKeywordList::fromStrings({
            "<", "0", "1", "1", "0", "0", "16744448",
            ">", "0", "1", "1", "0", "0", "16744448",
        });
        r.StartStopKeys = TStartStopKeyList::fromStrings({
            "\"",       "\"",        "0", "1", "1", "0", "0", "8388608",  "False",
            "<!--",     "-->",       "0", "0", "1", "0", "0", "8421504",  "False",
            "//",       "",          "0", "0", "1", "0", "0", "32768",    "True",
            ">",        "<",         "0", "1", "1", "0", "0", "16744448", "True",
            "<STYLE>",  "</STYLE>",  "0", "1", "1", "0", "0", "8454016",  "False",
            "<DIV>",    "</DIV>",    "0", "1", "1", "0", "0", "33023",    "False",
            "<SCRIPT>", "</SCRIPT>", "0", "1", "1", "0", "0", "8421504",  "False",
        });
        return r;
    }();
    return set;
}
// clang-format on

} // namespace vq
