/*
 * Applies the compressor's options one at a time to a std::string, each pass a left-to-right scan
 * that edits the text member in place so everything after an edit shifts. run fixes the pass
 * order: quote stripping, collapsing and removing returns, collapsing spaces, shortening tags,
 * then centring. Every helper reads and writes the same text member. Matching goes through at,
 * which lowercases only the text and never the pattern, so every pattern is written in lower case.
 */
#pragma once
// The compressor's rules written the plain way: every edit shifts the rest of the text in
// place, as the rules are stated. Quadratic, for small test inputs only; the real passes must
// give the same bytes.
#include "tools/compressor/compressor_passes.h"

#include <string>

namespace vq::test {

// Options from seven bits, one for each option in the order they are declared.
inline CompressorOptions optionsFromBits(unsigned bits)
{
    // Only the low seven bits count. For example, 5 (binary 101) turns on SimpleTags and InvCommas
    // and turns the other five off, and 128 gives the same options as 0.
    CompressorOptions o;
    o.SimpleTags = bits & 1;
    o.Center = bits & 2;
    o.InvCommas = bits & 4;
    o.Spaces = bits & 8;
    o.Returns = bits & 16;
    o.AllReturns = bits & 32;
    o.Webbots = bits & 64;
    return o;
}

class ReferenceCompressor {
public:
    explicit ReferenceCompressor(std::string text) : t(std::move(text)) {}

    std::string run(const CompressorOptions &o)
    {
        if (o.InvCommas)
            quotes();
        if (o.AllReturns || o.Returns) {
            // These calls collapse runs because replace retries at the same index after a
            // replacement, so "\n\n\n" becomes "\n\n" and then "\n". Content inside textarea and
            // pre is left alone, but content inside script is not.
            replace("\r\r", "\r", true, false, o.Webbots);
            replace("\n\n", "\n", true, false, o.Webbots);
        }
        if (o.AllReturns) {
            replace("\r\n", "", true, true, o.Webbots);
            replace("\r", "", true, true, o.Webbots);
            replace("\n", "", true, true, o.Webbots);
        }
        if (o.Spaces) {
            // The patterns run longest first. Each pattern is re-matched at the same index after a
            // replacement, which brings any run of spaces down to one. Then " >" loses the space
            // before a tag's end.
            for (const char *f : {"    ", "   ", "  ", "  "})
                replace(f, " ", true, true, o.Webbots);
            replace(" >", ">", true, true, o.Webbots);
        }
        if (o.SimpleTags) {
            // Text inside textarea and pre is rewritten too; only script content is skipped.
            // Matching ignores the text's case, so "<STRONG>" also becomes "<b>".
            replace("<strong>", "<b>", false, true, o.Webbots);
            replace("</strong>", "</b>", false, true, o.Webbots);
            replace("<em>", "<i>", false, true, o.Webbots);
            replace("</em>", "</i>", false, true, o.Webbots);
            replace("<strike>", "<s>", false, true, o.Webbots);
            replace("</strike>", "</s>", false, true, o.Webbots);
        }
        if (o.Center) {
            // Both spellings of a centred paragraph, unquoted and quoted. Because at ignores the
            // text's case, "<P ALIGN=CENTER>" matches the first one.
            pairs("<p align=center>");
            pairs("<p align=\"center\">");
        }
        return t;
    }

private:
    std::string t;

    // Lowercases ASCII letters only; every other byte, including bytes above 127, passes
    // unchanged.
    static char low(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    // Compares p with the text at i after lowercasing the text. A pattern that would run past the
    // end never matches.
    bool at(size_t i, const std::string &p) const
    {
        if (i + p.size() > t.size())
            return false;
        for (size_t k = 0; k < p.size(); ++k)
            if (low(t[i + k]) != p[k])
                return false;
        return true;
    }
    size_t search(size_t i, const std::string &p) const
    {
        for (; i < t.size(); ++i)
            if (at(i, p))
                return i;
        return std::string::npos;
    }

    // Walks tags and strips the double quotes from values that don't need them. A script body is
    // jumped to just past the '<' of its "</script". An unclosed script, an unclosed quote, or a
    // quote that closes at the very end of the text ends the pass and leaves the rest unchanged.
    // Comments and other "<!" openers are walked as plain text.
    void quotes()
    {
        size_t i = 0;
        while (i < t.size()) {
            if (at(i, "<script")) {
                const size_t e = search(i + 6, "</script");
                if (e == std::string::npos)
                    return;
                i = e + 1;
            } else if (t[i] == '<' && !(i + 1 < t.size() && t[i + 1] == '!')) {
                size_t gt = t.find('>', i);
                if (gt == std::string::npos)
                    gt = t.size();
                // A tag with an apostrophe anywhere before its '>' is left whole. Only its '<' is
                // passed, so its characters are then scanned as ordinary text.
                if (t.substr(i, gt - i).find('\'') != std::string::npos) {
                    ++i;
                    continue;
                }
                ++i;
                while (i < t.size() && t[i] != '>') {
                    if (t[i] != '"') {
                        ++i;
                        continue;
                    }
                    // The closing quote is searched for up to the end of the text, not just up to
                    // the tag's '>'.
                    const size_t close = t.find('"', i + 1);
                    if (close == std::string::npos || close + 1 == t.size())
                        return;
                    const std::string value = t.substr(i + 1, close - i - 1);
                    const char after = t[close + 1];
                    // The quotes stay when the value is empty, holds whitespace or '>', or is
                    // followed by something other than '>' or whitespace, as in a="b"c.
                    const bool keep = value.empty() ||
                                      value.find_first_of(" \t\r\n>") != std::string::npos ||
                                      !(after == '>' || blank(after));
                    if (keep) {
                        i = close + 1;
                    } else {
                        // Erasing the closing quote first keeps i valid. In <a href="x"> the
                        // quotes are at 8 and 10; once both are gone, '>' is at 9 = close - 1,
                        // which is the character that followed the value.
                        t.erase(close, 1);
                        t.erase(i, 1);
                        i = close - 1;
                    }
                }
                if (i < t.size())
                    ++i;
            } else {
                ++i;
            }
        }
    }

    // Moves i past a protected element; false when its end tag is missing.
    bool pass(size_t &i, bool &skipped, const std::string &open, const std::string &close)
    {
        if (!at(i, open))
            return true;
        const size_t e = search(i, close);
        if (e == std::string::npos)
            return false;
        // i lands just past the '<' of the end tag, not after the whole tag. Setting skipped stops
        // any match at that spot during this step.
        i = e + 1;
        skipped = true;
        return true;
    }

    void replace(const std::string &f, const std::string &r, bool textareaPre, bool script,
                 bool webbots)
    {
        size_t i = 0;
        while (i < t.size()) {
            bool skipped = false;
            // A protected element with no end tag ends the whole pass, leaving it and everything
            // after it unchanged.
            if (textareaPre && (!pass(i, skipped, "<textarea", "</textarea>") ||
                                !pass(i, skipped, "<pre", "</pre>")))
                return;
            if (script && !pass(i, skipped, "<script", "</script>"))
                return;
            if (!skipped && at(i, f)) {
                if (!r.empty()) {
                    t.replace(i, f.size(), r);
                    // Stay at i so the replacement is tried again; this is how "\r\r\r" shrinks to
                    // "\r\r" and then to "\r".
                    continue;
                }
                const bool first = i == 0, last = i + f.size() >= t.size();
                const char before = first ? 0 : t[i - 1];
                const char after = last ? 0 : t[i + f.size()];
                // Removal happens at either end of the text, next to whitespace, or between '>'
                // and '<'. So in "<p>\r\n<b>" the pair goes, but in "a\nb" the break stays.
                if (first || last || blank(before) || blank(after) ||
                    (before == '>' && after == '<')) {
                    t.erase(i, f.size());
                    continue;
                }
            }
            if (i >= t.size())
                return;
            // In passes whose pattern starts with '\r', a tag is jumped over whole, so returns
            // inside it stay. With webbots on, a "<!--webbot" tag that has a '>' is erased through
            // that '>'. A tag with no '>' ends the pass.
            if (f[0] == '\r' && t[i] == '<') {
                const size_t gt = t.find('>', i);
                if (webbots && gt != std::string::npos && at(i, "<!--webbot")) {
                    t.erase(i, gt - i + 1);
                    continue;
                }
                i = gt == std::string::npos ? t.size() : gt + 1;
                continue;
            }
            ++i;
        }
    }

    bool paragraphStart(size_t i) const
    {
        if (!at(i, "<p"))
            return false;
        // "<p" counts as a paragraph start only when followed by '>', '/', whitespace or the end
        // of the text, so "<pre>" and "<param>" do not count.
        return i + 2 >= t.size() || t[i + 2] == '>' || t[i + 2] == '/' || blank(t[i + 2]);
    }

    // Turns an opener into "<center>" and the next "</p>" into "</center>". This happens only when
    // a "</p>" comes before any other paragraph start; an opener followed first by "<p>", or by
    // nothing, keeps its markup. Later openers are not examined until the closer is found.
    void pairs(const std::string &opener)
    {
        bool lookingForCloser = false;
        for (size_t i = 0; i < t.size(); ++i) {
            if (!lookingForCloser && at(i, opener)) {
                // Only a paragraph that ends before the next one starts.
                size_t j = i + opener.size();
                while (j < t.size() && !at(j, "</p>") && !paragraphStart(j))
                    ++j;
                if (j < t.size() && at(j, "</p>")) {
                    t.replace(i, opener.size(), "<center>");
                    lookingForCloser = true;
                }
            } else if (lookingForCloser && at(i, "</p>")) {
                // This is the same "</p>" the forward scan stopped at, since nothing between the
                // opener and it ended that scan.
                t.replace(i, 4, "</center>");
                lookingForCloser = false;
            }
        }
    }
};

} // namespace vq::test
