#pragma once
// The editor's text rules restated over a plain string, as simply as they can be: the oracle the
// editor model fuzz target compares the model with.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vq::fuzz {

// Every CR, LF, CR LF or LF CR becomes CR LF.
inline std::string crlfForm(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += "\r\n";
        if (i + 1 < s.size() && (s[i + 1] == '\r' || s[i + 1] == '\n') && s[i + 1] != c)
            ++i;
    }
    return out;
}

// Offsets of the CR of every break; the text must be in CR LF form.
inline std::vector<std::int64_t> breakOffsets(std::string_view text)
{
    std::vector<std::int64_t> out;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\r' && text[i + 1] == '\n')
            out.push_back(std::int64_t(i++));
    return out;
}

// The paragraph whose bytes, with its break, hold pos: the breaks that end at or before pos.
inline std::int64_t paragraphAt(const std::vector<std::int64_t> &breaks, std::int64_t pos)
{
    return std::upper_bound(breaks.begin(), breaks.end(), pos - 2) - breaks.begin();
}

// Only CR LF pairs, and no offset between their bytes.
inline bool wellFormed(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            return false;
        if (text[i] == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                return false;
            ++i;
        }
    }
    return true;
}

inline bool splitsBreak(std::string_view text, std::int64_t pos)
{
    return pos > 0 && pos < std::int64_t(text.size()) && text[size_t(pos - 1)] == '\r' &&
           text[size_t(pos)] == '\n';
}

struct FindQuery {
    std::string_view needle;
    bool wholeWord = false;
    bool matchCase = false;
    std::string_view separators;
};

inline bool findsAt(std::string_view hay, const FindQuery &q, std::int64_t s)
{
    const auto fold = [&](char c) {
        return !q.matchCase && c >= 'a' && c <= 'z' ? char(c - 32) : c;
    };
    const auto m = std::int64_t(q.needle.size());
    const auto n = std::int64_t(hay.size());
    for (std::int64_t i = 0; i < m; ++i)
        if (fold(hay[size_t(s + i)]) != fold(q.needle[size_t(i)]))
            return false;
    if (!q.wholeWord)
        return true;
    const auto edge = [&](char c, char brk) {
        return c == brk || q.separators.find(c) != std::string_view::npos;
    };
    return (s == 0 || edge(hay[size_t(s - 1)], '\n')) &&
           (s + m == n || edge(hay[size_t(s + m)], '\r'));
}

inline bool searchable(std::string_view hay, const FindQuery &q)
{
    return !q.needle.empty() && q.needle.find_first_of("\r\n") == std::string_view::npos &&
           q.needle.size() <= hay.size();
}

// Forward: the first match starting at or after the caret; backward: the last one starting
// before it. -1 when there is none.
inline std::int64_t findFrom(std::string_view hay, const FindQuery &q, std::int64_t caret,
                             bool forward)
{
    if (!searchable(hay, q))
        return -1;
    const auto last = std::int64_t(hay.size() - q.needle.size());
    if (forward) {
        for (std::int64_t s = caret; s <= last; ++s)
            if (findsAt(hay, q, s))
                return s;
    } else {
        for (std::int64_t s = std::min(caret - 1, last); s >= 0; --s)
            if (findsAt(hay, q, s))
                return s;
    }
    return -1;
}

// Repeated forward finds from the start, each going on after the match before.
inline std::vector<std::int64_t> findEvery(std::string_view hay, const FindQuery &q)
{
    std::vector<std::int64_t> out;
    for (std::int64_t s = 0; (s = findFrom(hay, q, s, true)) >= 0;
         s += std::int64_t(q.needle.size()))
        out.push_back(s);
    return out;
}

} // namespace vq::fuzz
