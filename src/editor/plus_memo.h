#pragma once
// The editor control's model: text, caret, signed selection, undo history, find and load/save.
// It knows no screen; the view (TPlusMemoView) paints it and supplies the display-line layout.
#include "editor/document_codec.h"
#include "editor/file_encoding.h"
#include "editor/highlighter.h"
#include "editor/line_breaks.h"
#include "editor/text_buffer.h"
#include "editor/undo_history.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

enum TPlusMemoOption {
    pmoKeepColumnPos,
    pmoPutExtraSpaces,
    pmoWrapCaret,
    pmoInsertKeyActive,
    pmoWideOverwriteCaret,
    pmoLargeWordSelect,
    pmoAutoScrollBars,
    pmoNoDragnDrop,
    pmoAutoIndent,
    pmoBackIndent,
    pmoWindowsSelColors,
    pmoFullLineSelect,
    pmoDiscardTrailingSpaces,
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Display lines. Without a view every paragraph is one display line; the view installs a
// layout that wraps paragraphs to its width.
class DisplayLayout {
public:
    virtual ~DisplayLayout() = default;
    virtual DisplayLine displayLineCount() = 0;
    virtual DisplayLine displayLineOf(Offset pos) = 0;
    virtual Offset displayLineStart(DisplayLine line) = 0;
};

// Plain-text clipboard; the ui supplies the system one, tests a private one. The text is
// UTF-8: the model converts it from and to the document's encoding.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    virtual std::optional<std::string> text() = 0;
    virtual void setText(const std::string &text) = 0;
};

// Views and layouts follow the model through this.
class MemoListener {
public:
    virtual ~MemoListener() = default;
    // After [pos, pos+removed) was replaced by `inserted` bytes (the caret already moved).
    virtual void textReplaced(Offset pos, Offset removed, Offset inserted) {}
    virtual void textReset() {}      // after SetText or a load
    virtual void selectionMoved() {} // caret or selection changed
    virtual void scrollToCaretRequested() {}
    virtual void propertiesChanged() {
    } // Overwrite, WordWrap, ScrollBars, ReadOnly, colouring switches
};

class TPlusMemo {
public:
    TPlusMemo();
    ~TPlusMemo();
    TPlusMemo(const TPlusMemo &) = delete;
    TPlusMemo &operator=(const TPlusMemo &) = delete;

    // --- queries
    Offset SelStart() const { return caret_; }
    Offset SelLength() const { return selLength_; }
    Offset SelectionBegin() const { return std::min(caret_, caret_ + selLength_); }
    Offset SelectionEnd() const { return std::max(caret_, caret_ + selLength_); }
    std::string SelectedText() const;
    Offset CharCount() const { return buffer_.length(); }
    vq::Paragraph CaretParagraph() const;
    // The blanks and tabs that begin the paragraph of the selection's start, up to that point:
    // what a new line keeps when the editor keeps indentation.
    std::string IndentationBeforeSelection() const;
    DisplayLine CaretLine() const;
    Offset CaretColumn() const; // bytes from the start of the caret's display line
    std::string CurrentWord() const;
    // (The method Paragraph hides the unit's name in this class: vq::Paragraph is the unit.)
    vq::Paragraph ParagraphCount() const { return buffer_.paragraphCount(); }
    std::string Paragraph(vq::Paragraph p) const { return buffer_.paragraph(p); }
    std::vector<std::string> Lines() const;
    std::string Text() const { return buffer_.text(0, buffer_.length()); }
    const TextBuffer &buffer() const { return buffer_; }

    bool Modified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }
    bool Overwrite() const { return overwrite_; }
    bool WordWrap() const { return wordWrap_; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    bool ReadOnly() const { return readOnly_; }
    bool ApplyKeyWords() const { return applyKeyWords_; }
    bool ApplyStartStopKeys() const { return applyStartStopKeys_; }
    bool EnableHotKeys() const { return enableHotKeys_; }
    const std::set<TPlusMemoOption> &Options() const { return options_; }
    const std::string &Separators() const { return separators_; }
    bool isSeparator(char c) const;

    // --- characters: the document's encoding, and caret steps over whole characters
    const DocumentCodec &codec() const { return codec_; }
    void SetEncoding(DocumentCodec::Kind kind);
    // The breaks the file is written with (read from the loaded file; CR LF for new text). The
    // text in memory always breaks with CR LF. Changing it marks the document modified.
    LineBreak lineBreak() const { return lineBreak_; }
    void SetLineBreak(LineBreak style);
    // The encoding the file is written with (read from the loaded file; UTF-8 for new text).
    // Changing it marks the document modified; the text in memory stays as it is.
    FileEncoding fileEncoding() const { return fileEncoding_; }
    void SetFileEncoding(FileEncoding e);
    // Start of the character (or CR LF) that holds the byte at pos.
    Offset charStart(Offset pos) const;
    Offset nextCharPos(Offset pos) const; // after the character or CR LF at pos
    Offset prevCharPos(Offset pos) const; // before the character or CR LF that ends at pos

    // --- colouring
    Highlighter &highlighter() { return highlighter_; }
    const Highlighter &highlighter() const { return highlighter_; }
    void SetRuleSet(const RuleSet &rules);
    TColor HighlightColor() const { return highlightColor_; }
    TColor HighlightBackgnd() const { return highlightBackgnd_; }
    void SetHighlightColor(TColor c)
    {
        highlightColor_ = c;
        notifyProperties();
    }
    void SetHighlightBackgnd(TColor c)
    {
        highlightBackgnd_ = c;
        notifyProperties();
    }

    // --- commands
    void InsertText(std::string_view text);
    void SetSelStart(Offset offset);
    void SetSelLength(Offset length);
    void ClearSelection() { InsertText({}); }
    void SelectAll();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    void Redo();
    bool CanUndo() const { return undo_.canUndo(); }
    bool CanRedo() const { return undo_.canRedo(); }
    void SetText(std::string_view text);
    void SetOverwrite(bool on);
    void SetWordWrap(bool on);
    void SetScrollBars(TScrollStyle style);
    void SetReadOnly(bool on);
    void SetApplyKeyWords(bool on);
    void SetApplyStartStopKeys(bool on);
    void SetEnableHotKeys(bool on) { enableHotKeys_ = on; }
    void SetOptions(std::set<TPlusMemoOption> options) { options_ = std::move(options); }
    void SetSeparators(std::string separators);
    void GoToLine(DisplayLine line);
    void ScrollToCaret();
    bool FindText(std::string_view text, bool forward, bool wholeWord, bool matchCase);
    // Where repeated forward finds from the start would select, without selecting anything.
    std::vector<Offset> FindAll(std::string_view text, bool wholeWord, bool matchCase) const;

    // Undo budget: UndoMaxSpace in bytes; UndoMaxLevel applied at the moment it is set.
    int UndoMaxSpace() const { return undo_.maxSpace(); }
    void SetUndoMaxSpace(int bytes) { undo_.setMaxSpace(bytes); }
    int UndoMaxLevel() const { return undo_.maxLevel(); }
    void SetUndoMaxLevel(int records); // throws std::runtime_error("Undo set too high")

    // --- Lines load/save; throw FileError. Save is atomic.
    // Without an encoding the file's own is detected (byte order mark, UTF-8, Windows-1252).
    void LoadFromFile(const std::string &path, std::optional<FileEncoding> encoding = {});
    void SaveToFile(const std::string &path) const;
    // The bytes a save writes; a load of them gives the same paragraphs.
    static std::string loadedForm(std::string_view fileBytes) { return normaliseBreaks(fileBytes); }
    static std::string loadedForm(std::string &&fileBytes)
    {
        return normaliseBreaks(std::move(fileBytes));
    }

    // --- what the keyboard and mouse of the view do
    // Moves the caret; with `extend` the other end of the selection stays where it is.
    // Starts a new undo group, like SetSelStart.
    void MoveCaret(Offset pos, bool extend);
    // Selects [anchor, caret) with the caret at `caret`.
    void Select(Offset anchor, Offset caret);
    // A typed character: replaces the selection, or in Overwrite mode the next character
    // (never a line break). The keyboard helpers do nothing on a read-only memo.
    void TypeText(std::string_view text);
    void DeleteForward();  // Delete: the selection, the next character or the break
    void DeleteBackward(); // Backspace: the selection, the previous character or the break
    // Nearest valid offset (never between CR and LF nor inside a character), clamped to
    // 0..CharCount.
    Offset clampOffset(Offset pos) const;

    // --- collaborators
    void setLayout(DisplayLayout *layout) { layout_ = layout; }
    DisplayLayout *layout() const { return layout_; }
    void setClipboard(ClipboardPort *clipboard) { clipboard_ = clipboard; }
    ClipboardPort *clipboard() const { return clipboard_; }
    void addListener(MemoListener *l);
    void removeListener(MemoListener *l);

    // Events for the owner window.
    std::function<void()> OnChange;
    std::function<void()> OnSelMove;

private:
    // One recorded change: replaces [from, to), puts the caret after the new text, notifies.
    void replaceRange(Offset from, Offset to, std::string_view crlfText, bool merge);
    void finishChange();
    void resetText(std::string crlfText);
    void setProperty(bool &field, bool value);
    void notifyProperties();
    void applyUndoRecord(bool redo);
    void notifyReplaced(Offset pos, Offset removed, Offset inserted);
    void notifySelMove();
    void setCaretAndLength(Offset caret, Offset length);
    DisplayLine displayLineOf(Offset pos) const;
    Offset displayLineStart(DisplayLine line) const;

    TextBuffer buffer_;
    DocumentCodec codec_;
    LineBreak lineBreak_ = LineBreak::CrLf;
    FileEncoding fileEncoding_ = FileEncoding::Utf8;
    Highlighter highlighter_{buffer_};
    TColor highlightColor_ = clRed;
    TColor highlightBackgnd_ = clWindow;
    UndoHistory undo_;
    Offset caret_ = 0;
    Offset selLength_ = 0;
    bool groupBroken_ = true; // SetSelStart/SetSelLength/paste since the last change
    bool modified_ = false;
    bool overwrite_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
    bool readOnly_ = false;
    bool applyKeyWords_ = true;
    bool applyStartStopKeys_ = true;
    bool enableHotKeys_ = true;
    std::set<TPlusMemoOption> options_{pmoWrapCaret, pmoInsertKeyActive, pmoWideOverwriteCaret,
                                       pmoLargeWordSelect, pmoAutoScrollBars};
    std::string separators_{"\t ,.:;"};
    DisplayLayout *layout_ = nullptr;
    ClipboardPort *clipboard_ = nullptr;
    std::vector<MemoListener *> listeners_;
};

} // namespace vq
