#pragma once
// Display lines of the editor view. Text is measured with a per-byte advance table, never by
// laying out whole paragraphs, and wrap counts are kept in a running-sum tree so that line
// lookups stay O(log n) on documents of any size.
#include "editor/line_counts.h"
#include "editor/plus_memo.h"

#include <QFont>
#include <QRawFont>

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vq {

class ByteMetrics {
public:
    void setFont(const QFont &font);
    // Documents read as UTF-8 measure whole characters; others one byte per character.
    void setUtf8(bool on);
    bool utf8() const { return utf8_; }
    void setAltFont(const QFont &font);

    // Tab stops every `tabBlanks()` space widths (eight unless set), counted from the text's
    // left edge.
    void setTabBlanks(int blanks);
    int tabBlanks() const { return tabBlanks_; }
    qreal advance(unsigned char c, qreal x) const
    {
        return c == '\t' ? tabWidth_ - std::fmod(x, tabWidth_) : adv_[c];
    }
    // Advance of the character at s[i] drawn at x; `len` gets its length in bytes.
    qreal charAdvance(std::string_view s, size_t i, qreal x, int &len) const
    {
        const auto c = static_cast<unsigned char>(s[i]);
        if (!utf8_ || c < 0x80) {
            len = 1;
            return advance(c, x);
        }
        return wideAdvance(s, i, len);
    }
    qreal width(std::string_view s, qreal x0 = 0) const; // end x of s drawn from x0
    // Whether s drawn from 0 surely ends at or before `limit`: an upper bound in 1/64 pixel
    // steps, summed without the exact walk's per-character work. False also when s holds a
    // character that only the exact walk measures (UTF-8 sequences).
    bool surelyWithin(std::string_view s, qreal limit) const;
    qreal maxAdvance() const { return maxAdv_; } // per byte
    qreal spaceWidth() const { return adv_[' ']; }
    qreal tabWidth() const { return tabWidth_; }
    quint32 glyph(unsigned char c) const { return glyph_[c]; }
    const QRawFont &rawFont() const { return raw_; }
    const QFont &font() const { return font_; }
    const QFont &labelFont() const { return labelFont_; }
    int lineHeight() const { return lineHeight_; }
    qreal ascent() const { return ascent_; }

    // What the character at s[i] is drawn as.
    struct Glyph {
        enum Kind { Blank, Shape, Text, Box } kind = Blank;
        quint32 index = 0;           // in the face's raw font, for Shape
        char32_t cp = 0;             // the character, for Text
        const char *label = nullptr; // for Box
    };
    // Styled faces (bold 1, italic 2, alternate font 4) draw at the plain face's advances,
    // so colouring never moves text.
    Glyph glyphAt(std::string_view s, size_t i, int face) const;
    const QRawFont &faceFont(int face) const;
    QFont faceQFont(int face) const;

    // Bytes shown as a boxed label rather than a glyph.
    static bool isControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7f; }
    static const char *controlLabel(unsigned char c);
    static const char *strayLabel(unsigned char c); // a byte that is no UTF-8 character

private:
    qreal wideAdvance(std::string_view s, size_t i, int &len) const;
    struct Wide {
        qreal adv = 0;
        quint32 glyph = 0;
    };
    const Wide &wide(char32_t cp) const;
    QFont font_, labelFont_, altFont_;
    QRawFont raw_;
    bool utf8_ = false;
    std::array<qreal, 256> adv_{};
    // adv_ rounded up to 1/64 pixel; a tab counts a whole tab width; in UTF-8 documents a byte
    // of a sequence counts more than any limit.
    std::array<std::uint32_t, 256> advCeil_{};
    std::uint32_t printableCeil_ = 0; // the widest of printable ASCII, rounded up
    void fillAdvCeil();
    std::array<quint32, 256> glyph_{};
    std::array<char16_t, 256> char1252_{};
    std::array<qreal, 128> strayAdv_{};
    mutable std::unordered_map<char32_t, Wide> wide_;
    struct Face {
        bool ready = false;
        QRawFont raw;
        std::unordered_map<char32_t, quint32> glyphs;
    };
    mutable std::array<Face, 8> faces_;
    qreal tabWidth_ = 8;
    int tabBlanks_ = 8;
    qreal maxAdv_ = 8;
    int lineHeight_ = 13;
    qreal ascent_ = 10;
};

class WrapLayout : public DisplayLayout {
public:
    WrapLayout(TPlusMemo &memo, const ByteMetrics &metrics);

    // Width available to text; <= 0 turns wrapping off (one display line per paragraph).
    void setWrapWidth(qreal width);
    bool wrapping() const { return wrapWidth_ > 0; }
    // Whole text new, or the width or font changed. Big documents are measured lazily.
    void reset();
    void replaced(Offset pos, Offset removed, Offset inserted);
    // Measures unknown paragraphs until `budgetMs` is spent; false when nothing is left.
    bool idleStep(int budgetMs);
    bool complete() const { return counts_.unknownCount() == 0 && widthCursor_ < 0; }

    DisplayLine displayLineCount() override;
    DisplayLine displayLineOf(Offset pos) override;
    Offset displayLineStart(DisplayLine line) override;

    struct Line {
        Paragraph para = 0;
        Offset from = 0, to = 0; // bytes of the display line, without the break
        bool lastOfParagraph = true;
    };
    Line line(DisplayLine displayLine); // clamped to the existing lines
    // Widest paragraph measured so far (no wrap): the horizontal scroll range.
    qreal maxWidth() const { return maxWidth_; }
    void noteWidth(qreal w)
    {
        if (w > maxWidth_)
            maxWidth_ = w;
    }

private:
    Paragraph paragraphs() const { return counts_.size(); }
    void sync();
    void ensureKnown(Paragraph p);
    bool timeToLook(Paragraph p); // whether an idle pass should read the clock now
    // Whether the paragraph's bytes surely fit one display line, without wrapping them.
    bool surelyOneLine(std::string_view text) const;
    bool countUnknownLines(int budgetMs);
    std::int32_t measureCount(Paragraph p);
    void measureWidth(Paragraph p);
    const std::vector<std::int32_t> &starts(Paragraph p);
    void computeStarts(Paragraph p, std::vector<std::int32_t> &out) const;
    void rewrapLocally(Paragraph p, Offset at, Offset removed, Offset inserted);

    TPlusMemo &memo_;
    const ByteMetrics &m_;
    qreal wrapWidth_ = 0;
    LineCounts counts_;
    Paragraph idleCursor_ = 0;
    Paragraph widthCursor_ = -1; // next paragraph to measure for maxWidth_, -1 when done
    qreal maxWidth_ = 0;
    // Line starts of long paragraphs, so painting a huge paragraph does not re-wrap it.
    std::unordered_map<Paragraph, std::vector<std::int32_t>> cache_;
    std::vector<std::int32_t> scratch_;
    mutable Offset measuredBytes_ = 0; // since an idle pass last read the clock
};

} // namespace vq
