/*
 * Keeps a document's bytes in a gap buffer beside an index of paragraph starts, and updates both
 * on every edit. assign rebuilds the index by scanning for CR LF pairs. insert and erase first
 * look up the affected paragraphs in the old index, then change the bytes, then shift, add or drop
 * starts. The index holds 32-bit starts until an insert would pass the narrow limit; only assign
 * can pick the narrow form again.
 */
#include "editor/text_buffer.h"

#include "editor/partitioning.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <type_traits>
#include <variant>
#include <vector>

namespace vq {

namespace {

// Starts of the paragraphs after the first: the byte after each LF that follows a CR.
template <typename T>
void collectStarts(const char *text, std::int64_t len, Offset base, std::vector<T> &out)
{
    const char *p = text;
    const char *end = text + len;
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!lf)
            break;
        // An LF counts only after a CR inside this text, so an LF at the first byte starts no
        // paragraph; for "a\r\nb" at base 10 the start pushed is 13.
        if (lf > text && lf[-1] == '\r')
            out.push_back(T(base + (lf + 1 - text)));
        p = lf + 1;
    }
}

using NarrowIndex = Partitioning<std::int32_t>;
using WideIndex = Partitioning<std::int64_t>;

// Texts up to 1 GiB keep 32-bit starts. They are signed: a start stored without a pending step
// lies between -limit and 2 * limit.
constexpr Offset kNarrowLimit = (Offset(1) << 30) - 1;

} // namespace

struct TextBuffer::Impl {
    mutable SplitVector<char, std::string> bytes;
    mutable std::variant<NarrowIndex, WideIndex> paragraphs;
    Offset narrowLimit = kNarrowLimit;

    template <typename F>
    decltype(auto) index(F &&f) const
    {
        return std::visit(std::forward<F>(f), paragraphs);
    }
};

TextBuffer::TextBuffer(Offset narrowLimit) : d(new Impl)
{
    // Clamped, so the default of the largest Offset still means a narrow index for any text up to
    // kNarrowLimit.
    d->narrowLimit = std::min(narrowLimit, kNarrowLimit);
}

TextBuffer::~TextBuffer() { delete d; }

void TextBuffer::assign(std::string crlfText)
{
    const auto len = Offset(crlfText.size());
    auto build = [&](auto index) {
        using T = std::decay_t<decltype(index)>;
        using Stored =
            std::conditional_t<std::is_same_v<T, NarrowIndex>, std::int32_t, std::int64_t>;
        // The leading 0 is the first paragraph's start, so even an empty text has one paragraph.
        std::vector<Stored> starts{0};
        starts.reserve(size_t(len / 40 + 1));
        collectStarts(crlfText.data(), len, 0, starts);
        index.reset(std::move(starts));
        d->paragraphs = std::move(index);
    };
    if (len <= d->narrowLimit)
        build(NarrowIndex{});
    else
        build(WideIndex{});
    // The bytes are taken only after build has scanned crlfText, because the move leaves the
    // string unspecified.
    d->bytes.assign(std::move(crlfText));
}

Offset TextBuffer::length() const { return d->bytes.size(); }

Paragraph TextBuffer::paragraphCount() const
{
    return d->index([](const auto &ix) { return ix.count(); });
}

Offset TextBuffer::paragraphStart(Paragraph p) const
{
    return d->index([p](const auto &ix) { return ix.start(p); });
}

Offset TextBuffer::paragraphEnd(Paragraph p) const
{
    // The next start minus 2 skips the CR LF: in "ab\r\ncd" the starts are {0, 4}, so paragraph 0
    // ends at 2; the last paragraph ends at length().
    return d->index(
        [&](const auto &ix) { return p + 1 < ix.count() ? ix.start(p + 1) - 2 : length(); });
}

Paragraph TextBuffer::paragraphOf(Offset pos) const
{
    return d->index([pos](const auto &ix) { return ix.partitionOf(pos); });
}

char TextBuffer::at(Offset pos) const { return d->bytes.at(pos); }

std::string TextBuffer::text(Offset from, Offset to) const
{
    from = std::clamp<Offset>(from, 0, length());
    to = std::clamp<Offset>(to, from, length());
    if (from == to)
        return {};
    return std::string(d->bytes.range(from, to - from), size_t(to - from));
}

std::string_view TextBuffer::view(Offset from, Offset len) const
{
    from = std::clamp<Offset>(from, 0, length());
    len = std::clamp<Offset>(len, 0, length() - from);
    if (len == 0)
        return {};
    return std::string_view(d->bytes.range(from, len), size_t(len));
}

void TextBuffer::insert(Offset pos, std::string_view crlfText)
{
    if (crlfText.empty())
        return;
    const auto n = std::int64_t(crlfText.size());
    // The index is widened before any byte changes, copying every narrow start; an erase never
    // narrows it back.
    if (length() + n > d->narrowLimit && std::holds_alternative<NarrowIndex>(d->paragraphs)) {
        WideIndex wide;
        wide.reset(std::get<NarrowIndex>(d->paragraphs).allStarts());
        d->paragraphs = std::move(wide);
    }
    // The paragraph is found in the old index; the new starts are already absolute offsets because
    // collectStarts gets pos as its base.
    const Paragraph p = paragraphOf(pos);
    std::vector<Offset> starts;
    collectStarts(crlfText.data(), n, pos, starts);
    d->bytes.insert(pos, crlfText.data(), n);
    d->index([&](auto &ix) {
        ix.invalidateFrom(pos);
        // Old starts are shifted before the new ones go in, since the new ones already hold final
        // offsets. Inserting "x\r\ny" at 2 in "ab\r\ncd": p is 0, start 4 moves to 8 and 5 is
        // inserted, giving {0, 5, 8}.
        ix.shiftAfter(p, n);
        ix.insertStarts(p + 1, starts);
    });
}

void TextBuffer::erase(Offset pos, Offset len)
{
    if (len <= 0)
        return;
    // Both paragraphs are looked up before the bytes go. Erasing 4 bytes at 2 from
    // "ab\r\ncd\r\nef" (starts {0, 4, 8}): first is 0 and last is 1, so start 4 is dropped and 8
    // shifts to 4.
    const Paragraph first = paragraphOf(pos);
    const Paragraph last = paragraphOf(pos + len);
    d->bytes.erase(pos, len);
    d->index([&](auto &ix) {
        ix.invalidateFrom(pos);
        ix.eraseStarts(first + 1, last - first);
        ix.shiftAfter(first, -len);
    });
}

std::string normaliseBreaks(std::string_view text)
{
    // Room for LF-only text to grow, and for the editing gap of the buffer it is meant for.
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 4096);
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!lf)
            lf = end;
        // Lone CRs before the LF; a CR directly before it pairs with it.
        const char *q = p;
        for (;;) {
            const char *cr = static_cast<const char *>(std::memchr(q, '\r', size_t(lf - q)));
            // At the end of text a trailing CR has no LF to pair with, so it becomes a break of
            // its own.
            if (!cr || (cr + 1 == lf && lf != end))
                break;
            out.append(q, size_t(cr - q));
            out += "\r\n";
            q = cr + 1;
        }
        if (lf == end) {
            out.append(q, size_t(end - q));
            break;
        }
        const bool pairedWithCr = lf > q && lf[-1] == '\r';
        out.append(q, size_t((pairedWithCr ? lf - 1 : lf) - q));
        out += "\r\n";
        p = lf + 1;
        // An LF followed by a CR is one break: "a\n\rb" gives "a\r\nb".
        if (!pairedWithCr && p < end && *p == '\r') // LF CR
            ++p;
    }
    return out;
}

std::string normaliseBreaks(std::string &&text)
{
    // CR LF only: every CR is followed by an LF, and no other LF stands between two pairs.
    // Both searches run at memchr's speed, so a text that is already right costs little.
    const char *const end = text.data() + text.size();
    for (const char *p = text.data();;) {
        const char *cr = static_cast<const char *>(std::memchr(p, '\r', size_t(end - p)));
        // An LF found before the next CR, or before the end when no CR is left, is not part of a
        // pair.
        if (std::memchr(p, '\n', size_t((cr ? cr : end) - p)))
            return normaliseBreaks(std::string_view(text));
        if (!cr)
            return std::move(text);
        if (cr + 1 == end || cr[1] != '\n')
            return normaliseBreaks(std::string_view(text));
        p = cr + 2;
    }
}

} // namespace vq
