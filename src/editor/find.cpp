/*
 * Finds text in a document's bytes forward, backward or everywhere. Each entry point first refuses
 * a request that cannot match, then builds a Searcher for raw byte matches and a WordEdges to
 * filter them when whole words are asked for. A match refused as a whole word moves the search one
 * byte on and asks the Searcher again, so a whole word that overlaps a refused match is still
 * found. Searcher and WordEdges keep views of the request's text and of the haystack, so both must
 * outlive one call.
 */
#include "editor/find.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace vq {

namespace {

bool hasBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Horspool search over contiguous bytes through a byte mapping (identity, or ASCII upper
// case), so a case-blind search needs no upper-cased copy of the document.
class Searcher {
public:
    // fold_ maps each byte to what it is compared as, and pat_ is the needle passed through it.
    // fwd_[c] is how far a forward window slides when its last byte is c: the distance from c's
    // last place among the first m - 1 bytes to the end, else m. back_[c] is the backward slide:
    // the smallest index of at least 1 holding c, else m. For "abca", fwd_ gives a 3, b 2, c 1,
    // and back_ gives b 1, c 2, a 3.
    Searcher(std::string_view needle, bool matchCase) : needle_(needle), matchCase_(matchCase)
    {
        for (int c = 0; c < 256; ++c)
            fold_[c] = (!matchCase && c >= 'a' && c <= 'z') ? std::uint8_t(c - 'a' + 'A')
                                                            : std::uint8_t(c);
        for (char c : needle)
            pat_.push_back(fold_[std::uint8_t(c)]);
        const auto m = Offset(pat_.size());
        fwd_.fill(m);
        back_.fill(m);
        for (Offset i = 0; i + 1 < m; ++i)
            fwd_[pat_[i]] = m - 1 - i;
        for (Offset i = m - 1; i >= 1; --i)
            back_[pat_[i]] = i;
    }

    Offset length() const { return Offset(pat_.size()); }

    // First match starting at or after `from`, or -1.
    Offset forward(std::string_view hay, Offset from) const
    {
        if (matchCase_) { // memchr-driven, faster than skipping for short words
            const size_t at = hay.find(needle_, size_t(from));
            return at == std::string_view::npos ? -1 : Offset(at);
        }
        const auto *h = reinterpret_cast<const std::uint8_t *>(hay.data());
        const Offset n = Offset(hay.size()), m = length();
        // The window's last byte decides the slide, whether the window failed on that byte or
        // further in.
        for (Offset s = from; s + m <= n;) {
            const std::uint8_t last = fold_[h[s + m - 1]];
            if (last == pat_[m - 1] && matchesAt(h, s))
                return s;
            s += fwd_[last];
        }
        return -1;
    }

    // Last match starting at or before `maxStart`, or -1.
    Offset backward(std::string_view hay, Offset maxStart) const
    {
        const auto *h = reinterpret_cast<const std::uint8_t *>(hay.data());
        const Offset n = Offset(hay.size()), m = length();
        // searchable guarantees n >= m, so the first window is in range; the window's first byte
        // picks the slide towards the start.
        for (Offset s = std::min(maxStart, n - m); s >= 0;) {
            const std::uint8_t first = fold_[h[s]];
            if (first == pat_[0] && matchesAt(h, s))
                return s;
            s -= back_[first];
        }
        return -1;
    }

private:
    bool matchesAt(const std::uint8_t *h, Offset s) const
    {
        for (std::size_t i = 0; i < pat_.size(); ++i)
            if (fold_[h[s + Offset(i)]] != pat_[i])
                return false;
        return true;
    }

    std::string_view needle_;
    bool matchCase_;
    std::array<std::uint8_t, 256> fold_{};
    std::basic_string<std::uint8_t> pat_;
    std::array<Offset, 256> fwd_{};
    std::array<Offset, 256> back_{};
};

// Whole-word test: a match must have a separator, a paragraph edge or the text's edge on
// both sides.
class WordEdges {
public:
    WordEdges(std::string_view hay, std::string_view separators) : hay_(hay)
    {
        for (char c : separators)
            sep_[std::uint8_t(c)] = true;
    }
    bool isWord(Offset s, Offset m) const
    {
        const auto n = Offset(hay_.size());
        // The break before a paragraph ends in '\n' and the break after it begins with '\r', so a
        // match touching a line break has a word edge there.
        const bool before =
            s == 0 || hay_[size_t(s - 1)] == '\n' || sep_[std::uint8_t(hay_[size_t(s - 1)])];
        const bool after =
            s + m == n || hay_[size_t(s + m)] == '\r' || sep_[std::uint8_t(hay_[size_t(s + m)])];
        return before && after;
    }

private:
    std::string_view hay_;
    std::array<bool, 256> sep_{};
};

// A paragraph holds no break, so a text with one can never match.
bool searchable(std::string_view hay, const FindRequest &r)
{
    // Refusing an empty needle or one longer than the text lets the Searcher assume 1 <= m <= n.
    return !r.text.empty() && !hasBreak(r.text) && r.text.size() <= hay.size();
}

} // namespace

Offset findForward(std::string_view hay, const FindRequest &request, Offset from)
{
    if (!searchable(hay, request))
        return -1;
    const Searcher searcher(request.text, request.matchCase);
    const WordEdges edges(hay, request.separators);
    // A negative `from` starts at 0; a refused match resumes one byte on, so overlapping
    // occurrences are still tried.
    for (Offset s = std::max<Offset>(from, 0); (s = searcher.forward(hay, s)) >= 0; ++s)
        if (!request.wholeWord || edges.isWord(s, searcher.length()))
            return s;
    return -1;
}

Offset findBackward(std::string_view hay, const FindRequest &request, Offset before)
{
    if (!searchable(hay, request))
        return -1;
    const Searcher searcher(request.text, request.matchCase);
    const WordEdges edges(hay, request.separators);
    // Matches start at before - 1 at most, so a `before` of 0 or less finds nothing; a refused
    // match resumes one byte earlier.
    for (Offset s = before - 1; s >= 0 && (s = searcher.backward(hay, s)) >= 0; --s)
        if (!request.wholeWord || edges.isWord(s, searcher.length()))
            return s;
    return -1;
}

std::vector<Offset> findAll(std::string_view hay, const FindRequest &request)
{
    std::vector<Offset> hits;
    if (!searchable(hay, request))
        return hits;
    const Searcher searcher(request.text, request.matchCase);
    const Offset m = searcher.length();
    const WordEdges edges(hay, request.separators);
    // Accepted matches never overlap, because the next search starts after each one; a refused
    // match moves on a single byte.
    for (Offset s = 0; (s = searcher.forward(hay, s)) >= 0;) {
        if (!request.wholeWord || edges.isWord(s, m)) {
            hits.push_back(s);
            s += m; // as Find Next goes on after the selected match
        } else {
            ++s;
        }
    }
    return hits;
}

} // namespace vq
