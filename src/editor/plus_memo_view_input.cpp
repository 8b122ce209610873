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

bool TPlusMemoView::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (handleShortcutKey(k, false)) {
            k->accept();
            return true;
        }
    }
    // Tab is typed, not used to move the focus.
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

bool TPlusMemoView::canEdit() const { return !memo_.ReadOnly(); }

// The keys this control owns. With `perform` false it only answers whether the key is ours,
// so the window's shortcuts do not take it.
bool TPlusMemoView::handleShortcutKey(QKeyEvent *e, bool perform)
{
    const auto mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier,
               alt = mods & Qt::AltModifier;
    const bool hotKeys = memo_.EnableHotKeys() && canEdit();
    const int key = e->key();
    if (ctrl && !alt && hotKeys && key == Qt::Key_Z) {
        if (perform)
            shift ? memo_.Redo() : memo_.Undo();
        return true;
    }
    if (ctrl && !alt && !shift && hotKeys && key == Qt::Key_T) {
        if (perform)
            memo_.InsertText("\t");
        return true;
    }
    if (key == Qt::Key_Insert && !alt) {
        if (shift && !ctrl) {
            if (perform && canEdit())
                memo_.PasteFromClipboard();
            return true;
        }
        if (ctrl && !shift) {
            if (perform)
                memo_.CopyToClipboard();
            return true;
        }
        if (!shift && !ctrl && memo_.Options().count(vq::pmoInsertKeyActive)) {
            if (perform)
                memo_.SetOverwrite(!memo_.Overwrite());
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Delete && shift && !ctrl && !alt && memo_.SelLength() != 0) {
        if (perform && canEdit())
            memo_.CutToClipboard();
        return true;
    }
    if (key == Qt::Key_Tab && !ctrl && !alt) {
        if (perform)
            memo_.TypeText("\t");
        return true;
    }
    if (perform)
        return false;
    // Plain navigation and editing keys, and typed text.
    switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Return: case Qt::Key_Enter:
        return !alt;
    default:
        break;
    }
    return !ctrl && !alt && !e->text().isEmpty() && e->text()[0].isPrint();
}

void TPlusMemoView::keyPressEvent(QKeyEvent *e)
{
    if (handleShortcutKey(e, true)) {
        e->accept();
        return;
    }
    const auto mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier,
               alt = mods & Qt::AltModifier;
    const Offset caret = memo_.SelStart();
    const bool hasSel = memo_.SelLength() != 0;

    switch (e->key()) {
    case Qt::Key_Left:
        if (ctrl)
            moveTo(wordStart(caret), shift);
        else
            moveTo(hasSel && !shift ? memo_.SelectionBegin() : prevPos(caret), shift);
        break;
    case Qt::Key_Right:
        if (ctrl)
            moveTo(wordEnd(caret), shift);
        else
            moveTo(hasSel && !shift ? memo_.SelectionEnd() : nextPos(caret), shift);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int dir = e->key() == Qt::Key_Up ? -1 : 1;
        if (ctrl && !shift)
            setTopLine(firstVisibleLine() + dir);
        else
            moveTo(verticalTarget(dir), shift, true);
        break;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int rows = std::max(1, viewport()->height() / lineHeight() - 1);
        const int dir = e->key() == Qt::Key_PageUp ? -rows : rows;
        const Offset target = verticalTarget(dir);
        setTopLine(firstVisibleLine() + dir);
        moveTo(target, shift, true);
        break;
    }
    case Qt::Key_Home:
        moveTo(ctrl ? 0 : layout_->line(layout_->displayLineOf(caret)).from, shift);
        break;
    case Qt::Key_End:
        if (ctrl) {
            moveTo(memo_.CharCount(), shift);
        } else {
            const auto l = layout_->line(layout_->displayLineOf(caret));
            // A wrapped line ends before its hanging blank, else the caret shows on the next line.
            Offset end = l.to;
            if (!l.lastOfParagraph && end > l.from)
                --end;
            moveTo(end, shift);
        }
        break;
    case Qt::Key_Backspace:
        if (canEdit() && !alt)
            memo_.DeleteBackward();
        break;
    case Qt::Key_Delete:
        if (canEdit() && !alt)
            memo_.DeleteForward();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (canEdit() && !alt)
            memo_.InsertText("\r\n");
        break;
    default:
        // The window's menu owns these; a bare view still serves them.
        if (ctrl && !alt && !shift) {
            switch (e->key()) {
            case Qt::Key_X:
                if (canEdit())
                    memo_.CutToClipboard();
                break;
            case Qt::Key_C:
                memo_.CopyToClipboard();
                break;
            case Qt::Key_V:
                if (canEdit())
                    memo_.PasteFromClipboard();
                break;
            case Qt::Key_A:
                memo_.SelectAll();
                break;
            case Qt::Key_D:
                if (canEdit())
                    memo_.ClearSelection();
                break;
            default:
                e->ignore();
                return;
            }
            break;
        }
        if (ctrl && !alt) {
            e->ignore();
            return;
        }
        QString text = e->text();
        text.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
        if (text.isEmpty()) {
            e->ignore();
            return;
        }
        memo_.TypeText(memo_.codec().encode(text));
        break;
    }
    e->accept();
}

void TPlusMemoView::inputMethodEvent(QInputMethodEvent *e)
{
    if (!e->commitString().isEmpty())
        memo_.TypeText(memo_.codec().encode(e->commitString()));
    e->accept();
}

void TPlusMemoView::moveTo(Offset pos, bool extend, bool keepGoalX)
{
    if (!keepGoalX)
        goalX_ = -1;
    memo_.MoveCaret(pos, extend);
    ensureCaretVisible();
}

Offset TPlusMemoView::verticalTarget(DisplayLine lines)
{
    const Offset caret = memo_.SelStart();
    const std::int64_t line = layout_->displayLineOf(caret);
    const auto l = layout_->line(line);
    if (goalX_ < 0)
        goalX_ = xOf(l.from, caret);
    const std::int64_t count = layout_->displayLineCount();
    const std::int64_t target = line + lines;
    if (target < 0)
        return 0;
    if (target >= count)
        return memo_.CharCount();
    const auto t = layout_->line(target);
    const Offset to = t.lastOfParagraph ? t.to : std::max(t.from, t.to - 1);
    return posAtX(t.from, to, goalX_);
}

Offset TPlusMemoView::wordStart(Offset pos) const
{
    const auto &b = memo_.buffer();
    auto sep = [&](Offset i) { return isBreakByte(b.at(i)) || memo_.isSeparator(b.at(i)); };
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
    moveTo(offsetAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
    selecting_ = true;
}

void TPlusMemoView::mouseMoveEvent(QMouseEvent *e)
{
    if (!selecting_ || !(e->buttons() & Qt::LeftButton))
        return;
    const QPoint pt = e->position().toPoint();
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
    QObject *o = e->source();
    while (o && !qobject_cast<QTreeView *>(o))
        o = o->parent();
    emit dragDropRequested(o);
}

