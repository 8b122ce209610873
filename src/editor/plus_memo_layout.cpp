/*
 * Measures text in pixels byte by byte and wraps the memo's paragraphs into display lines.
 * ByteMetrics keeps, for the current font, each byte's advance, the same advances rounded up in
 * 1/64 pixel for quick upper bounds, glyph indexes per face, and box labels for control bytes and
 * undecodable bytes. WrapLayout uses those metrics to keep a display-line count per paragraph, the
 * line starts of long paragraphs, and, without wrapping, the widest paragraph seen. Small
 * documents are measured in reset; bigger ones are measured on demand by displayLineOf and line,
 * and in timed slices by idleStep, whose result is !complete(). After each edit replaced updates
 * only the touched paragraphs, and sync rebuilds everything when the paragraph count no longer
 * matches the memo.
 */
#include "editor/plus_memo_layout.h"

#include "base/text_codec.h"
#include "editor/document_codec.h"

#include <QElapsedTimer>
#include <QFontMetricsF>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace vq {

namespace {
// Documents up to this size are measured at once; bigger ones on demand and when idle.
constexpr Offset kSyncBytes = 2 * 1024 * 1024;
// Bytes an edit may measure before leaving the rest to the idle pass.
constexpr Offset kEditBudget = 4 * 1024 * 1024;
// Paragraphs longer than this keep their line starts cached.
constexpr Offset kCacheMin = 1024;
// Idle passes read the clock every 64 paragraphs (reading it costs more than measuring a
// short paragraph), or sooner once this many bytes were measured.
constexpr std::int64_t kClockEvery = 63;
// With kClockEvery used as a mask, timeToLook says yes at paragraphs 0, 64, 128 and so on, or
// earlier once 64 KiB were measured since the last look.
constexpr Offset kClockBytes = 64 * 1024;
// Short paragraphs are read through views of this many bytes.
constexpr Offset kBatchBytes = 256 * 1024;

// Box labels for bytes 0 to 31, indexed by byte value; these are the ASCII names of the control
// codes.
const char *const kLabels[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                 "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                 "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                 "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// Greedy wrap: break after the last blank that fits, inside a word only when it is longer
// than the line. Blanks may hang past the edge. Calls onBreak(start) for every line after the
// first; the walk stops when it returns false.
template <class Emit>
void wrapBytes(std::string_view s, qreal width, const ByteMetrics &m, Emit onBreak)
{
    // x is the pen position within the current line, lineStart the byte the line begins at, brk
    // the byte after the last blank seen (a break candidate), and len the byte length of the
    // current character as reported by charAdvance.
    qreal x = 0;
    size_t lineStart = 0, brk = 0;
    int len = 1;
    for (size_t i = 0; i < s.size(); i += size_t(len)) {
        const auto c = static_cast<unsigned char>(s[i]);
        const bool blank = c == ' ' || c == '\t';
        qreal a = m.charAdvance(s, i, x, len);
        // The loop can run more than once: after a break the carried text is measured again, and
        // if it still overflows, brk is no longer past lineStart, so the word is cut at i. Example
        // with width 10 and every character 3 wide, "ab cd": the blank sets brk to 3, c would
        // reach 12, so the break is at 3 and x becomes 0; the lines are "ab " and "cd". When i
        // equals lineStart, one overwide character stays on its own line rather than looping
        // forever.
        while (!blank && x + a > width && i > lineStart) {
            const size_t next = brk > lineStart ? brk : i;
            if (!onBreak(next))
                return;
            lineStart = next;
            // The new line starts with the bytes between the break and i, so their width is the
            // new pen position, and the current character's advance is taken again from there
            // because a tab's advance depends on x.
            x = m.width(s.substr(next, i - next));
            a = m.charAdvance(s, i, x, len);
        }
        x += a;
        if (blank)
            brk = i + 1;
    }
}

std::array<std::string, 128> makeStrayLabels()
{
    std::array<std::string, 128> out;
    for (int b = 0; b < 128; ++b) {
        char buf[8];
        // Labels run from x80 for byte 0x80 to xFF for byte 0xFF, indexed by byte minus 0x80.
        std::snprintf(buf, sizeof buf, "x%02X", 0x80 + b);
        out[size_t(b)] = buf;
    }
    return out;
}
const std::array<std::string, 128> kStrayLabels = makeStrayLabels();
} // namespace

// Only bytes below 32 are looked up in the table; any other byte passed here is labelled DEL.
const char *ByteMetrics::controlLabel(unsigned char c) { return c < 32 ? kLabels[c] : "DEL"; }

const char *ByteMetrics::strayLabel(unsigned char c)
{
    // Undecodable high bytes get their hex label; lower bytes fall back to the control labels.
    return c >= 0x80 ? kStrayLabels[c - 0x80].c_str() : controlLabel(c);
}

void ByteMetrics::setUtf8(bool on)
{
    // The ceiling table depends on this flag, since high bytes are measured differently in UTF-8
    // mode.
    utf8_ = on;
    fillAdvCeil();
}

void ByteMetrics::setTabBlanks(int blanks)
{
    // At least one blank per tab, and a tab width of at least one pixel even when a blank has no
    // width; maxAdv_ only grows here.
    tabBlanks_ = std::max(1, blanks);
    tabWidth_ = std::max<qreal>(1, tabBlanks_ * adv_[' ']);
    maxAdv_ = std::max(maxAdv_, tabWidth_);
    fillAdvCeil();
}

void ByteMetrics::fillAdvCeil()
{
    // Ceilings are in 1/64 pixel and rounded up so their sum never underestimates. In UTF-8 a high
    // byte begins a character whose width this table cannot know, so it gets 2^30; one such byte
    // already exceeds any cap below 2^30 (a limit under 2^24 pixels), which sends the text to the
    // exact measurement.
    constexpr std::uint32_t kTooWide = 1u << 30;
    for (int b = 0; b < 256; ++b)
        advCeil_[size_t(b)] =
            utf8_ && b >= 0x80 ? kTooWide : std::uint32_t(std::ceil(adv_[size_t(b)] * 64));
    // A tab ends at the next stop: never more than a whole tab width on.
    advCeil_['\t'] = std::uint32_t(std::ceil(tabWidth_ * 64));
    // The widest printable ASCII byte, 0x20 through 0x7e (end iterator exclusive), used as the
    // per-byte bound for words that are all printable.
    printableCeil_ = *std::max_element(advCeil_.begin() + 0x20, advCeil_.begin() + 0x7f);
}

namespace {
// Whether any of the eight bytes is outside printable ASCII (0x20 to 0x7e).
bool unprintableIn(std::uint64_t x)
{
    // Per byte, the high bit of the result is set when the byte is 0x80 or above (x), is 0x7f or
    // above (x + 1), or is below 0x20 (x - 0x20 borrows while x's high bit is clear). Carries and
    // borrows between bytes can add flags but not remove any, so a false alarm only takes the
    // exact per-byte path.
    constexpr std::uint64_t ones = 0x0101010101010101, highs = ones * 0x80;
    return ((x | (x + ones) | ((x - ones * 0x20) & ~x)) & highs) != 0;
}
} // namespace

// A quick upper bound: true only when the rounded-up advances of s sum within limit. False never
// means the text is too wide, only that this test cannot tell.
bool ByteMetrics::surelyWithin(std::string_view s, qreal limit) const
{
    // One step of slack covers the rounding of the exact walk's floating-point sum.
    if (!(limit * 64 >= 1) || limit * 64 > qreal(std::numeric_limits<std::uint32_t>::max()))
        return false;
    // The negated comparison above also rejects a NaN limit. cap keeps one 1/64 pixel step below
    // the limit; for a limit of 100 pixels cap is 6399.
    const auto cap = std::uint64_t(limit * 64) - 1;
    const auto *p = reinterpret_cast<const unsigned char *>(s.data());
    std::uint64_t sum = 0;
    size_t i = 0;
    // Eight bytes of printable ASCII at a time count eight of the widest such; other words a
    // byte at a time. A byte adds at most 2^30, so testing every 64 bytes cannot overflow.
    for (const size_t n = s.size() & ~size_t(7); i < n;) {
        // Whole 8-byte words are handled in chunks of 64 bytes so the cap check can stop early on
        // long text; the at most seven trailing bytes are added one by one after the loop.
        for (const size_t end = std::min(n, i + 64); i < end; i += 8) {
            std::uint64_t x;
            std::memcpy(&x, p + i, 8);
            if (!unprintableIn(x)) {
                sum += 8 * std::uint64_t(printableCeil_);
                continue;
            }
            for (size_t j = i; j < i + 8; ++j)
                sum += advCeil_[p[j]];
        }
        if (sum > cap)
            return false;
    }
    for (; i < s.size(); ++i)
        sum += advCeil_[p[i]];
    return sum <= cap;
}

void ByteMetrics::setAltFont(const QFont &font)
{
    // Face bit 4 chooses this font, so every cached face is dropped and rebuilt on next use.
    altFont_ = font;
    for (Face &f : faces_)
        f = Face();
}

// The stray table is indexed by byte minus 0x80, so this path expects a byte of 0x80 or above. len
// reports how many bytes the character took; an invalid sequence counts as one byte drawn as its
// hex label.
qreal ByteMetrics::wideAdvance(std::string_view s, size_t i, int &len) const
{
    char32_t cp = 0;
    len = DocumentCodec::utf8SequenceAt(s, i, &cp);
    if (!len) {
        len = 1;
        return strayAdv_[static_cast<unsigned char>(s[i]) - 0x80];
    }
    return wide(cp).adv;
}

// Results are memoised per code point in wide_; setFont clears the map because advances belong to
// a font.
const ByteMetrics::Wide &ByteMetrics::wide(char32_t cp) const
{
    const auto it = wide_.find(cp);
    if (it != wide_.end())
        return it->second;
    Wide w;
    const QString ch = QString::fromUcs4(&cp, 1);
    w.adv = QFontMetricsF(font_).horizontalAdvance(ch);
    // A glyph index is kept only when the raw font maps the character to one non-zero glyph;
    // otherwise glyph stays 0 and glyphAt reports the character as Text instead of a Shape.
    if (raw_.isValid()) {
        const QList<quint32> g = raw_.glyphIndexesForString(ch);
        if (g.size() == 1 && g[0] != 0) {
            w.glyph = g[0];
            w.adv = raw_.advancesForGlyphIndexes(g).value(0).x();
        }
    }
    return wide_.emplace(cp, w).first->second;
}

QFont ByteMetrics::faceQFont(int face) const
{
    // Face bits: 1 bold, 2 italic, 4 the alternative font, used only when it has a family name.
    // Kerning is off, as in setFont, so widths add per character.
    QFont f = (face & 4) && altFont_.family() != QString() ? altFont_ : font_;
    f.setKerning(false);
    if (face & 1)
        f.setBold(true);
    if (face & 2)
        f.setItalic(true);
    return f;
}

const QRawFont &ByteMetrics::faceFont(int face) const
{
    // Face 0 is the main raw font; faces 1 to 7 are built on first use and cached in faces_.
    face &= 7;
    if (face == 0)
        return raw_;
    Face &f = faces_[size_t(face)];
    if (!f.ready) {
        f.raw = QRawFont::fromFont(faceQFont(face));
        f.ready = true;
    }
    return f.raw;
}

ByteMetrics::Glyph ByteMetrics::glyphAt(std::string_view s, size_t i, int face) const
{
    Glyph g;
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    if (c == ' ' || c == '\t')
        return g;
    // Control bytes are drawn as a box with their label; blanks above return a default Glyph.
    if (isControl(c)) {
        g.kind = Glyph::Box;
        g.label = controlLabel(c);
        return g;
    }
    quint32 plain = 0;
    // In single-byte mode, and for ASCII in UTF-8 mode, the glyph and code point come from the
    // per-byte tables filled by setFont.
    if (!utf8_ || c < 0x80) {
        plain = glyph_[c];
        cp = char1252_[c];
    } else {
        if (!DocumentCodec::utf8SequenceAt(s, i, &cp)) {
            g.kind = Glyph::Box;
            g.label = strayLabel(c);
            return g;
        }
        plain = wide(cp).glyph;
    }
    g.cp = cp;
    // A styled face looks the code point up in that face's own glyph cache; 0 is stored when the
    // face has no single glyph for it, so the miss is not looked up again.
    if (face & 7) {
        Face &f = faces_[size_t(face & 7)];
        const QRawFont &raw = faceFont(face);
        auto it = f.glyphs.find(cp);
        if (it == f.glyphs.end()) {
            quint32 idx = 0;
            if (raw.isValid()) {
                const QList<quint32> gl = raw.glyphIndexesForString(QString::fromUcs4(&cp, 1));
                if (gl.size() == 1)
                    idx = gl[0];
            }
            it = f.glyphs.emplace(cp, idx).first;
        }
        plain = it->second;
    }
    // A non-zero glyph index is drawn as a shape; index 0 falls back to drawing the code point as
    // text.
    g.kind = plain ? Glyph::Shape : Glyph::Text;
    g.index = plain;
    return g;
}

void ByteMetrics::setFont(const QFont &font)
{
    font_ = font;
    font_.setKerning(false);
    raw_ = QRawFont::fromFont(font_);
    const QFontMetricsF fm(font_);
    // Line height is rounded up to whole pixels and is at least 1; control and stray labels use a
    // font about 0.6 of the line height, at least 6 pixels.
    lineHeight_ = qMax(1, qCeil(fm.lineSpacing()));
    ascent_ = fm.ascent();
    labelFont_ = font_;
    labelFont_.setPixelSize(qMax(6, qRound(fm.height() * 0.6)));
    const QFontMetricsF lm(labelFont_);

    std::string all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[size_t(b)] = char(b);
    // Every byte value is converted at once; the loop reads chars[b] for each b, so this relies on
    // one QChar per byte.
    const QString chars = bytesToText(all);
    maxAdv_ = 0;
    for (int b = 0; b < 256; ++b) {
        char1252_[size_t(b)] = chars[b].unicode();
        glyph_[size_t(b)] = 0;
        if (isControl(uchar(b))) {
            // A control byte's advance is its label's width plus 5 pixels for the box around it.
            adv_[size_t(b)] = lm.horizontalAdvance(QLatin1String(controlLabel(uchar(b)))) + 5;
        } else {
            const QString ch(chars[b]);
            qreal a = fm.horizontalAdvance(ch);
            if (raw_.isValid()) {
                const QList<quint32> g = raw_.glyphIndexesForString(ch);
                if (g.size() == 1 && g[0] != 0) {
                    glyph_[size_t(b)] = g[0];
                    a = raw_.advancesForGlyphIndexes(g).value(0).x();
                }
            }
            adv_[size_t(b)] = a;
        }
        maxAdv_ = std::max(maxAdv_, adv_[size_t(b)]);
    }
    // A tab's advance depends on the pen position, so its fixed advance is 0 and tabWidth_ bounds
    // it instead.
    adv_['\t'] = 0;
    tabWidth_ = std::max<qreal>(1, tabBlanks_ * adv_[' ']);
    maxAdv_ = std::max(maxAdv_, tabWidth_);
    for (int b = 0; b < 128; ++b) {
        strayAdv_[size_t(b)] = lm.horizontalAdvance(QLatin1String(strayLabel(uchar(0x80 + b)))) + 5;
        maxAdv_ = std::max(maxAdv_, strayAdv_[size_t(b)]);
    }
    // A character of two bytes or more is rarely wider than two line heights.
    maxAdv_ = std::max(maxAdv_, fm.height());
    // The new font invalidates the per-code-point and per-face caches, and the ceilings derived
    // from adv_.
    wide_.clear();
    for (Face &f : faces_)
        f = Face();
    fillAdvCeil();
}

// Returns the pen position after s, starting at x0, not the width alone; passing x0 lets tabs land
// on the right stops.
qreal ByteMetrics::width(std::string_view s, qreal x0) const
{
    qreal x = x0;
    if (!utf8_) {
        for (char c : s)
            x += advance(static_cast<unsigned char>(c), x);
        return x;
    }
    int len = 1;
    for (size_t i = 0; i < s.size(); i += size_t(len))
        x += charAdvance(s, i, x, len);
    return x;
}

WrapLayout::WrapLayout(TPlusMemo &memo, const ByteMetrics &metrics) : memo_(memo), m_(metrics)
{
    reset();
}

void WrapLayout::setWrapWidth(qreal width)
{
    // A positive width is raised to the widest advance so any single character fits a line on its
    // own; zero or negative widths are stored as 0. An unchanged width keeps all measurements.
    width = width > 0 ? std::max(width, m_.maxAdvance()) : 0;
    if (width == wrapWidth_)
        return;
    wrapWidth_ = width;
    reset();
}

void WrapLayout::reset()
{
    const std::int64_t n = memo_.ParagraphCount();
    // Documents up to 2 MiB are measured here in full; bigger ones are left to idleStep and to
    // on-demand measuring.
    const bool small = memo_.CharCount() <= kSyncBytes;
    cache_.clear();
    maxWidth_ = 0;
    idleCursor_ = 0;
    counts_.reset(n, !wrapping());
    // Without wrapping only widths matter: widthCursor_ is the next paragraph to measure and -1
    // means all are done. With wrapping widths are not tracked, so it is -1 from the start.
    if (!wrapping()) {
        widthCursor_ = 0;
        if (small)
            while (widthCursor_ >= 0 && widthCursor_ < n)
                measureWidth(widthCursor_++);
        if (widthCursor_ >= n)
            widthCursor_ = -1;
    } else {
        widthCursor_ = -1;
        if (small)
            for (std::int64_t p = 0; p < n; ++p)
                counts_.set(p, measureCount(p));
    }
}

void WrapLayout::replaced(Offset pos, Offset removed, Offset inserted)
{
    const TextBuffer &b = memo_.buffer();
    // first is the edited paragraph, kNew the line breaks in the inserted text and kOld those in
    // the removed text. Example: inserting "a\r\nb" into paragraph 5 of 10 gives nNew 11 and kNew
    // 1, so kOld is 1 + 10 - 11 = 0. Counts that do not fit the stored table rebuild everything.
    const std::int64_t nOld = paragraphs(), nNew = b.paragraphCount();
    const std::int64_t first = b.paragraphOf(pos);
    const std::int64_t kNew = b.paragraphOf(pos + inserted) - first;
    const std::int64_t kOld = kNew + nOld - nNew;
    if (kOld < 0 || first + kOld >= nOld || first + kNew >= nNew) {
        reset();
        return;
    }
    Offset budget = kEditBudget;
    // With wrapping, the first paragraph (always true) is measured whatever its size; the others
    // only while the 4 MiB budget lasts, leaving the rest unknown for later. Without wrapping a
    // width is measured only if it fits the budget, but the budget shrinks either way.
    auto measure = [&](std::int64_t p, bool always) {
        const Offset len = b.paragraphEnd(p) - b.paragraphStart(p);
        if (!wrapping()) {
            if (len <= budget)
                measureWidth(p);
            budget -= len;
            return;
        }
        if (counts_.known(p) || (!always && len > budget))
            return;
        budget -= len;
        counts_.set(p, measureCount(p));
    };

    if (kOld != kNew) {
        // Paragraph indexes after the edit shift, and the cache is keyed by paragraph, so all
        // cached starts are dropped.
        counts_.replace(first, kOld + 1, kNew + 1, !wrapping());
        cache_.clear();
        for (std::int64_t i = first; i <= first + kNew; ++i)
            measure(i, i == first);
    } else if (kNew == 0 && wrapping() && counts_.known(first) && cache_.count(first)) {
        // One paragraph edited in place whose line starts are cached: only the lines near the edit
        // are wrapped again.
        rewrapLocally(first, pos - b.paragraphStart(first), removed, inserted);
        counts_.set(first, std::int32_t(cache_[first].size()));
    } else {
        for (std::int64_t i = first; i <= first + kNew; ++i) {
            cache_.erase(i);
            if (!wrapping()) {
                measure(i, true);
                continue;
            }
            counts_.forget(i);
            measure(i, i == first);
        }
    }
    // The idle walk is pulled back so paragraphs the budget left unknown are visited again.
    if (idleCursor_ > first)
        idleCursor_ = first;
}

bool WrapLayout::timeToLook(Paragraph p)
{
    // Returns true at most at each 64th paragraph or after 64 KiB were measured, then restarts the
    // byte count.
    if ((p & kClockEvery) != 0 && measuredBytes_ < kClockBytes)
        return false;
    measuredBytes_ = 0;
    return true;
}

bool WrapLayout::idleStep(int budgetMs)
{
    QElapsedTimer t;
    t.start();
    const std::int64_t n = paragraphs();
    // When counting ran out of time the width walk waits for a later call.
    if (wrapping() && !countUnknownLines(budgetMs))
        return !complete();
    while (widthCursor_ >= 0 && widthCursor_ < n) {
        measureWidth(widthCursor_++);
        if (timeToLook(widthCursor_) && t.elapsed() >= budgetMs)
            break;
    }
    if (widthCursor_ >= n)
        widthCursor_ = -1;
    return !complete();
}

// Walks the paragraphs from idleCursor_, reading short ones through one view of the text
// and each start once: on open this runs over every paragraph of the document. False when
// the budget ran out first.
bool WrapLayout::countUnknownLines(int budgetMs)
{
    QElapsedTimer t;
    t.start();
    sync();
    const TextBuffer &b = memo_.buffer();
    const std::int64_t n = paragraphs();
    std::string_view batch;
    Offset batchFrom = 0;
    for (int lap = 0; counts_.unknownCount() > 0 && lap < 2; ++lap) {
        // start is the byte offset of paragraph idleCursor_. For the last paragraph next is length
        // + 2, so next - 2 - start is its length just as the CR LF is subtracted for the others.
        Offset start = idleCursor_ < n ? b.paragraphStart(idleCursor_) : 0;
        for (; idleCursor_ < n && counts_.unknownCount() > 0; ++idleCursor_) {
            const Paragraph p = idleCursor_;
            const Offset next = p + 1 < n ? b.paragraphStart(p + 1) : b.length() + 2;
            if (!counts_.known(p)) {
                const Offset len = next - 2 - start;
                if (len > kBatchBytes) {
                    counts_.set(p, measureCount(p));
                    batch = {}; // measuring may have moved the text
                } else {
                    // A new view is taken only when the paragraph lies outside the current one;
                    // views end at the document's end, so the test uses the view's real size.
                    if (start < batchFrom || start + len > batchFrom + Offset(batch.size())) {
                        batchFrom = start;
                        batch = b.view(start, kBatchBytes);
                    }
                    const auto text = batch.substr(size_t(start - batchFrom), size_t(len));
                    // The cheap bound answers most short paragraphs without wrapping them; the
                    // rest are wrapped exactly.
                    if (surelyOneLine(text)) {
                        measuredBytes_ += len;
                        counts_.set(p, 1);
                    } else {
                        counts_.set(p, measureCount(p));
                        batch = {};
                    }
                }
            }
            start = next;
            if (timeToLook(p) && t.elapsed() >= budgetMs) {
                // Paragraph p is done, so the next call resumes after it.
                ++idleCursor_;
                return false;
            }
        }
        // The second lap starts from paragraph 0 to reach paragraphs before where the walk began.
        if (counts_.unknownCount() > 0)
            idleCursor_ = 0;
    }
    return true;
}

// An edit inside a long paragraph: wrap again from a little before the edited line until a
// new line start meets an old one past the edit; from there on the lines are the old ones.
void WrapLayout::rewrapLocally(Paragraph p, Offset at, Offset removed, Offset inserted)
{
    std::vector<std::int32_t> &st = cache_[p];
    const TextBuffer &b = memo_.buffer();
    const Offset start = b.paragraphStart(p);
    const Offset delta = inserted - removed;
    // Line starts are relative to the paragraph start and sorted; k is the line holding the edit
    // and j starts the rewrap two lines earlier, since an edit can let text move back to earlier
    // lines. Example: starts 0,80,160,240,320 and 5 bytes inserted at 170 give k 2 and j 0.
    const auto k = std::upper_bound(st.begin(), st.end(), std::int32_t(at)) - st.begin() - 1;
    const auto j = std::max<std::ptrdiff_t>(0, k - 2);
    const std::vector<std::int32_t> old(st.begin() + j, st.end()); // old starts from line j on
    const std::int32_t from = st[size_t(j)];
    // Line j's start is kept; the new breaks are appended after it.
    st.resize(size_t(j) + 1);
    size_t tail = old.size(); // index in `old` where the lines meet again
    wrapBytes(
        b.view(start + from, b.paragraphEnd(p) - start - from), wrapWidth_, m_, [&](size_t rel) {
            const Offset s = from + Offset(rel);
            if (s >= at + inserted) {
                const auto it = std::lower_bound(old.begin(), old.end(), std::int32_t(s - delta));
                // A new break past the inserted text meets an old start, shifted back by delta,
                // that lies past the removed bytes: greedy wrapping from a line start depends only
                // on the text after it, so every later start is the old one moved by delta. In the
                // example a break at 245 meets the old 240, giving 0,80,160,245,325.
                if (it != old.end() && *it == s - delta && *it >= at + removed) {
                    tail = size_t(it - old.begin());
                    return false;
                }
            }
            st.push_back(std::int32_t(s));
            return true;
        });
    for (size_t i = tail; i < old.size(); ++i)
        st.push_back(std::int32_t(old[i] + delta));
}

// Another listener may ask before this layout has heard of a change.
void WrapLayout::sync()
{
    // Counts no longer match the memo's paragraphs, so everything is measured again.
    if (paragraphs() != memo_.ParagraphCount())
        reset();
}

DisplayLine WrapLayout::displayLineCount()
{
    sync();
    return counts_.total();
}

DisplayLine WrapLayout::displayLineOf(Offset pos)
{
    sync();
    const TextBuffer &b = memo_.buffer();
    pos = std::clamp<Offset>(pos, 0, b.length());
    // The paragraph is clamped to the last one. The answer is the lines before it plus the index
    // of the last start at or before pos: with starts 0,80,160 and pos 100 bytes in, upper_bound
    // gives 2, so the line is base + 1.
    const std::int64_t p = std::min(b.paragraphOf(pos), paragraphs() - 1);
    ensureKnown(p);
    const std::int64_t base = counts_.prefix(p);
    if (counts_.count(p) == 1)
        return base;
    const auto &st = starts(p);
    const auto rel = std::int32_t(pos - b.paragraphStart(p));
    return base + (std::upper_bound(st.begin(), st.end(), rel) - st.begin()) - 1;
}

Offset WrapLayout::displayLineStart(DisplayLine line)
{
    const Line l = this->line(line);
    return l.from;
}

WrapLayout::Line WrapLayout::line(DisplayLine displayLine)
{
    sync();
    const TextBuffer &b = memo_.buffer();
    std::int64_t p = 0, k = 0;
    // Finding the paragraph uses the current counts; measuring an unknown paragraph can change
    // them and where the line falls, so the search repeats until it lands on a known paragraph.
    for (;;) {
        const std::int64_t total = displayLineCount();
        p = counts_.find(std::clamp<std::int64_t>(displayLine, 0, total - 1), k);
        if (counts_.known(p))
            break;
        ensureKnown(p);
    }
    Line l;
    l.para = p;
    const Offset start = b.paragraphStart(p), end = b.paragraphEnd(p);
    if (counts_.count(p) == 1) {
        l.from = start;
        l.to = end;
        return l;
    }
    const auto &st = starts(p);
    // k is clamped to the starts actually present; the last line of a paragraph ends at the
    // paragraph's end and is flagged as such.
    k = std::min<std::int64_t>(k, std::int64_t(st.size()) - 1);
    l.from = start + st[size_t(k)];
    l.lastOfParagraph = k + 1 >= std::int64_t(st.size());
    l.to = l.lastOfParagraph ? end : start + st[size_t(k + 1)];
    return l;
}

void WrapLayout::ensureKnown(Paragraph p)
{
    if (p < 0 || p >= paragraphs() || counts_.known(p))
        return;
    counts_.set(p, measureCount(p));
}

std::int32_t WrapLayout::measureCount(Paragraph p)
{
    if (!wrapping())
        return 1;
    const TextBuffer &b = memo_.buffer();
    const Offset len = b.paragraphEnd(p) - b.paragraphStart(p);
    // The cheap bound saves wrapping a paragraph that surely fits one line. Longer paragraphs keep
    // their starts in cache_; the scratch vector is overwritten by the next computation.
    if (surelyOneLine(b.view(b.paragraphStart(p), len)))
        return 1;
    if (len > kCacheMin) {
        auto &st = cache_[p];
        computeStarts(p, st);
        return std::int32_t(st.size());
    }
    computeStarts(p, scratch_);
    return std::int32_t(scratch_.size());
}

bool WrapLayout::surelyOneLine(std::string_view text) const
{
    // The first test reads no bytes: byte count times the widest advance. Only if that fails are
    // the rounded-up advances summed.
    return qreal(text.size()) * m_.maxAdvance() <= wrapWidth_ || m_.surelyWithin(text, wrapWidth_);
}

void WrapLayout::measureWidth(Paragraph p)
{
    const TextBuffer &b = memo_.buffer();
    const Offset start = b.paragraphStart(p), len = b.paragraphEnd(p) - start;
    // A paragraph that cannot be wider than the widest one already seen is not measured.
    if (qreal(len) * m_.maxAdvance() <= maxWidth_)
        return;
    measuredBytes_ += len;
    noteWidth(m_.width(b.view(start, len)));
}

const std::vector<std::int32_t> &WrapLayout::starts(Paragraph p)
{
    // Unwrapped and one-line paragraphs share one start at 0. The reference to scratch_ is valid
    // only until the next computation into it, and those into cache_ until it is cleared.
    static const std::vector<std::int32_t> single{0};
    if (!wrapping() || counts_.count(p) == 1)
        return single;
    const auto it = cache_.find(p);
    if (it != cache_.end())
        return it->second;
    const TextBuffer &b = memo_.buffer();
    if (b.paragraphEnd(p) - b.paragraphStart(p) > kCacheMin) {
        // Over 32 cached paragraphs the whole cache is cleared, which bounds its memory.
        if (cache_.size() > 32)
            cache_.clear();
        auto &st = cache_[p];
        computeStarts(p, st);
        return st;
    }
    computeStarts(p, scratch_);
    return scratch_;
}

void WrapLayout::computeStarts(Paragraph p, std::vector<std::int32_t> &out) const
{
    const TextBuffer &b = memo_.buffer();
    const Offset start = b.paragraphStart(p);
    // The first line always starts at 0; each further start comes from the wrap walk, and the
    // bytes count toward timeToLook.
    measuredBytes_ += b.paragraphEnd(p) - start;
    out.clear();
    out.push_back(0);
    wrapBytes(b.view(start, b.paragraphEnd(p) - start), wrapWidth_, m_, [&](size_t s) {
        out.push_back(std::int32_t(s));
        return true;
    });
}

} // namespace vq
