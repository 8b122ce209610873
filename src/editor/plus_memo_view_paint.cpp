// Painting of the editor view: rule colours, selection, control bytes and the end mark.
#include "editor/plus_memo_view.h"

#include "editor/plus_memo_layout.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <map>
#include <optional>

using vq::DisplayLine;
using vq::Offset;

QColor vq::toQColor(TColor c, const QPalette &pal)
{
    // Non-system colours keep red in the low byte, then green, then blue: 0x00336699 gives red
    // 0x99, green 0x66, blue 0x33. System colours map by their low byte to palette roles, others
    // fall back to the text colour.
    if (!isSystemColor(c))
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    switch (c & 0xFF) {
    case 5: return pal.color(QPalette::Base);             // window
    case 8: return pal.color(QPalette::Text);             // window text
    case 13: return pal.color(QPalette::Highlight);       // highlight
    case 14: return pal.color(QPalette::HighlightedText); // highlighted text
    case 15: return pal.color(QPalette::Button);          // button face
    case 18: return pal.color(QPalette::ButtonText);      // button text
    default: return pal.color(QPalette::Text);
    }
}

// --- painting

void TPlusMemoView::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    const QPalette pal = palette();
    p.fillRect(viewport()->rect(), pal.color(QPalette::Base));
    const int lh = lineHeight();
    const std::int64_t before = layout_->displayLineCount();
    const Offset caret = memo_.SelStart();
    // The caret's row in the viewport before any measuring, kept fixed while the loop below
    // re-anchors the top.
    const std::int64_t caretRow = layout_->displayLineOf(caret) - firstVisibleLine();
    const int rows = visibleLineCount();
    // Measuring the rows above the caret moves it down: follow it until nothing changes.
    bool moved = false;
    // Measuring turns unmeasured paragraphs into their real line counts, which can push the
    // caret's display line down; anchorTop moves the top so the caret keeps its row. The loop
    // stops when anchorTop reports no change, the caret is off screen, or after 16 passes.
    for (int pass = 0; pass < 16; ++pass) {
        measureVisible();
        if (caretRow < 0 || caretRow >= rows ||
            !anchorTop(layout_->displayLineOf(caret) - caretRow))
            break;
        moved = true;
    }
    const std::int64_t lines = layout_->displayLineCount();
    const std::int64_t top = firstVisibleLine();
    const Offset selFrom = memo_.SelectionBegin(), selTo = memo_.SelectionEnd();
    // Only the rows asked for, unless following the caret scrolled the view.
    const int r0 = moved ? 0 : std::clamp(e->rect().top() / lh, 0, rows);
    const int r1 = moved ? rows : std::clamp(e->rect().bottom() / lh + 1, r0, rows);
    // Each paragraph on screen is coloured once per paint, over all of its visible lines.
    memo_.highlighter().beginDisplay();
    paintRuns_.clear();
    // Consecutive rows of one paragraph merge into a single entry from the first row's start to
    // the last row's end, so drawLine colours each paragraph once.
    for (int r = r0; r < r1 && top + r < lines; ++r) {
        const auto l = layout_->line(top + r);
        if (paintRuns_.empty() || paintRuns_.back().para != l.para)
            paintRuns_.push_back({l.para, l.from, l.to, false, {}});
        else
            paintRuns_.back().to = l.to;
    }
    for (int r = r0; r < r1 && top + r < lines; ++r)
        drawLine(p, top + r, r * lh, selFrom, selTo);
    // When the text ends inside the viewport, a dashed end mark runs halfway down the row after
    // the last line.
    if (lines - top < rows) {
        const int y = int(lines - top) * lh + lh / 2;
        p.setPen(QPen(Qt::gray, 1, Qt::DashDotLine));
        p.drawLine(leftMargin_, y, viewport()->width() - rightMargin_, y);
    }
    if (hasFocus() && caretOn_) {
        const QRect c = caretRect();
        // Difference mode with white inverts the pixels under the caret, so it shows on any
        // background.
        p.setCompositionMode(QPainter::CompositionMode_Difference);
        p.fillRect(c, Qt::white);
    }
    // Scroll bar updates and the signal are queued to run after this paint; when the view
    // scrolled, a full repaint follows because rows outside this event's rect moved too.
    if (lines != before || moved)
        QMetaObject::invokeMethod(
            this,
            [this, moved] {
                updateScrollBars();
                if (moved)
                    viewport()->update(); // rows outside this paint's area moved too
                emit visibleLinesChanged();
            },
            Qt::QueuedConnection);
}

// Paragraphs not measured yet count as one line; measure those on screen before painting.
void TPlusMemoView::measureVisible()
{
    const std::int64_t top = firstVisibleLine();
    // Asking the layout for each visible row measures its paragraph if it was still counted as one
    // line.
    for (int r = 0, rows = visibleLineCount(); r < rows; ++r)
        layout_->line(top + r);
}

void TPlusMemoView::drawLine(QPainter &p, DisplayLine displayLine, int y, Offset selFrom,
                             Offset selTo)
{
    const vq::ByteMetrics &m = *metrics_;
    const auto l = layout_->line(displayLine);
    const int lh = lineHeight();
    const qreal base = leftMargin_ - horizontalScrollBar()->value();
    const qreal right = viewport()->width();

    // Start near the first visible byte; checkpoints spare walking a long line from its start.
    Offset from = l.from;
    qreal x = 0;
    // Scrolled right on a line at least two strides long, the walk starts at the checkpoint before
    // the left edge less one max advance, so a glyph straddling the edge still draws; x is that
    // checkpoint's stored position.
    if (base < 0 && l.to - l.from >= 2 * kStride) {
        const size_t k = checkpointBefore(l.from, l.to, -base - m.maxAdvance());
        from = strideAt(l.from, k);
        x = xindex_.xs[k];
    }
    // Colours of the bytes that can be on screen (a huge line is never coloured whole).
    const Offset paraStart = memo_.buffer().paragraphStart(l.para);
    const Offset runEnd = std::min(l.to, from + kRunWindow);
    // Reuses an entry for this paragraph that already covers [from, runEnd); otherwise a new one
    // is added for this row alone.
    auto cached = std::find_if(paintRuns_.begin(), paintRuns_.end(), [&](const PaintRuns &c) {
        return c.para == l.para && c.from <= from && c.to >= runEnd;
    });
    if (cached == paintRuns_.end()) {
        paintRuns_.push_back({l.para, from, runEnd, false, {}});
        cached = paintRuns_.end() - 1;
    }
    if (!cached->ready) {
        // Rows come top down, so this row starts the paragraph's visible part; a huge
        // paragraph is coloured only as far as can be on screen.
        cached->from = from;
        // The first row to colour a paragraph sets the span: up to kRunWindow bytes per visible
        // row from here, never less than this row's window; the highlighter takes
        // paragraph-relative offsets, hence minus paraStart.
        cached->to = std::min(cached->to, from + kRunWindow * std::max(1, visibleLineCount()));
        cached->to = std::max(cached->to, runEnd);
        bool guessed = false;
        cached->runs = memo_.highlighter().runsForDisplay(l.para, cached->from - paraStart,
                                                          cached->to - paraStart, guessed);
        cached->ready = true;
        if (guessed)
            guessedPaint_ = true;
    }
    const std::vector<vq::ColourRun> &runs = cached->runs;
    const std::string_view s = memo_.buffer().view(from, l.to - from);

    const QPalette pal = palette();
    struct Look {
        QColor text;
        std::optional<QColor> back;
        std::uint8_t style = 0;
        qreal x0 = 1e300, x1 = -1e300; // extent on this line
    };
    // One look per run plus a plain one at the end; x0/x1 start inverted so a look never met keeps
    // x1 < x0 and gets no background or lines.
    std::vector<Look> looks(runs.size() + 1); // the last one: text without a run
    for (size_t r = 0; r < runs.size(); ++r) {
        const vq::RunLook look =
            vq::lookOf(runs[r], memo_.HighlightColor(), memo_.HighlightBackgnd());
        looks[r].text = look.hasText ? vq::toQColor(look.text, pal) : pal.color(QPalette::Text);
        if (look.hasBackgnd)
            looks[r].back = vq::toQColor(look.backgnd, pal);
        looks[r].style = look.style;
    }
    looks.back().text = pal.color(QPalette::Text);
    const size_t plain = runs.size();
    // The face index is a mask: bold 1, italic 2, alternate font 4, so bold italic is face 3.
    auto faceOf = [](std::uint8_t style) {
        return ((style & vq::fsBold) ? 1 : 0) | ((style & vq::fsItalic) ? 2 : 0) |
               ((style & vq::fsAltFont) ? 4 : 0);
    };

    struct Piece {
        qreal x, w;
        size_t look;
        vq::ByteMetrics::Glyph g;
    };
    std::vector<Piece> pieces;
    const qreal baseline = y + m.ascent();
    // Selection bounds on this line; -1 = not met while walking.
    const Offset lineEndWithBreak = l.lastOfParagraph && l.to < memo_.CharCount() ? l.to + 2 : l.to;
    const bool selHere = selFrom < selTo && selFrom < lineEndWithBreak && selTo > l.from &&
                         !(selFrom == l.to && !l.lastOfParagraph);
    // sx0/sx1 of -1 mean the edge was not met; a selection starting before the walk's first byte
    // begins at the line's start.
    qreal sx0 = selFrom <= from ? base + x : -1, sx1 = -1;

    size_t i = 0, ri = 0;
    int len = 1;
    for (; i < s.size(); i += size_t(len)) {
        const Offset pos = from + Offset(i);
        if (pos == selFrom)
            sx0 = base + x;
        if (pos == selTo)
            sx1 = base + x;
        const qreal a = m.charAdvance(s, i, x, len);
        const qreal px = base + x;
        if (px > right)
            break;
        const Offset rel = pos - paraStart;
        // Bytes are visited in order, so the run index only moves forward; a byte outside every
        // run takes the plain look.
        while (ri < runs.size() && runs[ri].to <= rel)
            ++ri;
        const size_t look = ri < runs.size() && runs[ri].from <= rel ? ri : plain;
        // Bytes left of the viewport still advance x but draw nothing; blank glyphs only widen
        // their look's extent.
        if (px + a >= 0) {
            Look &lk = looks[look];
            lk.x0 = std::min(lk.x0, px);
            lk.x1 = std::max(lk.x1, px + a);
            const vq::ByteMetrics::Glyph g = m.glyphAt(s, i, faceOf(lk.style));
            if (g.kind != vq::ByteMetrics::Glyph::Blank)
                pieces.push_back({px, a, look, g});
        }
        x += a;
    }
    const bool reachedEnd = i >= s.size();
    if (reachedEnd && from + Offset(s.size()) == selTo)
        sx1 = base + x;
    // If the selection goes past the line's end, it reaches one space width further to show the
    // selected break, or to the right edge when the walk stopped there; a start never met puts sx0
    // at the edge, leaving no rectangle.
    if (selHere && sx1 < 0)
        sx1 = reachedEnd ? base + x + (selTo > l.to ? m.spaceWidth() : 0) : right;
    if (selHere && sx0 < 0)
        sx0 = right;

    const QRect lineRect(0, y, int(right), lh);
    QRect selRect;
    if (selHere && sx1 > sx0)
        selRect = QRect(QPoint(qFloor(sx0), y), QPoint(qCeil(sx1) - 1, y + lh - 1));

    // Selected text takes the selection colour; everything else its rule's colour.
    auto drawText = [&](const std::optional<QColor> &over) {
        // Shape glyphs are grouped by face and colour and each group drawn as one glyph run; Text
        // glyphs are drawn as characters, the rest as a boxed label.
        std::map<std::pair<int, QRgb>, std::pair<QList<quint32>, QList<QPointF>>> groups;
        for (const Piece &pc : pieces) {
            const Look &lk = looks[pc.look];
            const QColor c = over ? *over : lk.text;
            const int face = faceOf(lk.style);
            if (pc.g.kind == vq::ByteMetrics::Glyph::Shape) {
                auto &grp = groups[{face, c.rgba()}];
                grp.first.push_back(pc.g.index);
                grp.second.push_back(QPointF(pc.x, baseline));
            } else if (pc.g.kind == vq::ByteMetrics::Glyph::Text) {
                p.setPen(c);
                p.setFont(m.faceQFont(face));
                p.drawText(QPointF(pc.x, baseline), QString::fromUcs4(&pc.g.cp, 1));
            } else {
                p.setPen(c);
                p.setFont(m.labelFont());
                const QRectF r(pc.x + 1, y + 1, pc.w - 2, lh - 2);
                p.drawRect(r.adjusted(0, 0, -1, -1));
                p.drawText(r, Qt::AlignCenter, QLatin1String(pc.g.label));
            }
        }
        for (const auto &[key, grp] : groups) {
            QGlyphRun run;
            run.setRawFont(m.faceFont(key.first));
            run.setGlyphIndexes(grp.first);
            run.setPositions(grp.second);
            p.setPen(QColor::fromRgba(key.second));
            p.drawGlyphRun(QPointF(0, 0), run);
        }
        for (const Look &lk : looks) {
            if (lk.x1 < lk.x0 || !(lk.style & (vq::fsUnderline | vq::fsStrikeOut)))
                continue;
            p.setPen(QPen(over ? *over : lk.text, 1));
            if (lk.style & vq::fsUnderline)
                p.drawLine(QPointF(lk.x0, baseline + 1.5), QPointF(lk.x1, baseline + 1.5));
            if (lk.style & vq::fsStrikeOut) {
                const qreal sy = y + m.ascent() * 0.62;
                p.drawLine(QPointF(lk.x0, sy), QPointF(lk.x1, sy));
            }
        }
    };
    // Two passes: first clipped outside the selection with rule backgrounds and colours, then
    // clipped to the selection with the highlight fill and highlighted text colour.
    p.save();
    const QRegion outside =
        selRect.isEmpty() ? QRegion(lineRect) : QRegion(lineRect).subtracted(selRect);
    p.setClipRegion(outside);
    for (const Look &lk : looks)
        if (lk.back && lk.x1 > lk.x0)
            p.fillRect(QRectF(lk.x0, y, lk.x1 - lk.x0, lh), *lk.back);
    drawText(std::nullopt);
    if (!selRect.isEmpty()) {
        p.setClipRect(selRect);
        p.fillRect(selRect, pal.color(QPalette::Highlight));
        drawText(pal.color(QPalette::HighlightedText));
    }
    p.restore();
    // After walking the whole line with wrapping off, its width is reported to the layout.
    if (reachedEnd && !layout_->wrapping())
        layout_->noteWidth(x);
}
