#include "tools/compressor/compressor_passes.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string_view>
#include <utility>

namespace vq {

namespace {

constexpr size_t npos = std::string_view::npos;

// Only A-Z fold: the text is bytes of any code page.
inline unsigned char folded(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

inline bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether `text` begins at `at` with the lower-case `pattern`, ignoring case. A pattern that
// would reach past the end does not match.
bool startsWith(std::string_view text, size_t at, std::string_view pattern)
{
    if (at > text.size() || pattern.size() > text.size() - at)
        return false;
    for (size_t k = 0; k < pattern.size(); ++k)
        if (folded(text[at + k]) != static_cast<unsigned char>(pattern[k]))
            return false;
    return true;
}

// The first place at or after `from` where `text` holds `pattern` (lower case, beginning
// with a character that has no case), ignoring case.
size_t findFolded(std::string_view text, size_t from, std::string_view pattern)
{
    while (from < text.size()) {
        const size_t at = text.find(pattern.front(), from);
        if (at == npos)
            return npos;
        if (startsWith(text, at, pattern))
            return at;
        from = at + 1;
    }
    return npos;
}

// Where the next of one or two bytes lies at or after a read position that only grows. Each
// place is searched once (memchr) and kept until the read position passes it or the text
// ahead is edited.
class NextOf {
public:
    explicit NextOf(char a) : NextOf(a, a) {}
    NextOf(char a, char b) : byte_{a, b} {}
    size_t from(std::string_view whole, size_t position, unsigned edits)
    {
        if (edits != edits_) {
            known_[0] = known_[1] = false;
            edits_ = edits;
        }
        size_t nearest = npos;
        for (int k = 0; k < 2; ++k) {
            if (!known_[k] || (at_[k] != npos && at_[k] < position)) {
                const void *p =
                    std::memchr(whole.data() + position, byte_[k], whole.size() - position);
                at_[k] =
                    p ? static_cast<size_t>(static_cast<const char *>(p) - whole.data()) : npos;
                known_[k] = true;
            }
            nearest = std::min(nearest, at_[k]);
        }
        return nearest;
    }

private:
    char byte_[2];
    size_t at_[2] = {npos, npos};
    bool known_[2] = {false, false};
    unsigned edits_ = 0;
};

// The text being rewritten: what is left to read lies at and after the read position, the
// result grows behind it. A replacement no longer than what it replaces is put back in front
// of the read position, where it is read again.
class Rewriter {
public:
    explicit Rewriter(std::string &text) : text_(text) {}
    // A pass that ends early leaves the rest as it is.
    ~Rewriter()
    {
        keep(text_.size() - read_);
        text_.resize(written_);
    }
    Rewriter(const Rewriter &) = delete;
    Rewriter &operator=(const Rewriter &) = delete;

    bool atEnd() const { return read_ >= text_.size(); }
    std::string_view rest() const { return std::string_view(text_).substr(read_); }
    // The last character of the result, or -1 at the start.
    int before() const { return written_ ? static_cast<unsigned char>(text_[written_ - 1]) : -1; }
    // The character `n` places into the rest, or -1 past its end.
    int ahead(size_t n) const
    {
        return read_ + n < text_.size() ? static_cast<unsigned char>(text_[read_ + n]) : -1;
    }

    // Moves `n` characters of the rest to the result unchanged.
    void keep(size_t n)
    {
        if (written_ != read_) {
            char *p = text_.data();
            if (n <= 16) // most runs are short: no call
                for (size_t k = 0; k < n; ++k)
                    p[written_ + k] = p[read_ + k];
            else
                std::memmove(p + written_, p + read_, n);
        }
        written_ += n;
        read_ += n;
    }
    // Keeps everything up to the next of the bytes `next` looks for (or the end).
    void keepUntil(NextOf &next)
    {
        const size_t at = next.from(text_, read_, edits_);
        keep((at == npos ? text_.size() : at) - read_);
    }
    // Where the next of those bytes is, counted from the read position; npos for none.
    size_t find(NextOf &next) const
    {
        const size_t at = next.from(text_, read_, edits_);
        return at == npos ? npos : at - read_;
    }
    void drop(size_t n) { read_ += n; }
    // Replaces the next `n` characters by `with`, which is read again.
    void replaceAhead(size_t n, std::string_view with)
    {
        assert(with.size() <= n);
        read_ += n - with.size();
        std::memcpy(text_.data() + read_, with.data(), with.size());
        ++edits_; // places found ahead may have moved into the replacement
    }
    // Adds `s` to the result; the caller has dropped at least as much as it adds.
    void put(std::string_view s)
    {
        assert(written_ + s.size() <= read_);
        std::memcpy(text_.data() + written_, s.data(), s.size());
        written_ += s.size();
    }

private:
    std::string &text_;
    size_t read_ = 0, written_ = 0;
    unsigned edits_ = 0;
};

// A line break goes only where nothing is joined by its going: beside a blank or another
// break, between two tags, or at an end of the text. Elsewhere one LF stays.
bool breakRemovable(int before, int after)
{
    return before < 0 || after < 0 || isBlank(before) || isBlank(after) ||
           (before == '>' && after == '<');
}

// Dropping the quotes of a value must not change what it means: an empty value, one with a
// blank or a ">", and one with something other than a blank or the tag's end right after it
// keep them.
bool valueNeedsQuotes(std::string_view value, int after)
{
    if (value.empty() || value.find_first_of(" \t\r\n>") != npos)
        return true;
    return !(after == '>' || isBlank(after));
}

// A paragraph start tag: "<p" and then the tag's end, a blank, "/" or the end of the text.
bool paragraphStartAt(std::string_view text, size_t at)
{
    if (!startsWith(text, at, "<p"))
        return false;
    const int next = at + 2 < text.size() ? static_cast<unsigned char>(text[at + 2]) : -1;
    return next < 0 || next == '>' || next == '/' || isBlank(next);
}

// Where the "</p>" that closes the paragraph opened before `from` is, or npos when another
// paragraph starts first.
size_t paragraphEnd(std::string_view text, size_t from)
{
    for (size_t at = text.find('<', from); at != npos; at = text.find('<', at + 1)) {
        if (startsWith(text, at, "</p>"))
            return at;
        if (paragraphStartAt(text, at))
            return npos;
    }
    return npos;
}

enum class Protection { None, Skipped, EndOfPass };

// At a "<": keeps a protected element up to the "<" of its end tag, TEXTAREA and PRE first,
// then SCRIPT at where that left off. Without its end tag the pass ends there.
Protection skipProtected(Rewriter &io, bool textareaAndPre, bool script)
{
    struct Element {
        std::string_view open, close;
        bool on;
    };
    const Element elements[] = {
        {"<textarea", "</textarea>", textareaAndPre},
        {"<pre", "</pre>", textareaAndPre},
        {"<script", "</script>", script},
    };
    Protection result = Protection::None;
    for (const Element &e : elements) {
        if (!e.on || !startsWith(io.rest(), 0, e.open))
            continue;
        const size_t end = findFolded(io.rest(), 0, e.close);
        if (end == npos)
            return Protection::EndOfPass;
        io.keep(end + 1);
        result = Protection::Skipped;
    }
    return result;
}

} // namespace

void removeTagQuotes(std::string &text)
{
    Rewriter io(text);
    NextOf tagStart('<'), tagEnd('>'), apostrophe('\''), insideTag('"', '>');
    while (!io.atEnd()) {
        io.keepUntil(tagStart);
        if (io.atEnd())
            break;
        const std::string_view rest = io.rest();
        if (startsWith(rest, 0, "<script")) {
            // The script element keeps its quotes, start tag and end tag included.
            const size_t end = findFolded(rest, 6, "</script");
            if (end == npos)
                return;
            io.keep(end + 1);
            continue;
        }
        if (rest.front() != '<' || io.ahead(1) == '!') {
            io.keep(1);
            continue;
        }
        const size_t quote = io.find(apostrophe);
        if (quote != npos && quote < io.find(tagEnd)) {
            io.keep(1); // a single-quoted tag is left as it is
            continue;
        }
        io.keep(1);
        while (!io.atEnd() && io.ahead(0) != '>') {
            if (io.ahead(0) != '"') {
                io.keepUntil(insideTag);
                continue;
            }
            const std::string_view quoted = io.rest();
            const size_t close = quoted.find('"', 1);
            if (close == npos || close + 1 == quoted.size())
                return; // an unclosed value: the rest stays as it is
            const std::string_view value = quoted.substr(1, close - 1);
            if (valueNeedsQuotes(value, static_cast<unsigned char>(quoted[close + 1]))) {
                io.keep(close + 1);
            } else {
                io.drop(1);
                io.keep(value.size());
                io.drop(1);
            }
        }
        if (!io.atEnd())
            io.keep(1);
    }
}

void replaceAll(std::string &text, const ReplaceRule &rule, bool removeWebbots)
{
    const std::string_view find = rule.find, replace = rule.replace;
    // Passes that look for CR pass over whole tags.
    const bool overTags = find.front() == '\r';
    // Everything the pass looks at begins with "<" or with the pattern's first byte.
    NextOf stops('<', find.front());
    Rewriter io(text);
    while (!io.atEnd()) {
        io.keepUntil(stops);
        if (io.atEnd())
            break;
        if (io.ahead(0) != '<') { // the pattern's first byte, outside any tag's start
            if (!startsWith(io.rest(), 0, find))
                io.keep(1);
            else if (!replace.empty())
                io.replaceAhead(find.size(), replace);
            else if (breakRemovable(io.before(), io.ahead(find.size())))
                io.drop(find.size());
            else
                io.keep(1);
            continue;
        }
        const Protection protection = skipProtected(io, rule.skipTextareaAndPre, rule.skipScript);
        if (protection == Protection::EndOfPass)
            return;
        if (protection == Protection::None && startsWith(io.rest(), 0, find)) {
            if (!replace.empty()) {
                io.replaceAhead(find.size(), replace);
                continue;
            }
            if (breakRemovable(io.before(), io.ahead(find.size()))) {
                io.drop(find.size());
                continue;
            }
        }
        if (io.atEnd())
            break;
        if (overTags && io.ahead(0) == '<') {
            const std::string_view rest = io.rest();
            const size_t tagEnd = rest.find('>');
            if (removeWebbots && tagEnd != npos && startsWith(rest, 0, "<!--webbot")) {
                io.drop(tagEnd + 1); // what follows is examined as if the tag was never there
                continue;
            }
            io.keep(tagEnd == npos ? rest.size() : tagEnd + 1);
            continue;
        }
        io.keep(1);
    }
}

// The space passes in one: "    ", "   ", "  " and "  " to " " leave one space of every run,
// and " >" to ">" then drops a run before ">"; their protected elements are the same.
void collapseSpaces(std::string &text)
{
    NextOf stops('<', ' ');
    Rewriter io(text);
    while (!io.atEnd()) {
        io.keepUntil(stops);
        if (io.atEnd())
            break;
        if (io.ahead(0) == ' ') {
            size_t run = 1;
            while (io.ahead(run) == ' ')
                ++run;
            if (io.ahead(run) == '>') {
                io.drop(run);
            } else {
                io.keep(1);
                io.drop(run - 1);
            }
            continue;
        }
        const Protection protection = skipProtected(io, true, true);
        if (protection == Protection::EndOfPass)
            return;
        if (protection == Protection::None)
            io.keep(1);
    }
}

// The six short-tag passes in one: none of them makes or breaks a match of another.
void shortenTags(std::string &text)
{
    static constexpr std::string_view tags[][2] = {
        {"<strong>", "<b>"}, {"</strong>", "</b>"}, {"<em>", "<i>"},
        {"</em>", "</i>"},   {"<strike>", "<s>"},   {"</strike>", "</s>"},
    };
    NextOf stops('<');
    Rewriter io(text);
    while (!io.atEnd()) {
        io.keepUntil(stops);
        if (io.atEnd())
            break;
        const Protection protection = skipProtected(io, false, true);
        if (protection == Protection::EndOfPass)
            return;
        if (protection == Protection::Skipped)
            continue;
        bool replaced = false;
        for (const auto &[find, replace] : tags) {
            if (startsWith(io.rest(), 0, find)) {
                io.drop(find.size());
                io.put(replace);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            io.keep(1);
    }
}

void centreParagraphs(std::string &text, const char *opener)
{
    const std::string_view open = opener;
    NextOf tagStart('<');
    Rewriter io(text);
    while (!io.atEnd()) {
        io.keepUntil(tagStart);
        if (io.atEnd())
            break;
        const std::string_view rest = io.rest();
        if (startsWith(rest, 0, open)) {
            const size_t end = paragraphEnd(rest, open.size());
            if (end != npos) {
                // The opener shrinks by more than the closer grows, so the result never
                // reaches the text still to be read.
                io.drop(open.size());
                io.put("<center>");
                io.keep(end - open.size());
                io.drop(4);
                io.put("</center>");
                continue;
            }
        }
        io.keep(1);
    }
}

bool CompressorOptions::*compressorOption(std::string_view name)
{
    static constexpr std::pair<std::string_view, bool CompressorOptions::*> options[] = {
        {"SimpleTags", &CompressorOptions::SimpleTags},
        {"Center", &CompressorOptions::Center},
        {"InvCommas", &CompressorOptions::InvCommas},
        {"Spaces", &CompressorOptions::Spaces},
        {"Returns", &CompressorOptions::Returns},
        {"AllReturns", &CompressorOptions::AllReturns},
        {"Webbots", &CompressorOptions::Webbots},
    };
    for (const auto &[optionName, option] : options)
        if (optionName == name)
            return option;
    return nullptr;
}

void compressHtml(std::string &text, const CompressorOptions &o)
{
    if (o.InvCommas)
        removeTagQuotes(text);

    static constexpr ReplaceRule collapseBreaks[] = {
        {"\r\r", "\r", true, false},
        {"\n\n", "\n", true, false},
    };
    static constexpr ReplaceRule removeBreaks[] = {
        {"\r\n", "", true, true},
        {"\r", "", true, true},
        {"\n", "", true, true},
    };
    if (o.AllReturns || o.Returns)
        for (const ReplaceRule &rule : collapseBreaks)
            replaceAll(text, rule, o.Webbots);
    if (o.AllReturns)
        for (const ReplaceRule &rule : removeBreaks)
            replaceAll(text, rule, o.Webbots);

    if (o.Spaces)
        collapseSpaces(text);
    if (o.SimpleTags)
        shortenTags(text);

    if (o.Center) {
        centreParagraphs(text, "<p align=center>");
        centreParagraphs(text, "<p align=\"center\">");
    }
}

} // namespace vq
