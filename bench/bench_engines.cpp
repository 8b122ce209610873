/*
 * Adapts three editors to the Engine interface so that every workload drives them through the same
 * calls: the in-house TPlusMemo with a view, QScintilla with or without modification
 * notifications, and QTextDocument either alone or inside a QPlainTextEdit. makeEngine picks one
 * by name. Callers call load first, then enableUndo before any edits whose undo is measured, and
 * setCaret before insertAtCaret. The view-based calls assume the engine was built with a widget.
 */
#include "bench_engines.h"

#include "base/file_error.h"
#include "bench_data.h"
#include "editor/plus_memo.h"
#include "editor/plus_memo_view.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <stdexcept>

namespace bench {

namespace {

std::string readAll(const std::string &path) { return vq::readWholeFile(path); }

class Ours : public Engine {
public:
    explicit Ours(bool withView)
    {
        memo_.SetRuleSet(vq::ruleSetA()); // the document editor's colours
        // Without a view, hasCatchUp reports false and settled must not be called, because settled
        // reads view_.
        if (withView)
            view_ = std::make_unique<TPlusMemoView>(memo_);
    }
    void load(const std::string &path) override { memo_.LoadFromFile(path); }
    std::int64_t lines() override { return memo_.ParagraphCount(); }
    // Hashes the whole buffer, from offset 0 over CharCount characters.
    std::uint64_t hash() override { return textHash(memo_.buffer().view(0, memo_.CharCount())); }
    std::int64_t length() override { return memo_.CharCount(); }
    std::int64_t lineStart(std::int64_t line) override
    {
        return memo_.buffer().paragraphStart(line);
    }
    std::int64_t lineOf(std::int64_t pos) override { return memo_.buffer().paragraphOf(pos); }
    void setCaret(std::int64_t pos) override
    {
        // Clearing the selection length first makes the new position a bare caret with nothing
        // selected.
        memo_.SetSelLength(0);
        memo_.SetSelStart(pos);
    }
    void insertAtCaret(const std::string &text) override { memo_.InsertText(text); }
    bool undo() override
    {
        if (!memo_.CanUndo())
            return false;
        memo_.Undo();
        return true;
    }
    std::int64_t findAll(const std::string &word) override
    {
        return std::int64_t(memo_.FindAll(word, true, true).size());
    }
    void save(const std::string &path) override { memo_.SaveToFile(path); }
    bool canColour() override { return true; }
    bool learnColourStates() override
    {
        // Calls idleStep(1000) until it reports no more work, so all of the highlighter's catch-up
        // runs at once instead of spread over idle time.
        while (memo_.highlighter().idleStep(1000)) {}
        return true;
    }
    void colourAll() override
    {
        // Only after every idle step is done are runsOf asked for, paragraph by paragraph.
        learnColourStates();
        auto &h = memo_.highlighter();
        // Runs of every paragraph, as painting would ask for them.
        for (std::int64_t p = 0; p < memo_.ParagraphCount(); ++p)
            sink_ += h.runsOf(p).size();
    }
    bool hasCatchUp() override { return view_ != nullptr; }
    // Valid only when hasCatchUp is true. Both the view's layout and the highlighter must report
    // complete.
    bool settled() override { return view_->layoutComplete() && memo_.highlighter().complete(); }
    QAbstractScrollArea *view() override { return view_.get(); }
    void setWrap(bool on) override { memo_.SetWordWrap(on); }

private:
    vq::TPlusMemo memo_;
    std::unique_ptr<TPlusMemoView> view_;
    // Holds the sum of run counts from colourAll, kept in the object so that the loop's result is
    // used.
    std::size_t sink_ = 0;
};

class Scintilla : public Engine {
public:
    // Core mode sets the modification event mask to 0, so Scintilla sends no change notifications
    // to the Qt wrapper while editing.
    explicit Scintilla(bool core) : core_(core)
    {
        if (core_)
            sci_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0ul);
        // With UTF-8 off, positions and lengths count bytes, matching the bytes read from the
        // file.
        sci_.setUtf8(false);
    }
    void load(const std::string &path) override
    {
        const std::string bytes = readAll(path);
        // Undo collection is off during the append, and the undo buffer is emptied after it, so
        // the load leaves nothing to undo. enableUndo turns collection back on.
        sci_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0ul);
        // Allocating size + 1 up front lets the append fill the buffer without growing it.
        sci_.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, bytes.size() + 1);
        sci_.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(), bytes.data());
        sci_.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    }
    void enableUndo() override
    {
        sci_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1ul);
    }
    std::int64_t lines() override
    {
        return sci_.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    }
    std::uint64_t hash() override
    {
        // The character pointer gives the text as one contiguous block of length() bytes, which is
        // hashed in place.
        const char *p = reinterpret_cast<const char *>(
            sci_.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        return textHash(std::string_view(p, std::size_t(length())));
    }
    std::int64_t length() override { return sci_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH); }
    std::int64_t lineStart(std::int64_t line) override
    {
        return sci_.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    }
    std::int64_t lineOf(std::int64_t pos) override
    {
        return sci_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
    }
    void setCaret(std::int64_t pos) override
    {
        sci_.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, pos);
    }
    void insertAtCaret(const std::string &text) override
    {
        sci_.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, text.size(), text.data());
    }
    bool undo() override
    {
        if (!sci_.SendScintilla(QsciScintillaBase::SCI_CANUNDO))
            return false;
        sci_.SendScintilla(QsciScintillaBase::SCI_UNDO);
        return true;
    }
    std::int64_t findAll(const std::string &word) override
    {
        // Searches case-sensitively for whole words, as the other engines' findAll does.
        sci_.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS,
                           QsciScintillaBase::SCFIND_MATCHCASE |
                               QsciScintillaBase::SCFIND_WHOLEWORD);
        const long end = length();
        long from = 0;
        std::int64_t n = 0;
        for (;;) {
            // Each search runs from the end of the previous hit to the end of the text, so hits
            // never overlap. SEARCHINTARGET returns a negative value when no match is left.
            sci_.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, from, end);
            const long at = sci_.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, word.size(),
                                               word.c_str());
            if (at < 0)
                break;
            ++n;
            from = sci_.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
        }
        return n;
    }
    void save(const std::string &path) override
    {
        const char *p = reinterpret_cast<const char *>(
            sci_.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        QFile f(QString::fromStdString(path));
        // Writes the raw bytes, so breaks are saved exactly as they were loaded.
        if (!f.open(QIODevice::WriteOnly) || f.write(p, length()) != length())
            throw std::runtime_error("save failed");
    }
    bool canColour() override { return true; }
    void colourAll() override
    {
        // The lexer gets sci_ as its Qt parent. COLOURISE from 0 to -1 styles the whole document
        // in one call.
        sci_.setLexer(new QsciLexerHTML(&sci_));
        sci_.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0ul, -1l);
    }
    QAbstractScrollArea *view() override { return &sci_; }
    void setWrap(bool on) override
    {
        sci_.setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    }

private:
    bool core_;
    QsciScintilla sci_;
};

class QtText : public Engine {
public:
    // With a view, the document belongs to the QPlainTextEdit. Without one, the engine owns a
    // QTextDocument and gives it the plain-text layout, parented to the document.
    explicit QtText(bool withView)
    {
        if (withView) {
            edit_ = std::make_unique<QPlainTextEdit>();
            doc_ = edit_->document();
        } else {
            own_ = std::make_unique<QTextDocument>();
            own_->setDocumentLayout(new QPlainTextDocumentLayout(own_.get()));
            doc_ = own_.get();
        }
    }
    void load(const std::string &path) override
    {
        const std::string bytes = readAll(path);
        // Undo is switched off before setPlainText so the load is not recorded, and enableUndo
        // switches it back on.
        doc_->setUndoRedoEnabled(false);
        // Latin-1 maps each byte to one character, so character offsets equal the file's byte
        // offsets.
        const QString text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        if (edit_)
            edit_->setPlainText(text);
        else
            doc_->setPlainText(text);
    }
    void enableUndo() override { doc_->setUndoRedoEnabled(true); }
    std::int64_t lines() override { return doc_->blockCount(); }
    std::uint64_t hash() override
    {
        QString t = doc_->toPlainText();
        // toPlainText joins blocks with LF, which textHash treats the same as CR LF, so the hash
        // can match the other engines'.
        return textHash(t.toLatin1().toStdString());
    }
    // characterCount includes the paragraph separator after the last block, which is subtracted
    // here.
    std::int64_t length() override { return doc_->characterCount() - 1; }
    std::int64_t lineStart(std::int64_t line) override
    {
        return doc_->findBlockByNumber(int(line)).position();
    }
    std::int64_t lineOf(std::int64_t pos) override
    {
        return doc_->findBlock(int(pos)).blockNumber();
    }
    void setCaret(std::int64_t pos) override
    {
        // Without a view, this stored cursor is the one insertAtCaret writes through, so setCaret
        // must come first. With a view, the edit widget's cursor is set as well.
        cursor_ = QTextCursor(doc_);
        cursor_.setPosition(int(pos));
        if (edit_)
            edit_->setTextCursor(cursor_);
    }
    void insertAtCaret(const std::string &text) override
    {
        if (edit_) {
            // The widget's cursor is copied, written through and set back, so the edit's caret
            // ends up after the inserted text.
            QTextCursor c = edit_->textCursor();
            c.insertText(QString::fromLatin1(text.data(), qsizetype(text.size())));
            edit_->setTextCursor(c);
        } else {
            cursor_.insertText(QString::fromLatin1(text.data(), qsizetype(text.size())));
        }
    }
    bool undo() override
    {
        if (!doc_->isUndoAvailable())
            return false;
        doc_->undo();
        return true;
    }
    std::int64_t findAll(const std::string &word) override
    {
        const QString w = QString::fromStdString(word);
        QTextCursor c(doc_);
        std::int64_t n = 0;
        for (;;) {
            // Each found cursor holds its match as the selection, and the next search starts from
            // it. A null cursor means there is no further match.
            c = doc_->find(w, c,
                           QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
            if (c.isNull())
                break;
            ++n;
        }
        return n;
    }
    void save(const std::string &path) override
    {
        QString t = doc_->toPlainText();
        // Blocks are written back with CR LF between them before the Latin-1 bytes go to disk.
        t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        const QByteArray bytes = t.toLatin1();
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw std::runtime_error("save failed");
    }
    QAbstractScrollArea *view() override { return edit_.get(); }
    void setWrap(bool on) override
    {
        if (edit_)
            edit_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }

private:
    std::unique_ptr<QPlainTextEdit> edit_;
    std::unique_ptr<QTextDocument> own_;
    // Points at edit_'s document or at own_, whichever of the two exists.
    QTextDocument *doc_ = nullptr;
    QTextCursor cursor_;
};

} // namespace

// "ours" always comes with a view, and "qsci-core" differs from "qsci" only in the silenced
// notifications. An unknown name throws.
std::unique_ptr<Engine> makeEngine(const std::string &name)
{
    if (name == "ours")
        return std::make_unique<Ours>(true);
    if (name == "qsci")
        return std::make_unique<Scintilla>(false);
    if (name == "qsci-core")
        return std::make_unique<Scintilla>(true);
    if (name == "qtextdoc")
        return std::make_unique<QtText>(false);
    if (name == "qplain")
        return std::make_unique<QtText>(true);
    throw std::runtime_error("unknown engine " + name);
}

} // namespace bench
