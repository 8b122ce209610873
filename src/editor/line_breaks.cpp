/*
 * Finds the line break a file mostly uses, turns the editor's CR LF text back into that break for
 * saving, and names a break style for display.
 */
#include "editor/line_breaks.h"

#include <cstring>

namespace vq {

LineBreak dominantBreak(std::string_view s)
{
    std::size_t crlf = 0, lf = 0, cr = 0;
    const char *p = s.data();
    const char *end = p + s.size();
    auto next = [&](char c) {
        return static_cast<const char *>(std::memchr(p, c, size_t(end - p)));
    };
    // Each search result is kept until the scan passes it: searching again from every break
    // would read the rest of a file without CRs once per line.
    const char *nextCr = next('\r');
    const char *nextLf = next('\n');
    while (nextCr || nextLf) {
        // A CR LF pair is a CR followed directly by LF, so an LF met first is lone, and a CR as
        // the very last byte counts as a lone CR.
        if (nextLf && (!nextCr || nextLf < nextCr)) {
            ++lf;
            p = nextLf + 1;
        } else if (nextCr + 1 < end && nextCr[1] == '\n') {
            ++crlf;
            p = nextCr + 2;
        } else {
            ++cr;
            p = nextCr + 1;
        }
        if (nextCr && nextCr < p)
            nextCr = next('\r');
        if (nextLf && nextLf < p)
            nextLf = next('\n');
    }
    // On ties LF beats an equal CR count, and CR must exceed both others; anything else, including
    // no breaks at all, is CR LF. For example, 2 LF, 2 CR and 1 CR LF give Lf.
    if (lf > crlf && lf >= cr)
        return LineBreak::Lf;
    if (cr > crlf && cr > lf)
        return LineBreak::Cr;
    return LineBreak::CrLf;
}

std::string withBreaks(std::string_view text, LineBreak style)
{
    if (style == LineBreak::CrLf)
        return std::string(text);
    const char single = style == LineBreak::Lf ? '\n' : '\r';
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (;;) {
        // Only whole CR LF pairs are replaced; a lone CR or LF is copied as it is.
        const std::size_t at = text.find("\r\n", from);
        if (at == std::string_view::npos) {
            out.append(text.substr(from));
            return out;
        }
        out.append(text.substr(from, at - from));
        out += single;
        from = at + 2;
    }
}

const char *breakName(LineBreak style)
{
    switch (style) {
    case LineBreak::Lf: return "LF";
    case LineBreak::Cr: return "CR";
    case LineBreak::CrLf: break;
    }
    return "CR LF";
}

} // namespace vq
