/*
 * TPlusMemo holds the document as bytes with CR LF breaks in buffer_, together with a caret and a
 * signed selection length whose sum is the selection's other end. Every edit goes through
 * replaceRange or applyUndoRecord: the buffer is changed, the caret is put after the new text, and
 * the highlighter and then the listeners hear of the replacement. After that, OnChange runs, the
 * selection is announced, and a scroll to the caret is requested. Positions handed in by callers
 * are snapped by clampOffset so they do not fall between CR and LF or inside a UTF-8 sequence. Any
 * caret move sets groupBroken_, so the next typed text starts a new undo group instead of merging
 * into the last one.
 */
#include "editor/plus_memo.h"

#include "base/file_error.h"
#include "editor/find.h"

#include <algorithm>
#include <stdexcept>

namespace vq {

namespace {

// The ceiling for SetUndoMaxLevel; a larger request throws before reaching undo_.
constexpr int kUndoLevelLimit = 134217727;

} // namespace

// The highlighter is given the separators at construction, so its word boundaries match
// isSeparator from the start.
TPlusMemo::TPlusMemo() { highlighter_.setSeparators(separators_); }
TPlusMemo::~TPlusMemo() = default;

// --- queries

std::string TPlusMemo::SelectedText() const
{
    if (selLength_ == 0)
        return {};
    // selLength_ may be negative, as after SelectAll or a forward find, so the text is taken
    // between SelectionBegin and SelectionEnd rather than from caret_.
    return buffer_.text(SelectionBegin(), SelectionEnd());
}

Paragraph TPlusMemo::CaretParagraph() const { return buffer_.paragraphOf(caret_); }

std::string TPlusMemo::IndentationBeforeSelection() const
{
    const Offset from = SelStart();
    const Offset start = buffer_.paragraphStart(buffer_.paragraphOf(from));
    Offset end = start;
    // Takes the spaces and tabs that open the paragraph, stopping at SelStart. For the paragraph
    // "\t  x" with SelStart two bytes in, the result is "\t ".
    while (end < from && (buffer_.at(end) == ' ' || buffer_.at(end) == '\t'))
        ++end;
    return buffer_.text(start, end);
}

DisplayLine TPlusMemo::CaretLine() const { return displayLineOf(caret_); }

Offset TPlusMemo::CaretColumn() const
{
    // Virtual spaces stay 0: no editor here sets the option that makes them.
    return caret_ - displayLineStart(displayLineOf(caret_));
}

std::string TPlusMemo::CurrentWord() const
{
    const vq::Paragraph p = buffer_.paragraphOf(caret_);
    const Offset first = buffer_.paragraphStart(p);
    const Offset last = buffer_.paragraphEnd(p);
    // Scans right and then left from the caret until a separator or the paragraph's edge. For "foo
    // bar" with a space separator and the caret at 5, left stops at 4 and right at 7, giving
    // "bar". With separators on both sides of the caret, the result is empty.
    Offset right = caret_;
    while (right < last && !isSeparator(buffer_.at(right)))
        ++right;
    Offset left = caret_;
    while (left > first && !isSeparator(buffer_.at(left - 1)))
        --left;
    return buffer_.text(left, right);
}

std::vector<std::string> TPlusMemo::Lines() const
{
    std::vector<std::string> lines;
    const std::int64_t n = buffer_.paragraphCount();
    lines.reserve(std::size_t(n));
    for (std::int64_t p = 0; p < n; ++p)
        lines.push_back(buffer_.paragraph(p));
    return lines;
}

// Each byte of separators_ counts on its own as a word boundary.
bool TPlusMemo::isSeparator(char c) const { return separators_.find(c) != std::string::npos; }

void TPlusMemo::SetSeparators(std::string separators)
{
    separators_ = std::move(separators);
    highlighter_.setSeparators(separators_);
    notifyProperties();
}

void TPlusMemo::SetEncoding(DocumentCodec::Kind kind)
{
    if (codec_.kind() == kind)
        return;
    codec_ = DocumentCodec(kind);
    // The new codec may place character boundaries differently, so both ends of the selection are
    // snapped again and the length is rebuilt from the snapped ends.
    setCaretAndLength(clampOffset(caret_), clampOffset(caret_ + selLength_) - clampOffset(caret_));
    notifyProperties();
}

Offset TPlusMemo::charStart(Offset pos) const
{
    const Offset n = buffer_.length();
    pos = std::clamp<Offset>(pos, 0, n);
    // A position between CR and LF moves back onto the CR, so a break is always treated as one
    // unit.
    if (pos > 0 && pos < n && buffer_.at(pos - 1) == '\r' && buffer_.at(pos) == '\n')
        return pos - 1;
    if (!codec_.utf8() || pos >= n || (static_cast<unsigned char>(buffer_.at(pos)) & 0xC0) != 0x80)
        return pos;
    // A continuation byte: step back to its lead byte when the sequence is valid and covers pos.
    const Offset from = std::max<Offset>(0, pos - 3);
    const std::string_view s = buffer_.view(from, std::min<Offset>(n, pos + 4) - from);
    // Each earlier byte, up to three back, is tried as a lead. For a valid three-byte sequence at
    // 10..12 and pos 12, lead 10 gives length 3, and since 10 + 3 > 12, the result is 10. A valid
    // sequence that ends before pos leaves pos unchanged.
    for (Offset lead = pos - 1; lead >= from; --lead) {
        const int len = DocumentCodec::utf8SequenceAt(s, size_t(lead - from));
        if (len > 1)
            return lead + len > pos ? lead : pos;
        if ((static_cast<unsigned char>(s[size_t(lead - from)]) & 0xC0) != 0x80)
            break;
    }
    return pos;
}

Offset TPlusMemo::nextCharPos(Offset pos) const
{
    const Offset n = buffer_.length();
    if (pos >= n)
        return n;
    const char c = buffer_.at(pos);
    // CR LF is stepped over as one character.
    if (c == '\r' && pos + 1 < n && buffer_.at(pos + 1) == '\n')
        return pos + 2;
    // Outside UTF-8, and for ASCII bytes, every character is a single byte; otherwise charLength
    // reads at most four bytes.
    if (!codec_.utf8() || static_cast<unsigned char>(c) < 0x80)
        return pos + 1;
    const std::string_view s = buffer_.view(pos, std::min<Offset>(n - pos, 4));
    return pos + codec_.charLength(s, 0);
}

Offset TPlusMemo::prevCharPos(Offset pos) const
{
    if (pos <= 0)
        return 0;
    pos = std::min(pos, buffer_.length());
    // Steps back over a whole CR LF. Any other position goes through charStart, so a multibyte
    // character is crossed in one step.
    if (pos >= 2 && buffer_.at(pos - 1) == '\n' && buffer_.at(pos - 2) == '\r')
        return pos - 2;
    return charStart(pos - 1);
}

Offset TPlusMemo::clampOffset(Offset pos) const { return charStart(pos); }

void TPlusMemo::SetRuleSet(const RuleSet &rules)
{
    highlighter_.setRules(rules);
    // A rule set replaces the memo's separators as well as the highlighter's rules.
    separators_ = rules.Separators;
    highlighter_.setSeparators(separators_);
    notifyProperties();
}

// --- editing

void TPlusMemo::InsertText(std::string_view text)
{
    // Nothing happens when nothing is selected and there is nothing to insert, so no empty undo
    // record is made.
    if (selLength_ == 0 && text.empty())
        return;
    const std::string crlf = normaliseBreaks(text);
    // The edit merges into the previous undo record only when no selection is replaced and the
    // caret has not moved since the last edit.
    replaceRange(SelectionBegin(), SelectionEnd(), crlf, selLength_ == 0 && !groupBroken_);
}

void TPlusMemo::replaceRange(Offset from, Offset to, std::string_view crlfText, bool merge)
{
    modified_ = true;
    // The record must be made before the erase, because it copies the text that is about to be
    // removed.
    undo_.record(from, Offset(crlfText.size()), buffer_.text(from, to), merge);
    buffer_.erase(from, to - from);
    buffer_.insert(from, crlfText);
    groupBroken_ = false;
    setCaretAndLength(from + Offset(crlfText.size()), 0);
    // Listeners hear the removed and inserted lengths before OnChange runs and before the scroll
    // request.
    notifyReplaced(from, to - from, Offset(crlfText.size()));
    finishChange();
}

void TPlusMemo::finishChange()
{
    if (OnChange)
        OnChange();
    notifySelMove();
    ScrollToCaret();
}

void TPlusMemo::SetSelStart(Offset offset)
{
    const Offset caret = clampOffset(offset);
    setCaretAndLength(caret, clampOffset(caret + selLength_) - caret);
    groupBroken_ = true;
    notifySelMove();
}

void TPlusMemo::SetSelLength(Offset length)
{
    setCaretAndLength(caret_, clampOffset(caret_ + length) - caret_);
    groupBroken_ = true;
    notifySelMove();
}

void TPlusMemo::SelectAll()
{
    const Offset n = CharCount();
    setCaretAndLength(n, -n);
    groupBroken_ = true;
    notifySelMove();
}

void TPlusMemo::CopyToClipboard()
{
    if (clipboard_ && selLength_ != 0)
        clipboard_->setText(codec_.decode(SelectedText()).toStdString());
}

void TPlusMemo::CutToClipboard()
{
    // Without a clipboard the text would be deleted and kept nowhere.
    if (!clipboard_ || selLength_ == 0)
        return;
    CopyToClipboard();
    ClearSelection();
}

void TPlusMemo::PasteFromClipboard()
{
    if (!clipboard_)
        return;
    const std::optional<std::string> text = clipboard_->text();
    if (!text)
        return;
    groupBroken_ = true;
    InsertText(codec_.encode(QString::fromStdString(*text)));
}

void TPlusMemo::Undo()
{
    if (!undo_.canUndo())
        return;
    for (;;) {
        // Undo keeps going while the record just undone is linked, so a linked group comes off in
        // one step.
        const bool linked = undo_.recordToUndo().linked != 0;
        applyUndoRecord(false);
        if (!linked || !undo_.canUndo())
            break;
    }
    groupBroken_ = true;
    modified_ = true;
    finishChange();
}

void TPlusMemo::Redo()
{
    if (!undo_.canRedo())
        return;
    do {
        applyUndoRecord(true);
    } while (undo_.canRedo() && undo_.recordToRedo().linked != 0);
    groupBroken_ = true;
    modified_ = true;
    finishChange();
}

// Puts the record's text back and turns the record into its own inverse.
void TPlusMemo::applyUndoRecord(bool redo)
{
    UndoRecord &r = redo ? undo_.recordToRedo() : undo_.recordToUndo();
    // The record's range is clamped to the current text before use.
    const Offset from = std::clamp<Offset>(r.start, 0, CharCount());
    const Offset to = std::clamp<Offset>(r.end, from, CharCount());
    std::string taken = buffer_.text(from, to);
    const std::string restored = std::move(r.removed);
    buffer_.erase(from, to - from);
    buffer_.insert(from, restored);
    // The record swaps contents with the buffer, so it becomes its own inverse. For start 5, end 8
    // and removed "hello", the 3 bytes at 5..8 are taken, recost gets -2, end becomes 10, and
    // removed holds the 3 bytes.
    undo_.recost(Offset(taken.size()) - Offset(restored.size()));
    r.end = from + Offset(restored.size());
    r.removed = std::move(taken);
    if (redo)
        undo_.stepForward();
    else
        undo_.stepBack();
    setCaretAndLength(from + Offset(restored.size()), 0);
    notifyReplaced(from, to - from, Offset(restored.size()));
}

void TPlusMemo::SetText(std::string_view text)
{
    // Setting empty text on an empty memo is skipped, so the undo history and the modified flag
    // are kept.
    if (CharCount() == 0 && text.empty())
        return;
    resetText(normaliseBreaks(text));
}

void TPlusMemo::resetText(std::string crlfText)
{
    // The codec is detected from the text itself. After this, undo is cleared, the caret goes to
    // 0, and listeners get textReset rather than textReplaced.
    codec_ = DocumentCodec(DocumentCodec::detect(crlfText));
    buffer_.assign(std::move(crlfText));
    highlighter_.textReset();
    undo_.clear();
    caret_ = 0;
    selLength_ = 0;
    groupBroken_ = true;
    modified_ = true;
    // Iterating over a copy lets a listener add or remove listeners during its callback.
    for (MemoListener *l : std::vector<MemoListener *>(listeners_))
        l->textReset();
    if (OnChange)
        OnChange();
    notifySelMove();
}

void TPlusMemo::SetOverwrite(bool on) { setProperty(overwrite_, on); }
void TPlusMemo::SetWordWrap(bool on) { setProperty(wordWrap_, on); }
void TPlusMemo::SetReadOnly(bool on) { setProperty(readOnly_, on); }
void TPlusMemo::SetApplyKeyWords(bool on)
{
    if (applyKeyWords_ == on)
        return;
    applyKeyWords_ = on;
    highlighter_.setSwitches(applyKeyWords_, applyStartStopKeys_);
    notifyProperties();
}

void TPlusMemo::SetApplyStartStopKeys(bool on)
{
    if (applyStartStopKeys_ == on)
        return;
    applyStartStopKeys_ = on;
    highlighter_.setSwitches(applyKeyWords_, applyStartStopKeys_);
    notifyProperties();
}

void TPlusMemo::SetScrollBars(TScrollStyle style)
{
    if (scrollBars_ == style)
        return;
    scrollBars_ = style;
    for (MemoListener *l : std::vector<MemoListener *>(listeners_))
        l->propertiesChanged();
}

void TPlusMemo::setProperty(bool &field, bool value)
{
    if (field == value)
        return;
    field = value;
    notifyProperties();
}

void TPlusMemo::notifyProperties()
{
    for (MemoListener *l : std::vector<MemoListener *>(listeners_))
        l->propertiesChanged();
}

void TPlusMemo::GoToLine(DisplayLine line)
{
    const std::int64_t count = layout_ ? layout_->displayLineCount() : buffer_.paragraphCount();
    line = std::clamp<std::int64_t>(line, 0, std::max<std::int64_t>(count - 1, 0));
    SetSelStart(displayLineStart(line));
}

void TPlusMemo::ScrollToCaret()
{
    for (MemoListener *l : std::vector<MemoListener *>(listeners_))
        l->scrollToCaretRequested();
}

bool TPlusMemo::FindText(std::string_view text, bool forward, bool wholeWord, bool matchCase)
{
    const FindRequest request{text, wholeWord, matchCase, separators_};
    const std::string_view hay = buffer_.view(0, CharCount());
    const Offset found =
        forward ? findForward(hay, request, caret_) : findBackward(hay, request, caret_);
    if (found < 0)
        return false;
    const Offset m = Offset(text.size());
    // A forward match leaves the caret at its end with the anchor at its start, so the next
    // forward search starts past it. For "abc" found at 10: forward gives caret 13 and length -3,
    // backward gives caret 10 and length 3.
    if (forward)
        setCaretAndLength(found + m, -m);
    else
        setCaretAndLength(found, m);
    groupBroken_ = true;
    notifySelMove();
    ScrollToCaret();
    return true;
}

std::vector<Offset> TPlusMemo::FindAll(std::string_view text, bool wholeWord, bool matchCase) const
{
    return findAll(buffer_.view(0, CharCount()), {text, wholeWord, matchCase, separators_});
}

void TPlusMemo::SetUndoMaxLevel(int records)
{
    if (records > kUndoLevelLimit)
        throw std::runtime_error("Undo set too high");
    undo_.setMaxLevel(records);
}

// --- files

void TPlusMemo::LoadFromFile(const std::string &path, std::optional<FileEncoding> encoding)
{
    // Every byte is kept (NUL and all); only the breaks take the CR LF form.
    // Room for the editing gap, so the first edit does not copy the whole text.
    std::string bytes = readWholeFile(path, {.slackDivisor = 16});
    // The dominant break style is measured before loadedForm turns every break into CR LF, and it
    // is kept so SaveToFile can restore it.
    const FileEncoding e = encoding.value_or(detectFileEncoding(bytes));
    MemoryText memory = toMemory(std::move(bytes), e);
    const LineBreak style = dominantBreak(memory.bytes);
    resetText(loadedForm(std::move(memory.bytes)));
    // Only a chosen encoding can differ from what the text itself says.
    const bool changed = codec_.kind() != memory.kind || lineBreak_ != style || fileEncoding_ != e;
    // The codec found by resetText is replaced with the kind that toMemory reported.
    codec_ = DocumentCodec(memory.kind);
    lineBreak_ = style;
    fileEncoding_ = e;
    if (changed)
        notifyProperties();
}

void TPlusMemo::SaveToFile(const std::string &path) const
{
    std::string_view text = buffer_.view(0, buffer_.length());
    std::string broken;
    // The buffer's CR LF breaks are rewritten only when the file uses another style.
    if (lineBreak_ != LineBreak::CrLf) {
        broken = withBreaks(text, lineBreak_);
        text = broken;
    }
    // UTF-8 text bound for a UTF-8 file is written as it stands; any other pairing goes through
    // toFile.
    if (fileEncoding_ == FileEncoding::Utf8 && codec_.utf8())
        writeFileAtomically(path, text);
    else
        writeFileAtomically(path, toFile(text, codec_, fileEncoding_));
}

void TPlusMemo::SetFileEncoding(FileEncoding e)
{
    if (fileEncoding_ == e)
        return;
    fileEncoding_ = e;
    // The saved bytes will differ, so the memo counts as modified even though the text is the
    // same.
    modified_ = true;
    notifyProperties();
}

void TPlusMemo::SetLineBreak(LineBreak style)
{
    if (lineBreak_ == style)
        return;
    lineBreak_ = style;
    modified_ = true;
    notifyProperties();
}

// --- keyboard and mouse

void TPlusMemo::MoveCaret(Offset pos, bool extend)
{
    pos = clampOffset(pos);
    // The other end of the selection is caret_ + selLength_. With caret 10 and length -4 (anchor
    // 6), extending to 12 keeps anchor 6 and gives length -6. Without extend, the selection
    // collapses at pos.
    const Offset anchor = extend ? caret_ + selLength_ : pos;
    setCaretAndLength(pos, anchor - pos);
    groupBroken_ = true;
    notifySelMove();
}

void TPlusMemo::Select(Offset anchor, Offset caret)
{
    anchor = clampOffset(anchor);
    caret = clampOffset(caret);
    setCaretAndLength(caret, anchor - caret);
    groupBroken_ = true;
    notifySelMove();
}

void TPlusMemo::TypeText(std::string_view text)
{
    if (readOnly_ || text.empty())
        return;
    if (!overwrite_ || selLength_ != 0) {
        InsertText(text);
        return;
    }
    // Overwrite replaces one character per typed character, up to the paragraph's end.
    const std::string crlf = normaliseBreaks(text);
    // Only the text before the first break counts against existing characters. The whole of crlf
    // is still inserted.
    const std::string_view typed(crlf.data(), std::min(crlf.find_first_of("\r\n"), crlf.size()));
    const Offset end = buffer_.paragraphEnd(buffer_.paragraphOf(caret_));
    Offset to = caret_;
    // One existing character is consumed per typed character, stopping at the paragraph's end.
    // Typing "ab" at 3 in a paragraph ending at 4 replaces only the byte at 3.
    for (size_t i = 0; i < typed.size() && to < end; i += size_t(codec_.charLength(typed, i)))
        to = std::min(nextCharPos(to), end);
    replaceRange(caret_, to, crlf, !groupBroken_);
}

void TPlusMemo::DeleteForward()
{
    if (readOnly_)
        return;
    if (selLength_ != 0) {
        ClearSelection();
        return;
    }
    if (caret_ >= CharCount())
        return;
    // Forward deletes merge into the last record while the caret stays put; backward deletes below
    // always start a new record.
    replaceRange(caret_, nextCharPos(caret_), {}, !groupBroken_);
}

void TPlusMemo::DeleteBackward()
{
    if (readOnly_)
        return;
    if (selLength_ != 0) {
        ClearSelection();
        return;
    }
    if (caret_ == 0)
        return;
    replaceRange(prevCharPos(caret_), caret_, {}, false);
}

// --- collaborators and notifications

void TPlusMemo::addListener(MemoListener *l)
{
    // A listener added twice is kept only once.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void TPlusMemo::removeListener(MemoListener *l)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void TPlusMemo::notifyReplaced(Offset pos, Offset removed, Offset inserted)
{
    // The highlighter is updated before any listener is told.
    highlighter_.textReplaced(pos, removed, inserted);
    for (MemoListener *l : std::vector<MemoListener *>(listeners_))
        l->textReplaced(pos, removed, inserted);
}

void TPlusMemo::notifySelMove()
{
    for (MemoListener *l : std::vector<MemoListener *>(listeners_))
        l->selectionMoved();
    if (OnSelMove)
        OnSelMove();
}

void TPlusMemo::setCaretAndLength(Offset caret, Offset length)
{
    // Stores the values as given, with no snapping and no notification; callers do both.
    caret_ = caret;
    selLength_ = length;
}

DisplayLine TPlusMemo::displayLineOf(Offset pos) const
{
    // Without a layout, each paragraph is one display line.
    return layout_ ? layout_->displayLineOf(pos) : buffer_.paragraphOf(pos);
}

Offset TPlusMemo::displayLineStart(DisplayLine line) const
{
    return layout_ ? layout_->displayLineStart(line) : buffer_.paragraphStart(line);
}

} // namespace vq
