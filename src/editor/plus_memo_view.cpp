/*
 * Connects one TPlusMemo model to the screen. The constructor gives the model this view's
 * WrapLayout and registers the view as a listener. Model notifications then update the layout,
 * remap offsets the view keeps, resize the scroll bars and repaint. The top of the view is stored
 * as a byte offset, topAnchor_, and display lines are looked up from it on demand. A zero-delay
 * single-shot timer measures the unknown paragraph line counts first and the colour states after
 * them. Offsets are turned into x positions by walking byte advances, and on long lines a per-line
 * cache of x checkpoints every kStride bytes keeps this short.
 */
#include "editor/plus_memo_view.h"

#include "editor/plus_memo_layout.h"
#include "editor/system_clipboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

using vq::DisplayLine;
using vq::Offset;

namespace {
// Both CR and LF end a line's text; caretRect gives a caret on either of them a space's width.
bool isBreakByte(char c) { return c == '\r' || c == '\n'; }
} // namespace

TPlusMemoView::TPlusMemoView(vq::TPlusMemo &memo, QWidget *parent)
    : QAbstractScrollArea(parent), memo_(memo), metrics_(std::make_unique<vq::ByteMetrics>())
{
    // Code reads in columns: the desktop's fixed-width font at its size (the old proportional
    // default fell back to whatever sans font the system had).
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    setFont(f);
    // The metrics get the widget's resolved font and the model's encoding before the layout that
    // measures with them is built below.
    metrics_->setFont(font());
    metrics_->setUtf8(memo_.codec().utf8());
    QFont alt(QStringLiteral("MS Sans Serif"));
    alt.setPointSize(8);
    setAltFont(alt);
    layout_ = std::make_unique<vq::WrapLayout>(memo_, *metrics_);
    memo_.setLayout(layout_.get());
    memo_.addListener(this);
    // A model without a clipboard gets the system one. The port holds no state and lives as
    // long as the program, so a model never keeps a dangling one.
    static vq::SystemClipboard systemClipboard;
    // A clipboard the model already has is kept; the shared port is installed only when there is
    // none.
    if (!memo_.clipboard())
        memo_.setClipboard(&systemClipboard);

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);

    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers a full on-and-off cycle, so each toggle takes half of it; a
    // non-positive value falls back to 500 ms per toggle.
    blink_.setInterval(flash > 0 ? flash / 2 : 500);
    connect(&blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        // The caret rectangle is grown by a pixel on each side so rounding at its edges is
        // repainted too.
        viewport()->update(caretRect().adjusted(-1, -1, 1, 1));
    });
    idle_.setSingleShot(true);
    // A zero interval fires once the event loop has nothing else to do; idle() restarts the timer
    // while work remains.
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, &TPlusMemoView::idle);

    applyScrollBarPolicy();
    applyWrapWidth();
}

TPlusMemoView::~TPlusMemoView()
{
    memo_.removeListener(this);
    // The model's layout is cleared only if it is still this view's, since another layout may have
    // been set since.
    if (memo_.layout() == layout_.get())
        memo_.setLayout(nullptr);
}

int TPlusMemoView::lineHeight() const { return metrics_->lineHeight(); }

int TPlusMemoView::visibleLineCount() const
{
    const int lh = lineHeight();
    // A ceiling division counts a partly shown bottom row: a height of 100 with 13-pixel lines
    // gives (100 + 12) / 13 = 8 rows.
    return (viewport()->height() + lh - 1) / lh;
}

void TPlusMemoView::setCaretWidth(int px)
{
    caretWidth_ = std::max(1, px);
    viewport()->update();
}

void TPlusMemoView::setMargins(int left, int right)
{
    leftMargin_ = std::max(0, left);
    rightMargin_ = std::max(0, right);
    applyWrapWidth();
    viewport()->update();
}

bool TPlusMemoView::layoutComplete() const { return layout_->complete(); }

void TPlusMemoView::setAltFont(const QFont &font)
{
    altFont_ = font;
    metrics_->setAltFont(font);
    viewport()->update();
}

// --- model notifications

void TPlusMemoView::textReplaced(Offset pos, Offset removed, Offset inserted)
{
    // The old top is kept to decide below whether a full repaint is needed.
    const Offset oldTop = topAnchor_;
    layout_->replaced(pos, removed, inserted);
    // Offsets at or before pos stay, offsets after the removed span shift by inserted - removed,
    // and offsets inside it collapse to pos. With pos 10, removed 5 and inserted 2: 20 becomes 17
    // and 12 becomes 10.
    auto map = [&](Offset o) {
        return o <= pos ? o : o >= pos + removed ? o + inserted - removed : pos;
    };
    shownSelFrom_ = map(shownSelFrom_);
    shownSelTo_ = map(shownSelTo_);
    if (topAnchor_ > pos)
        topAnchor_ = topAnchor_ >= pos + removed ? topAnchor_ + inserted - removed : pos;
    // Rewrapping may move line starts, so the anchor is snapped to the start of the display line
    // that now holds it.
    topAnchor_ = layout_->line(layout_->displayLineOf(topAnchor_)).from;
    // x depends only on the bytes before a position: keep the checkpoints before the edit.
    if (xindex_.lineFrom > pos)
        xindex_ = {};
    else if (xindex_.lineFrom >= 0)
        xindex_.xs.resize(std::max<size_t>(
            1, std::min(xindex_.xs.size(), size_t((pos - xindex_.lineFrom) / kStride))));
    updateScrollBars();
    scheduleIdle();
    // Lines above the edit keep their text and colours, but a word may move up a line and a
    // key may begin just before the edit; below it, lines and colours may all shift.
    if (pos < oldTop || topAnchor_ != oldTop)
        viewport()->update();
    else
        updateLines(layout_->displayLineOf(pos) - 2, std::numeric_limits<std::int64_t>::max());
    emit textChanged();
    emit visibleLinesChanged();
}

void TPlusMemoView::updateLines(DisplayLine from, DisplayLine to)
{
    const std::int64_t top = firstVisibleLine();
    const std::int64_t a = std::max<std::int64_t>(from - top, 0);
    const std::int64_t b = std::min<std::int64_t>(to - top, visibleLineCount());
    if (b < a)
        return;
    const int lh = lineHeight();
    viewport()->update(QRect(0, int(a) * lh, viewport()->width(), int(b - a + 1) * lh));
}

void TPlusMemoView::textReset()
{
    // The whole text may have arrived in another encoding, so the metrics switch before the layout
    // measures it again.
    metrics_->setUtf8(memo_.codec().utf8());
    layout_->reset();
    xindex_ = {};
    topAnchor_ = 0;
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    scheduleIdle();
    viewport()->update();
    emit textChanged();
    emit visibleLinesChanged();
}

void TPlusMemoView::selectionMoved()
{
    // Moving the caret shows it solid, and restarting a running timer holds off the next toggle
    // for a full interval. An unfocused view's stopped timer stays stopped.
    caretOn_ = true;
    if (blink_.isActive())
        blink_.start();
    // Repaint where the caret and selection were and where they are now.
    const Offset from = std::min(shownSelFrom_, memo_.SelectionBegin());
    const Offset to = std::max(shownSelTo_, memo_.SelectionEnd());
    // The selection is recorded as drawn now, so the next move repaints what this one drew.
    shownSelFrom_ = memo_.SelectionBegin();
    shownSelTo_ = memo_.SelectionEnd();
    updateLines(layout_->displayLineOf(from), layout_->displayLineOf(to));
    emit caretMoved();
}

void TPlusMemoView::scrollToCaretRequested() { ensureCaretVisible(); }

void TPlusMemoView::propertiesChanged()
{
    // Only a change of encoding changes byte measurements, which makes the checkpoints and the
    // layout stale.
    if (metrics_->utf8() != memo_.codec().utf8()) {
        metrics_->setUtf8(memo_.codec().utf8());
        xindex_ = {};
        layout_->reset();
    }
    scheduleIdle();
    applyScrollBarPolicy();
    applyWrapWidth();
    viewport()->update();
}

// --- layout and scrolling

void TPlusMemoView::applyWrapWidth()
{
    const qreal w = memo_.WordWrap() ? viewport()->width() - leftMargin_ - rightMargin_ : 0;
    const bool wasWrapping = layout_->wrapping();
    // A wrap width of zero or less turns wrapping off, so a viewport narrower than its margins is
    // clamped to 1 and still wraps.
    layout_->setWrapWidth(memo_.WordWrap() ? std::max<qreal>(w, 1) : 0);
    if (layout_->wrapping() != wasWrapping)
        horizontalScrollBar()->setValue(0);
    topAnchor_ = layout_->line(layout_->displayLineOf(topAnchor_)).from;
    updateScrollBars();
    scheduleIdle();
    emit visibleLinesChanged();
}

void TPlusMemoView::applyScrollBarPolicy()
{
    const auto style = memo_.ScrollBars();
    const bool vertical =
        style == vq::TScrollStyle::ssVertical || style == vq::TScrollStyle::ssBoth;
    const bool horizontal =
        style == vq::TScrollStyle::ssHorizontal || style == vq::TScrollStyle::ssBoth;
    // The set of options holds pmoAutoScrollBars when the bars should appear only as needed.
    const bool autoBars = memo_.Options().count(vq::pmoAutoScrollBars) != 0;
    // With wrapping on, a bar that comes and goes would change the wrap width and flicker.
    const auto vPolicy = !vertical                         ? Qt::ScrollBarAlwaysOff
                         : (autoBars && !memo_.WordWrap()) ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOn;
    // Wrapped text never runs past the width, so the horizontal bar is off whenever wrapping is
    // on.
    const auto hPolicy = !horizontal || memo_.WordWrap() ? Qt::ScrollBarAlwaysOff
                         : autoBars                      ? Qt::ScrollBarAsNeeded
                                                         : Qt::ScrollBarAlwaysOn;
    setVerticalScrollBarPolicy(vPolicy);
    setHorizontalScrollBarPolicy(hPolicy);
}

void TPlusMemoView::updateScrollBars()
{
    // Setting a bar's range or value calls scrollContentsBy, which returns early while this flag
    // is set, so the anchor is not rewritten from a half-updated bar.
    if (updatingBars_)
        return;
    updatingBars_ = true;
    const int lh = lineHeight();
    const std::int64_t lines = layout_->displayLineCount();
    const int rows = std::max(1, viewport()->height() / lh);
    // Only whole rows count here, so that the last page is full: 50 lines on 20 rows give a
    // highest top line of 30.
    const std::int64_t maxTop = std::max<std::int64_t>(0, lines - rows);
    std::int64_t top = firstVisibleLine();
    if (top > maxTop) {
        anchorTop(maxTop);
        top = maxTop;
    }
    QScrollBar *v = verticalScrollBar();
    // Scroll bars hold int values, so larger line counts are clamped to INT_MAX.
    v->setRange(0, int(std::min<std::int64_t>(maxTop, INT_MAX)));
    v->setPageStep(rows);
    v->setSingleStep(1);
    v->setValue(int(std::min<std::int64_t>(top, INT_MAX)));

    QScrollBar *h = horizontalScrollBar();
    if (layout_->wrapping()) {
        h->setRange(0, 0);
    } else {
        // The content spans the widest measured paragraph plus both margins and the caret, so a
        // caret after the longest line's end can be scrolled into view.
        const qreal content = layout_->maxWidth() + leftMargin_ + rightMargin_ + caretWidth_;
        h->setRange(0, std::max(0, int(std::min<qreal>(std::ceil(content), INT_MAX)) -
                                       viewport()->width()));
        h->setPageStep(std::max(1, viewport()->width()));
        h->setSingleStep(std::max(1, qRound(metrics_->spaceWidth() * 5)));
    }
    updatingBars_ = false;
}

DisplayLine TPlusMemoView::firstVisibleLine() const { return layout_->displayLineOf(topAnchor_); }

// The line is clamped so the last page stays full, and the top is stored as that line's start
// offset. The result tells callers whether anything moved, so they can skip repainting.
bool TPlusMemoView::anchorTop(DisplayLine line)
{
    const std::int64_t lines = layout_->displayLineCount();
    const int rows = std::max(1, viewport()->height() / lineHeight());
    line = std::clamp<std::int64_t>(line, 0, std::max<std::int64_t>(0, lines - rows));
    const Offset anchor = layout_->displayLineStart(line);
    if (anchor == topAnchor_)
        return false;
    topAnchor_ = anchor;
    return true;
}

void TPlusMemoView::setTopLine(DisplayLine line)
{
    if (!anchorTop(line))
        return;
    updateScrollBars();
    viewport()->update();
    emit visibleLinesChanged();
}

void TPlusMemoView::scrollContentsBy(int dx, int dy)
{
    if (updatingBars_)
        return;
    if (dy != 0) {
        // The vertical bar's value is a display line; it is turned back into the offset the view
        // is anchored by. Horizontal scrolling needs only a repaint, because painting reads the
        // bar's value.
        topAnchor_ = layout_->displayLineStart(verticalScrollBar()->value());
        emit visibleLinesChanged();
    }
    viewport()->update();
}

void TPlusMemoView::ensureCaretVisible()
{
    const Offset caret = memo_.SelStart();
    const int rows = std::max(1, viewport()->height() / lineHeight());
    // Scrolling shows paragraphs whose lines were only estimated; measuring them can push the
    // caret down again, so settle before leaving.
    for (int pass = 0; pass < 16; ++pass) {
        const std::int64_t line = layout_->displayLineOf(caret);
        const std::int64_t top = firstVisibleLine();
        if (line < top)
            setTopLine(line);
        else if (line >= top + rows)
            setTopLine(line - rows + 1);
        else
            break;
        // Measuring what just came into view can change line counts; the loop stops when the
        // caret's row is shown or after 16 passes.
        measureVisible();
    }

    if (layout_->wrapping())
        return;
    const std::int64_t line = layout_->displayLineOf(caret);
    // The view scrolls in whole steps of five space widths, just enough to show the caret. With a
    // step of 35, hx 0, room 500 and x 560: ceil(60 / 35) = 2, so hx becomes 70.
    const qreal x = xOf(layout_->line(line).from, caret);
    const qreal step = std::max<qreal>(1, metrics_->spaceWidth() * 5);
    const qreal room = viewport()->width() - leftMargin_ - rightMargin_ - caretWidth_;
    qreal hx = horizontalScrollBar()->value();
    if (x < hx)
        hx = std::max<qreal>(0, hx - std::ceil((hx - x) / step) * step);
    else if (x > hx + room)
        hx += std::ceil((x - hx - room) / step) * step;
    else
        return;
    // Widening the known maximum first lets the bar's range reach hx, so setValue is not clamped
    // short.
    layout_->noteWidth(hx + room);
    updateScrollBars();
    horizontalScrollBar()->setValue(int(hx));
}

void TPlusMemoView::scheduleIdle()
{
    // The timer is started only when layout or colouring still has work, and never while a run is
    // already pending.
    if ((!layout_->complete() || !memo_.highlighter().complete()) && !idle_.isActive())
        idle_.start();
}

void TPlusMemoView::idle()
{
    // A caret in view keeps its row while the lines above it learn their counts.
    if (layout_->complete()) {
        // Colour states next; repaint once they reach what a paint had to guess.
        const bool more = memo_.highlighter().idleStep(10);
        if (guessedPaint_) {
            // The paragraph of the row just below the view; line() clamps past the last line.
            const std::int64_t lastShown =
                layout_->line(firstVisibleLine() + visibleLineCount()).para;
            if (!more || memo_.highlighter().knownParagraphs() > lastShown) {
                guessedPaint_ = false;
                viewport()->update();
            }
        }
        if (more)
            idle_.start();
        return;
    }
    const Offset caret = memo_.SelStart();
    // The caret's row is taken before measuring, so the top can be moved afterwards to keep the
    // caret on that same row.
    const std::int64_t caretRow = layout_->displayLineOf(caret) - firstVisibleLine();
    const bool more = layout_->idleStep(10);
    // Paragraphs on screen were measured when they were painted, and the text is anchored by
    // offset: only a moved top changes what the viewport shows.
    if (caretRow >= 0 && caretRow < visibleLineCount() &&
        anchorTop(layout_->displayLineOf(caret) - caretRow))
        viewport()->update();
    updateScrollBars();
    emit visibleLinesChanged();
    if (more || !memo_.highlighter().complete())
        idle_.start();
}

// --- geometry

// Checkpoint k of a long line: a character start near lineFrom + k * kStride.
Offset TPlusMemoView::strideAt(Offset lineFrom, size_t k) const
{
    // A checkpoint is snapped with charStart so it never falls inside a multi-byte character.
    return k == 0 ? lineFrom : memo_.charStart(lineFrom + Offset(k) * kStride);
}

void TPlusMemoView::extendCheckpoints()
{
    auto &xs = xindex_.xs;
    const Offset a = strideAt(xindex_.lineFrom, xs.size() - 1),
                 z = strideAt(xindex_.lineFrom, xs.size());
    // Each stretch is measured starting from the previous checkpoint's x, because a tab's advance
    // depends on where it starts.
    xs.push_back(metrics_->width(memo_.buffer().view(a, z - a), xs.back()));
}

qreal TPlusMemoView::xOf(Offset lineFrom, Offset pos)
{
    const auto &b = memo_.buffer();
    // Positions less than two strides into the line are walked directly. Any other line replaces
    // the cached checkpoints with one at x 0.
    if (pos - lineFrom < 2 * kStride)
        return metrics_->width(b.view(lineFrom, pos - lineFrom));
    if (xindex_.lineFrom != lineFrom)
        xindex_ = {lineFrom, {0}};
    auto &xs = xindex_.xs;
    auto k = size_t((pos - lineFrom) / kStride);
    while (xs.size() <= k)
        extendCheckpoints();
    Offset at = strideAt(lineFrom, k);
    // If snapping put the checkpoint past pos, the one before is used, so the span measured never
    // has a negative length.
    if (at > pos)
        at = strideAt(lineFrom, --k);
    return metrics_->width(b.view(at, pos - at), xs[k]);
}

// Index of the last checkpoint of a long line whose x is at most `x`.
size_t TPlusMemoView::checkpointBefore(Offset lineFrom, Offset lineTo, qreal x)
{
    if (xindex_.lineFrom != lineFrom)
        xindex_ = {lineFrom, {0}};
    auto &xs = xindex_.xs;
    // Checkpoints are added until one lies past x or the next would pass the line's end.
    while (xs.back() <= x && lineFrom + Offset(xs.size()) * kStride <= lineTo)
        extendCheckpoints();
    // upper_bound minus one picks the last checkpoint at or left of x; xs[0] is 0, so x >= 0 finds
    // at least index 0.
    return x < 0 ? 0 : size_t(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin()) - 1;
}

Offset TPlusMemoView::posAtX(Offset lineFrom, Offset lineTo, qreal x)
{
    Offset from = lineFrom;
    qreal cx = 0;
    if (lineTo - lineFrom >= 2 * kStride && x > 0) {
        const size_t k = checkpointBefore(lineFrom, lineTo, x);
        from = strideAt(lineFrom, k);
        cx = xindex_.xs[k];
    }
    const std::string_view s = memo_.buffer().view(from, lineTo - from);
    int len = 1;
    for (size_t i = 0; i < s.size(); i += size_t(len)) {
        const qreal a = metrics_->charAdvance(s, i, cx, len);
        // A click in a character's left half lands before it, and a click in the right half after
        // it. For a character at cx 10 with advance 8, x 13 gives 14 > 13, which is before the
        // character, and x 15 gives after.
        if (cx + a / 2 > x)
            return from + Offset(i);
        cx += a;
    }
    return lineTo;
}

Offset TPlusMemoView::offsetAt(QPoint p)
{
    const std::int64_t lines = layout_->displayLineCount();
    // A point above the view gives row -1, the line above the top; the sum is then clamped to
    // existing lines.
    const std::int64_t row = p.y() < 0 ? -1 : p.y() / lineHeight();
    const std::int64_t line = std::clamp<std::int64_t>(firstVisibleLine() + row, 0, lines - 1);
    const auto l = layout_->line(line);
    // A click past the end of a wrapped line stays on that line.
    const Offset to = l.lastOfParagraph ? l.to : std::max(l.from, l.to - 1);
    // Viewport x becomes text x by removing the margin and adding the horizontal scroll.
    const qreal x = p.x() - leftMargin_ + horizontalScrollBar()->value();
    return posAtX(l.from, to, x);
}

QPoint TPlusMemoView::pointOf(Offset pos)
{
    const std::int64_t line = layout_->displayLineOf(pos);
    const qreal x = xOf(layout_->line(line).from, pos);
    // Offsets off screen give negative y, or y past the viewport.
    return QPoint(qRound(leftMargin_ - horizontalScrollBar()->value() + x),
                  int((line - firstVisibleLine()) * lineHeight()));
}

QRect TPlusMemoView::caretRect()
{
    const Offset caret = memo_.SelStart();
    const QPoint p = pointOf(caret);
    int w = caretWidth_;
    if (memo_.Overwrite() && memo_.Options().count(vq::pmoWideOverwriteCaret)) {
        const auto &b = memo_.buffer();
        // At the end of the text there is no character, so it is treated as a line end and gets a
        // space's width.
        const char c = caret < b.length() ? b.at(caret) : '\r';
        qreal a = metrics_->spaceWidth();
        if (!isBreakByte(c)) {
            // Four bytes hold the longest UTF-8 sequence, so the character's advance can be read
            // whole.
            const std::string_view s = b.view(caret, std::min<Offset>(4, b.length() - caret));
            int len = 1;
            a = metrics_->charAdvance(s, 0, 0, len);
        }
        w = std::max(w, qRound(a));
    }
    return QRect(p.x(), p.y(), w, lineHeight());
}

// --- focus, size and font

void TPlusMemoView::focusInEvent(QFocusEvent *e)
{
    caretOn_ = true;
    blink_.start();
    viewport()->update();
    QAbstractScrollArea::focusInEvent(e);
}

void TPlusMemoView::focusOutEvent(QFocusEvent *e)
{
    blink_.stop();
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(e);
}

void TPlusMemoView::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // A new viewport width changes the wrap width.
    applyWrapWidth();
}

void TPlusMemoView::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    // setFont in the constructor sends a FontChange before layout_ exists, so that event is
    // skipped here.
    if (e->type() == QEvent::FontChange && layout_) {
        metrics_->setFont(font());
        relayout();
    }
}

void TPlusMemoView::setTabWidth(int blanks)
{
    // An unchanged tab width skips the full relayout.
    if (blanks == metrics_->tabBlanks())
        return;
    metrics_->setTabBlanks(blanks);
    relayout();
}

int TPlusMemoView::tabWidth() const { return metrics_->tabBlanks(); }

// After a change of what every character measures.
void TPlusMemoView::relayout()
{
    // The checkpoints and the layout hold old measurements; the wrap width is applied again after
    // the reset so the top anchor is snapped to the new lines.
    xindex_ = {};
    layout_->reset();
    applyWrapWidth();
    viewport()->update();
}
