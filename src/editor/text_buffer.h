#pragma once
// The document's bytes, kept in saved form: every paragraph break is CR LF, so an editor
// offset is a byte index. A gap buffer holds the bytes; a partitioned index of paragraph
// starts with one lazily applied delta keeps an edit near the previous one O(1), whatever the
// document's size, and a coarse table from offsets to paragraphs keeps offset->paragraph
// lookups to a few cache lines.
#include "editor/units.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace vq {

class TextBuffer {
public:
    // Texts longer than `narrowLimit` index paragraphs with 64-bit starts, shorter ones with
    // 32-bit starts (tests lower the limit to cross it).
    explicit TextBuffer(Offset narrowLimit = std::numeric_limits<Offset>::max());
    ~TextBuffer();
    TextBuffer(const TextBuffer &) = delete;
    TextBuffer &operator=(const TextBuffer &) = delete;

    // Replaces everything. `crlfText` must already use CR LF for every break.
    void assign(std::string crlfText);

    Offset length() const;
    Paragraph paragraphCount() const; // always >= 1
    Offset paragraphStart(Paragraph p) const;
    Offset paragraphEnd(Paragraph p) const;  // before the CR LF (or the end of text)
    Paragraph paragraphOf(Offset pos) const; // paragraph whose [start, end+2) holds pos

    char at(Offset pos) const;
    std::string text(Offset from, Offset to) const;
    std::string paragraph(Paragraph p) const { return text(paragraphStart(p), paragraphEnd(p)); }
    // A contiguous view of [from, from+len); may move the gap, so it is valid until the next
    // edit or the next call of this function.
    std::string_view view(Offset from, Offset len) const;

    // `crlfText` must use CR LF for every break and pos must not split a CR LF pair.
    void insert(Offset pos, std::string_view crlfText);
    void erase(Offset pos, Offset len);

private:
    struct Impl;
    Impl *d;
};

// Turns every CR, LF, CR LF or LF CR into CR LF; every other byte is kept as it is.
std::string normaliseBreaks(std::string_view text);
// The same, giving back the text itself (no copy) when it already has CR LF only.
std::string normaliseBreaks(std::string &&text);

} // namespace vq
