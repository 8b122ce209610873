// Keyboard, mouse and drag input of the editor view.
#include "editor/plus_memo_view.h"

#include "editor/plus_memo_layout.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

using vq::DisplayLine;
using vq::Offset;

namespace {
bool isBreakByte(char c) { return c == '\r' || c == '\n'; }
} // namespace

// Claimed keys are accepted at ShortcutOverride so Qt delivers them to this view as key presses
// instead of firing a window shortcut with the same sequence.
bool TPlusMemoView::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (claimsKey(k)) {
            k->accept();
            return true;
        }
    }
    // Tab is typed, not used to move the focus.
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Tab with no Ctrl or Alt (Shift allowed) goes straight to keyPressEvent, so
        // QAbstractScrollArea never sees it; Ctrl+Tab and Alt+Tab still take the default path.
        if (k->key() == Qt::Key_Tab &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

bool TPlusMemoView::canEdit() const { return !memo_.ReadOnly(); }

void TPlusMemoView::newLine()
{
    // Inserts CRLF plus, when keepIndentation_ is on, the indentation before the selection; on a
    // read-only memo nothing happens.
    if (!canEdit())
        return;
    std::string text = "\r\n";
    if (keepIndentation_)
        text += memo_.IndentationBeforeSelection();
    memo_.InsertText(text);
}

void TPlusMemoView::inputMethodEvent(QInputMethodEvent *e)
{
    // Only the committed string is typed, encoded with the memo's codec; the event is accepted
    // even when nothing was committed.
    if (!e->commitString().isEmpty())
        memo_.TypeText(memo_.codec().encode(e->commitString()));
    e->accept();
}

void TPlusMemoView::moveTo(Offset pos, bool extend, bool keepGoalX)
{
    // goalX_ of -1 means no remembered column; vertical moves pass keepGoalX so a run of Up/Down
    // keeps the column found by the first one.
    if (!keepGoalX)
        goalX_ = -1;
    memo_.MoveCaret(pos, extend);
    ensureCaretVisible();
}

// Returns the offset on the display line `lines` rows from the caret's at the remembered x; a
// target above the first row gives 0, one past the last row gives CharCount().
Offset TPlusMemoView::verticalTarget(DisplayLine lines)
{
    const Offset caret = memo_.SelStart();
    const std::int64_t line = layout_->displayLineOf(caret);
    const auto l = layout_->line(line);
    // The goal column is measured from the caret only on the first of a run of vertical moves.
    if (goalX_ < 0)
        goalX_ = xOf(l.from, caret);
    const std::int64_t count = layout_->displayLineCount();
    const std::int64_t target = line + lines;
    if (target < 0)
        return 0;
    if (target >= count)
        return memo_.CharCount();
    const auto t = layout_->line(target);
    // A wrapped line's final position is left out so the caret does not land where it would show
    // on the next row: from=10, to=20 gives 19; an empty row from=to=10 keeps 10.
    const Offset to = t.lastOfParagraph ? t.to : std::max(t.from, t.to - 1);
    return posAtX(t.from, to, goalX_);
}

Offset TPlusMemoView::wordStart(Offset pos) const
{
    const auto &b = memo_.buffer();
    auto sep = [&](Offset i) { return isBreakByte(b.at(i)) || memo_.isSeparator(b.at(i)); };
    // Right after a break byte, one prevPos step is taken. Otherwise separators left of pos are
    // skipped (stopping at a break), then the word itself.
    if (pos > 0 && isBreakByte(b.at(pos - 1)))
        return prevPos(pos);
    while (pos > 0 && sep(pos - 1) && !isBreakByte(b.at(pos - 1)))
        --pos;
    while (pos > 0 && !sep(pos - 1))
        --pos;
    return pos;
}

Offset TPlusMemoView::wordEnd(Offset pos) const
{
    const auto &b = memo_.buffer();
    const Offset n = b.length();
    auto sep = [&](Offset i) { return isBreakByte(b.at(i)) || memo_.isSeparator(b.at(i)); };
    // Mirror of wordStart: on a break byte one nextPos step is taken, else the word is skipped,
    // then the separators after it up to a break.
    if (pos < n && isBreakByte(b.at(pos)))
        return nextPos(pos);
    while (pos < n && !sep(pos))
        ++pos;
    while (pos < n && sep(pos) && !isBreakByte(b.at(pos)))
        ++pos;
    return pos;
}

void TPlusMemoView::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Shift+click extends the selection from its anchor; a plain click collapses it at the clicked
    // offset.
    moveTo(offsetAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
    selecting_ = true;
}

void TPlusMemoView::mouseMoveEvent(QMouseEvent *e)
{
    if (!selecting_ || !(e->buttons() & Qt::LeftButton))
        return;
    const QPoint pt = e->position().toPoint();
    // Dragging above or below the viewport scrolls one line per move event, then extends the
    // selection to the offset under the pointer.
    if (pt.y() < 0)
        setTopLine(firstVisibleLine() - 1);
    else if (pt.y() >= viewport()->height())
        setTopLine(firstVisibleLine() + 1);
    moveTo(offsetAt(pt), true);
}

void TPlusMemoView::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        selecting_ = false;
}

void TPlusMemoView::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const auto &b = memo_.buffer();
    // Grows both ways from the clicked offset over bytes that are neither breaks nor separators; a
    // click on a separator selects nothing. selecting_ is cleared so the next move does not
    // extend.
    auto word = [&](Offset i) { return !isBreakByte(b.at(i)) && !memo_.isSeparator(b.at(i)); };
    const Offset pos = offsetAt(e->position().toPoint());
    Offset from = pos, to = pos;
    while (from > 0 && word(from - 1))
        --from;
    while (to < b.length() && word(to))
        ++to;
    if (from < to)
        memo_.Select(from, to);
    selecting_ = false;
}

void TPlusMemoView::contextMenuEvent(QContextMenuEvent *e)
{
    // The owner window brings the menu.
    e->ignore();
}

bool TPlusMemoView::acceptsDrag(QObject *source) const
{
    // Only a drag whose source is a QTreeView, or an object below one, qualifies; acceptDragFrom,
    // when set, may still refuse that tree.
    QObject *o = source;
    while (o && !qobject_cast<QTreeView *>(o))
        o = o->parent(); // a drag may start from the tree's viewport
    if (!o)
        return false;
    return !acceptDragFrom || acceptDragFrom(o);
}

void TPlusMemoView::dragEnterEvent(QDragEnterEvent *e)
{
    if (acceptsDrag(e->source()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TPlusMemoView::dragMoveEvent(QDragMoveEvent *e)
{
    if (acceptsDrag(e->source()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TPlusMemoView::dropEvent(QDropEvent *e)
{
    if (!acceptsDrag(e->source())) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // The same walk as acceptsDrag finds the tree, which is handed on in the signal; the view
    // inserts nothing itself.
    QObject *o = e->source();
    while (o && !qobject_cast<QTreeView *>(o))
        o = o->parent();
    emit dragDropRequested(o);
}
