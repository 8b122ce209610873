// The keys of the editor view, as one table: it answers both "is this key ours?" (so the
// window's shortcuts do not take it) and "do it".
#include "editor/plus_memo_view.h"

#include "editor/plus_memo_layout.h"

#include <QKeyEvent>

#include <algorithm>

using vq::Offset;

namespace {

// For each modifier a row demands it up (No), down (Yes) or does not care (Any).
enum class Mod : std::uint8_t { No, Yes, Any };

struct KeyMods {
    bool ctrl = false, shift = false, alt = false;
};

KeyMods modsOf(const QKeyEvent *e)
{
    // Keypad and group-switch flags are dropped so keypad arrows and Enter match the same rows as
    // the main keys; Meta is not recorded here.
    const auto m = e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return {bool(m & Qt::ControlModifier), bool(m & Qt::ShiftModifier), bool(m & Qt::AltModifier)};
}

bool fits(Mod want, bool have) { return want == Mod::Any || (want == Mod::Yes) == have; }

} // namespace

// When a row applies beyond its key and modifiers.
enum class TPlusMemoView::KeyWhen : std::uint8_t { Always, HotKeys, InsertKeyActive, Selection };

// One row of the key table; rows are searched in order and the first whose key, modifiers and
// condition all fit is used.
struct TPlusMemoView::KeyRow {
    int key;
    Mod ctrl, shift, alt;
    KeyWhen when;
    // Taken before the window's shortcuts. A row that accepts any Alt still leaves the keys
    // with Alt to the window.
    bool claimed;
    // Receives the event's Ctrl and Shift state, so one row can serve several modifier
    // combinations.
    void (*run)(TPlusMemoView &view, bool ctrl, bool shift);
};

const std::vector<TPlusMemoView::KeyRow> &TPlusMemoView::keyTable()
{
    using V = TPlusMemoView;
    constexpr Mod N = Mod::No, Y = Mod::Yes, A = Mod::Any;
    constexpr KeyWhen always = KeyWhen::Always, hotKeys = KeyWhen::HotKeys;
    // Built once on first use. Order matters: Shift+Delete with a selection meets the cut row
    // before the generic Delete row, which would otherwise match it too.
    static const std::vector<KeyRow> rows = {
        // Editing shortcuts of the control itself.
        {Qt::Key_Z, Y, A, N, hotKeys, true,
         [](V &v, bool, bool shift) { shift ? v.memo_.Redo() : v.memo_.Undo(); }},
        {Qt::Key_T, Y, N, N, hotKeys, true, [](V &v, bool, bool) { v.memo_.InsertText("\t"); }},
        {Qt::Key_Insert, N, Y, N, always, true,
         [](V &v, bool, bool) {
             if (v.canEdit())
                 v.memo_.PasteFromClipboard();
         }},
        {Qt::Key_Insert, Y, N, N, always, true,
         [](V &v, bool, bool) { v.memo_.CopyToClipboard(); }},
        {Qt::Key_Insert, N, N, N, KeyWhen::InsertKeyActive, true,
         [](V &v, bool, bool) { v.memo_.SetOverwrite(!v.memo_.Overwrite()); }},
        {Qt::Key_Delete, N, Y, N, KeyWhen::Selection, true,
         [](V &v, bool, bool) {
             if (v.canEdit())
                 v.memo_.CutToClipboard();
         }},
        {Qt::Key_Tab, N, A, N, always, true, [](V &v, bool, bool) { v.memo_.TypeText("\t"); }},

        // Moving the caret; Shift extends the selection.
        {Qt::Key_Left, A, A, A, always, true,
         [](V &v, bool ctrl, bool shift) {
             // Ctrl moves to the word start; without Shift a selection collapses to its beginning,
             // otherwise the caret steps back one position.
             const Offset caret = v.memo_.SelStart();
             if (ctrl)
                 v.moveTo(v.wordStart(caret), shift);
             else
                 v.moveTo(v.memo_.SelLength() != 0 && !shift ? v.memo_.SelectionBegin()
                                                             : v.prevPos(caret),
                          shift);
         }},
        {Qt::Key_Right, A, A, A, always, true,
         [](V &v, bool ctrl, bool shift) {
             // Ctrl moves to the word end; without Shift a selection collapses to its end,
             // otherwise the caret steps forward one position.
             const Offset caret = v.memo_.SelStart();
             if (ctrl)
                 v.moveTo(v.wordEnd(caret), shift);
             else
                 v.moveTo(v.memo_.SelLength() != 0 && !shift ? v.memo_.SelectionEnd()
                                                             : v.nextPos(caret),
                          shift);
         }},
        {Qt::Key_Up, A, A, A, always, true,
         [](V &v, bool ctrl, bool shift) { v.stepLines(-1, ctrl, shift); }},
        {Qt::Key_Down, A, A, A, always, true,
         [](V &v, bool ctrl, bool shift) { v.stepLines(1, ctrl, shift); }},
        {Qt::Key_PageUp, A, A, A, always, true,
         [](V &v, bool, bool shift) { v.stepPages(-1, shift); }},
        {Qt::Key_PageDown, A, A, A, always, true,
         [](V &v, bool, bool shift) { v.stepPages(1, shift); }},
        {Qt::Key_Home, A, A, A, always, true,
         [](V &v, bool ctrl, bool shift) {
             // Ctrl+Home goes to offset 0; Home alone goes to the start of the caret's display
             // row, not of its paragraph.
             v.moveTo(ctrl ? 0 : v.layout_->line(v.layout_->displayLineOf(v.memo_.SelStart())).from,
                      shift);
         }},
        {Qt::Key_End, A, A, A, always, true,
         [](V &v, bool ctrl, bool shift) {
             if (ctrl) {
                 v.moveTo(v.memo_.CharCount(), shift);
                 return;
             }
             const auto l = v.layout_->line(v.layout_->displayLineOf(v.memo_.SelStart()));
             // A wrapped line ends before its hanging blank, else the caret shows on the next line.
             Offset end = l.to;
             // The end > from test keeps an empty wrapped row from stepping back onto the previous
             // row.
             if (!l.lastOfParagraph && end > l.from)
                 --end;
             v.moveTo(end, shift);
         }},

        // Deleting and breaking lines.
        {Qt::Key_Backspace, A, A, N, always, true,
         [](V &v, bool, bool) {
             // Backspace and Delete rows take any Ctrl and Shift but need Alt up, so Alt+Backspace
             // is left to the window.
             if (v.canEdit())
                 v.memo_.DeleteBackward();
         }},
        {Qt::Key_Delete, A, A, N, always, true,
         [](V &v, bool, bool) {
             if (v.canEdit())
                 v.memo_.DeleteForward();
         }},
        {Qt::Key_Return, A, A, N, always, true, [](V &v, bool, bool) { v.newLine(); }},
        {Qt::Key_Enter, A, A, N, always, true, [](V &v, bool, bool) { v.newLine(); }},

        // The window's menu owns these; a bare view still serves them.
        {Qt::Key_X, Y, N, N, always, false,
         [](V &v, bool, bool) {
             // These rows are not claimed, so a window shortcut with the same keys wins; they run
             // only when the key reaches keyPressEvent.
             if (v.canEdit())
                 v.memo_.CutToClipboard();
         }},
        {Qt::Key_C, Y, N, N, always, false, [](V &v, bool, bool) { v.memo_.CopyToClipboard(); }},
        {Qt::Key_V, Y, N, N, always, false,
         [](V &v, bool, bool) {
             if (v.canEdit())
                 v.memo_.PasteFromClipboard();
         }},
        {Qt::Key_A, Y, N, N, always, false, [](V &v, bool, bool) { v.memo_.SelectAll(); }},
        {Qt::Key_D, Y, N, N, always, false,
         [](V &v, bool, bool) {
             if (v.canEdit())
                 v.memo_.ClearSelection();
         }},
    };
    return rows;
}

// HotKeys rows also need hot keys enabled and an editable memo, InsertKeyActive rows the option,
// Selection rows a non-empty selection; a row failing its condition lets the search go on to later
// rows.
const TPlusMemoView::KeyRow *TPlusMemoView::keyRowFor(const QKeyEvent *e) const
{
    const KeyMods m = modsOf(e);
    for (const KeyRow &row : keyTable()) {
        if (row.key != e->key() || !fits(row.ctrl, m.ctrl) || !fits(row.shift, m.shift) ||
            !fits(row.alt, m.alt))
            continue;
        switch (row.when) {
        case KeyWhen::Always: return &row;
        case KeyWhen::HotKeys:
            if (memo_.EnableHotKeys() && canEdit())
                return &row;
            break;
        case KeyWhen::InsertKeyActive:
            if (memo_.Options().count(vq::pmoInsertKeyActive))
                return &row;
            break;
        case KeyWhen::Selection:
            if (memo_.SelLength() != 0)
                return &row;
            break;
        }
    }
    return nullptr;
}

// A matched row is claimed unless it accepts any Alt and Alt is down, so Alt+Left stays the
// window's. Without a row, printable text with neither Ctrl nor Alt is claimed, so typed letters
// beat single-key shortcuts.
bool TPlusMemoView::claimsKey(const QKeyEvent *e) const
{
    const KeyMods m = modsOf(e);
    if (const KeyRow *row = keyRowFor(e))
        return row->claimed && !(row->alt == Mod::Any && m.alt);
    // Typed text.
    return !m.ctrl && !m.alt && !e->text().isEmpty() && e->text()[0].isPrint();
}

void TPlusMemoView::keyPressEvent(QKeyEvent *e)
{
    const KeyMods m = modsOf(e);
    if (const KeyRow *row = keyRowFor(e)) {
        row->run(*this, m.ctrl, m.shift);
        e->accept();
        return;
    }
    // A key with Ctrl, Alt or Meta (Super) is a command, never text: Alt+F is the File menu.
    // AltGr reaches us as its own modifier (or none) with the composed text, and types.
    if (m.ctrl || m.alt || (e->modifiers() & Qt::MetaModifier)) {
        e->ignore();
        return;
    }
    QString text = e->text();
    // Control characters are stripped; a key whose text is only control characters is ignored and
    // passed on.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    if (text.isEmpty()) {
        e->ignore();
        return;
    }
    memo_.TypeText(memo_.codec().encode(text));
    e->accept();
}

void TPlusMemoView::stepLines(int dir, bool ctrl, bool shift)
{
    // Ctrl+Up/Down alone scrolls one line and leaves the caret; with Shift it extends the
    // selection like plain Up/Down.
    if (ctrl && !shift)
        setTopLine(firstVisibleLine() + dir);
    else
        moveTo(verticalTarget(dir), shift, true);
}

void TPlusMemoView::stepPages(int dir, bool shift)
{
    // A page is one row fewer than fits, at least 1: height 400 and lineHeight 16 give 24. The
    // target is taken before scrolling, as verticalTarget starts from the caret's row; view and
    // caret then move by the same count.
    const int rows = std::max(1, viewport()->height() / lineHeight() - 1);
    const Offset target = verticalTarget(dir * rows);
    setTopLine(firstVisibleLine() + dir * rows);
    moveTo(target, shift, true);
}
