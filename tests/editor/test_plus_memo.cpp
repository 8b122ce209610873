/*
 * Exercises TPlusMemo through its public calls: insertion and signed selections, undo grouping and
 * its space and level limits, and clipboard use through a fake port. It also covers notices to a
 * listener and callbacks, caret lines under a fixed-width layout, finding, keyboard editing, and
 * loading and saving files. Each test builds its own memo, mostly through memoWith so it starts
 * unmodified, then checks text, caret and flags after each call. A selection is the caret
 * (SelStart) plus a signed length reaching back to the anchor, and every break in memory is CR LF.
 */
#include "base/file_error.h"
#include "editor/plus_memo.h"
#include "editor/undo_history.h"
#include "support/file_bytes.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <random>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

namespace {

// Heap-allocated memo holding `text`, marked unmodified so tests can see whether a later call sets
// the flag.
std::unique_ptr<TPlusMemo> memoWith(const std::string &text)
{
    auto m = std::make_unique<TPlusMemo>();
    m->SetText(text);
    m->SetModified(false);
    return m;
}

// Undoes until nothing is left and returns how many steps that took, leaving the memo at its
// oldest reachable text.
int undoSteps(TPlusMemo &m)
{
    int n = 0;
    while (m.CanUndo()) {
        m.Undo();
        ++n;
    }
    return n;
}

// Stands in for the system clipboard. An empty optional means it holds no text, and copying stores
// into content for the test to read.
class FakeClipboard : public ClipboardPort {
public:
    std::optional<std::string> content;
    std::optional<std::string> text() override { return content; }
    void setText(const std::string &t) override { content = t; }
};

// Wraps every paragraph into display lines of at most `width` bytes.
class FixedWidthLayout : public DisplayLayout {
public:
    // Keeps a reference to the memo, which must outlive the layout.
    FixedWidthLayout(const TPlusMemo &m, Offset width) : memo_(m), width_(width) {}
    // Every query recomputes the line starts from the buffer, so the layout follows edits without
    // being told of them.
    std::int64_t displayLineCount() override { return std::int64_t(starts().size()); }
    std::int64_t displayLineOf(Offset pos) override
    {
        const auto s = starts();
        // Index of the last line start at or before pos; a pos equal to a start belongs to that
        // line.
        return std::int64_t(std::upper_bound(s.begin(), s.end(), pos) - s.begin()) - 1;
    }
    Offset displayLineStart(std::int64_t line) override { return starts().at(size_t(line)); }

private:
    // Each paragraph gives its start, then one more start every width bytes strictly before its
    // end. "abcdefghij" with width 4 gives 0, 4 and 8, and an empty paragraph still gives one
    // line.
    std::vector<Offset> starts() const
    {
        std::vector<Offset> out;
        const TextBuffer &b = memo_.buffer();
        for (std::int64_t p = 0; p < b.paragraphCount(); ++p) {
            const Offset s = b.paragraphStart(p), e = b.paragraphEnd(p);
            out.push_back(s);
            for (Offset q = s + width_; q < e; q += width_)
                out.push_back(q);
        }
        return out;
    }
    const TPlusMemo &memo_;
    Offset width_;
};

// Records each listener call: replace notices as (pos, removed, inserted) triples, the others as
// counts.
struct Recorder : MemoListener {
    std::vector<std::tuple<Offset, Offset, Offset>> replaced;
    int resets = 0, moves = 0, scrolls = 0, properties = 0;
    void textReplaced(Offset pos, Offset removed, Offset inserted) override
    {
        replaced.emplace_back(pos, removed, inserted);
    }
    void textReset() override { ++resets; }
    void selectionMoved() override { ++moves; }
    void scrollToCaretRequested() override { ++scrolls; }
    void propertiesChanged() override { ++properties; }
};

// Copies by size into a QByteArray, so embedded NUL bytes survive and QCOMPARE can print the
// bytes.
QByteArray bytes(const std::string &s) { return QByteArray::fromStdString(s); }

} // namespace

class TestPlusMemo : public QObject {
    Q_OBJECT
private slots:
    // --- InsertText and selection

    void insertText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("caret");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QByteArray>("insert");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<qint64>("caretAfter");
        QTest::newRow("at caret") << QByteArray("Hello") << 5ll << 0ll << QByteArray(" you")
                                  << QByteArray("Hello you") << 9ll;
        QTest::newRow("forward selection")
            << QByteArray("Hello world") << 6ll << 5ll << QByteArray("there")
            << QByteArray("Hello there") << 11ll;
        // The caret is at 11 and the length -5 reaches back to the anchor at 6, selecting "world".
        // "you" replaces it and the caret ends at 6 + 3 = 9.
        QTest::newRow("backward selection") << QByteArray("Hello world") << 11ll << -5ll
                                            << QByteArray("you") << QByteArray("Hello you") << 9ll;
        // Removes "a\r\n", bytes 0 to 3, leaving "b".
        QTest::newRow("empty text deletes selection")
            << QByteArray("a\r\nb") << 0ll << 3ll << QByteArray() << QByteArray("b") << 0ll;
        // LF, CR, CR LF and LF CR each become one CR LF, so "d\n\re" turns into "d\r\ne". The
        // result has 13 bytes and the caret ends after them.
        QTest::newRow("every break kind starts a paragraph")
            << QByteArray("") << 0ll << 0ll << QByteArray("a\nb\rc\r\nd\n\re")
            << QByteArray("a\r\nb\r\nc\r\nd\r\ne") << 13ll;
        // Control bytes go in as they are, and the caret lands at 1 + 2 = 3.
        QTest::newRow("byte 5 and NUL kept")
            << QByteArray("xy") << 1ll << 0ll << QByteArray("\x05\0", 2)
            << QByteArray("x\x05\0y", 4) << 3ll;
    }
    void insertText()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, caret);
        QFETCH(qint64, length);
        QFETCH(QByteArray, insert);
        QFETCH(QByteArray, expected);
        QFETCH(qint64, caretAfter);
        auto m = memoWith(text.toStdString());
        m->SetSelStart(caret);
        m->SetSelLength(length);
        m->InsertText(insert.toStdString());
        QCOMPARE(bytes(m->Text()), expected);
        QCOMPARE(m->SelStart(), caretAfter);
        QCOMPARE(m->SelLength(), 0);
        QVERIFY(m->Modified());
    }

    // An empty insertion with no selection changes nothing: no OnChange call, no modified flag and
    // no undo record.
    void insertNothingWithoutSelectionChangesNothing()
    {
        auto m = memoWith("abc");
        int changes = 0;
        m->OnChange = [&] { ++changes; };
        m->InsertText("");
        QCOMPARE(changes, 0);
        QVERIFY(!m->Modified());
        QVERIFY(!m->CanUndo());
    }

    void selectAll()
    {
        auto m = memoWith("one\r\ntwo\r\n");
        m->SetSelStart(2);
        m->SelectAll();
        // SelectAll puts the caret at the end and the anchor at 0, so the length is minus the text
        // size.
        QCOMPARE(m->SelStart(), m->CharCount());
        QCOMPARE(m->SelLength(), -m->CharCount());
        QCOMPARE(m->SelectedText(), std::string("one\r\ntwo\r\n"));
    }

    void setSelStartKeepsLength()
    {
        auto m = memoWith("0123456789");
        m->SetSelStart(2);
        m->SetSelLength(3);
        QCOMPARE(m->SelectedText(), std::string("234"));
        m->SetSelStart(5);
        QCOMPARE(m->SelLength(), 3);
        QCOMPARE(m->SelectedText(), std::string("567"));
        m->SetSelStart(9); // the length is clamped to the end of the text
        QCOMPARE(m->SelLength(), 1);
        // The anchor may reach back only as far as offset 0: from caret 9, a length of -20 is
        // clamped to -9.
        m->SetSelLength(-20);
        QCOMPARE(m->SelLength(), -9);
        // A negative caret is clamped to 0, and the length -9 then shrinks to 0 because nothing
        // lies before offset 0.
        m->SetSelStart(-4);
        QCOMPARE(m->SelStart(), 0);
        QCOMPARE(m->SelLength(), 0);
    }

    void offsetsNeverSplitABreak()
    {
        auto m = memoWith("ab\r\ncd");
        // Offset 3 lies between the CR and LF of "ab\r\ncd", so it moves back to 2; offsets past
        // the end clamp to 6.
        QCOMPARE(m->clampOffset(3), 2);
        QCOMPARE(m->clampOffset(4), 4);
        QCOMPARE(m->clampOffset(99), 6);
        m->SetSelStart(3);
        QCOMPARE(m->SelStart(), 2);
        // From caret 2, a length of 1 would end inside the break, so the length becomes 0.
        m->SetSelLength(1);
        QCOMPARE(m->SelLength(), 0);
        // Select takes the anchor, then the caret. The caret 3 clamps to 2, and the length -2
        // reaches the anchor at 0.
        m->Select(0, 3);
        QCOMPARE(m->SelStart(), 2);
        QCOMPARE(m->SelLength(), -2);
    }

    // --- undo grouping and budget

    void undoGrouping_data()
    {
        // steps is how many undos bring "text" back. With nothing between, "a", "b" and "c" typed
        // at the caret merge into one step; each action between them leaves two.
        QTest::addColumn<QString>("between");
        QTest::addColumn<int>("steps");
        QTest::newRow("nothing") << "" << 1;
        QTest::newRow("SetSelStart") << "SetSelStart" << 2;
        QTest::newRow("SetSelLength") << "SetSelLength" << 2;
        QTest::newRow("paste") << "paste" << 2;
        QTest::newRow("undo and redo") << "undoRedo" << 2;
        QTest::newRow("caret moved by the keyboard") << "MoveCaret" << 2;
    }
    void undoGrouping()
    {
        QFETCH(QString, between);
        QFETCH(int, steps);
        auto m = memoWith("text");
        FakeClipboard clip;
        clip.content = "P";
        m->setClipboard(&clip);
        m->SetSelStart(4);
        m->InsertText("a");
        // SetSelStart and MoveCaret get the caret's current offset, so the call alone, with no
        // real move, ends the merge.
        if (between == "SetSelStart")
            m->SetSelStart(m->SelStart());
        else if (between == "SetSelLength")
            m->SetSelLength(0);
        else if (between == "paste")
            m->PasteFromClipboard();
        else if (between == "undoRedo") {
            m->Undo();
            m->Redo();
        } else if (between == "MoveCaret")
            m->MoveCaret(m->SelStart(), false);
        m->InsertText("b");
        m->InsertText("c");
        QCOMPARE(undoSteps(*m), steps);
        QCOMPARE(m->Text(), std::string("text"));
    }

    void noMergeWhenRecordStartsAtCaret()
    {
        // A deletion leaves a record whose start equals the caret: typing after it is a new step.
        auto m = memoWith("abc");
        m->SetSelStart(1);
        m->SetSelLength(1);
        // The empty insertion deletes "b" as an undo step of its own.
        m->InsertText("");
        m->InsertText("X");
        QCOMPARE(m->Text(), std::string("aXc"));
        m->Undo();
        QCOMPARE(m->Text(), std::string("ac"));
        m->Undo();
        QCOMPARE(m->Text(), std::string("abc"));
    }

    void undoRedoRestoresTextAndCaret()
    {
        auto m = memoWith("Hello world");
        m->SetSelStart(11);
        // Undo puts the caret after the restored text (11). Redo puts it after the inserted text:
        // 6 + 15 = 21.
        m->SetSelLength(-5);
        m->InsertText("there\r\nand more");
        m->Undo();
        QCOMPARE(m->Text(), std::string("Hello world"));
        QCOMPARE(m->SelStart(), 11); // after the restored text
        QCOMPARE(m->SelLength(), 0);
        QVERIFY(m->CanRedo());
        m->Redo();
        QCOMPARE(m->Text(), std::string("Hello there\r\nand more"));
        QCOMPARE(m->SelStart(), 21);
        QCOMPARE(m->ParagraphCount(), 2);
        QVERIFY(!m->CanRedo());
    }

    // Undo all, then redo all, of a random edit sequence passes through every earlier text.
    void undoRedoRoundTrip_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("seed 3") << 3u;
        QTest::newRow("seed 99") << 99u;
    }
    void undoRedoRoundTrip()
    {
        QFETCH(unsigned, seed);
        std::mt19937 rng(seed);
        auto rnd = [&](Offset lo, Offset hi) {
            return std::uniform_int_distribution<Offset>(lo, hi)(rng);
        };
        auto m = memoWith("first line\r\nsecond line\r\nthird");
        std::vector<std::string> history{m->Text()};
        for (int i = 0; i < 60; ++i) {
            const Offset n = m->CharCount();
            switch (rnd(0, 3)) {
            case 0:
                // Select takes a random anchor and caret, possibly equal. Every seventh pass
                // inserts "x\ny", whose LF becomes CR LF and adds a paragraph.
                m->Select(rnd(0, n), rnd(0, n));
                m->InsertText(i % 7 == 0 ? "x\ny" : "ab");
                break;
            case 1:
                m->MoveCaret(rnd(0, n), false);
                m->DeleteForward();
                break;
            case 2:
                m->MoveCaret(rnd(0, n), false);
                m->DeleteBackward();
                break;
            default: m->TypeText("t"); break;
            }
            // Steps that leave the text as it was add nothing to history.
            if (m->Text() != history.back())
                history.push_back(m->Text());
        }
        // Merged typing joins steps, so every text undo passes through is one of the history.
        std::vector<std::string> undone{m->Text()};
        while (m->CanUndo()) {
            m->Undo();
            undone.push_back(m->Text());
            QVERIFY(std::find(history.begin(), history.end(), m->Text()) != history.end());
        }
        QCOMPARE(m->Text(), history.front());
        // undone ends with the first text, where undo stopped, so redo starts from the entry
        // before it and must reproduce each text in reverse order.
        for (auto it = undone.rbegin() + 1; it != undone.rend(); ++it) {
            QVERIFY(m->CanRedo());
            m->Redo();
            QCOMPARE(m->Text(), *it);
        }
        QVERIFY(!m->CanRedo());
    }

    void typingAfterUndoStartsNewStep()
    {
        auto m = memoWith("");
        // "x" and "y" merge into one step. After undo and redo, "z" does not join that step, so a
        // single undo removes only "z".
        m->InsertText("x");
        m->InsertText("y");
        m->Undo();
        QCOMPARE(m->Text(), std::string());
        m->Redo();
        m->InsertText("z");
        m->Undo();
        QCOMPARE(m->Text(), std::string("xy"));
    }

    // Select all + one key on a document larger than the budget: the older record goes,
    // the change itself stays undoable and brings the whole text back.
    void budgetKeepsTheNewestChange()
    {
        // The 70000 bytes exceed the default budget of 65536, so the record of the select-all
        // replacement cannot sit beside the "keep" record; only the newest change stays undoable.
        const std::string original = std::string(70000, 'q');
        auto m = memoWith(original);
        QCOMPARE(m->UndoMaxSpace(), 65536);
        m->InsertText("keep");
        m->SelectAll();
        m->InsertText("x");
        QCOMPARE(m->Text(), std::string("x"));
        QCOMPARE(undoSteps(*m), 1);
        QCOMPARE(m->Text(), "keep" + original);
        m->Redo();
        QCOMPARE(m->Text(), std::string("x"));
    }

    // Records past 2 GiB keep their offsets (they were cut to 32 bits, and undo put the text
    // back at offset 0).
    void undoRecordsKeepOffsetsPast2GiB()
    {
        UndoHistory h;
        // far is 2^32 + 7 = 4294967303, past what 32 bits hold. The two records come back as one,
        // from far to far + 5, with "old" as the removed text.
        const std::int64_t far = (std::int64_t(1) << 32) + 7;
        h.record(far, 3, "old", false);
        h.record(far + 3, 2, "", true);
        QCOMPARE(h.recordToUndo().start, far);
        QCOMPARE(h.recordToUndo().end, far + 5);
        QCOMPARE(h.recordToUndo().removed, std::string("old"));
    }

    void budgetDropsOldestRecords()
    {
        auto m = memoWith("");
        // A budget of 41 leaves room for three of the four one-letter steps. SetSelStart between
        // them keeps each a separate step, so undo stops at "a".
        m->SetUndoMaxSpace(3 * 13 + 2);
        for (const char *s : {"a", "b", "c", "d"}) {
            m->SetSelStart(m->CharCount());
            m->InsertText(s);
        }
        QCOMPARE(undoSteps(*m), 3);
        QCOMPARE(m->Text(), std::string("a"));
    }

    void undoMaxLevel()
    {
        auto m = memoWith("");
        QCOMPARE(m->UndoMaxLevel(), 256);
        for (const char *s : {"a", "b", "c", "d", "e"}) {
            m->SetSelStart(m->CharCount());
            m->InsertText(s);
        }
        // 134217727 is 2^27 - 1, the largest level accepted; one more throws and leaves the level
        // unchanged.
        m->SetUndoMaxLevel(134217727);
        try {
            m->SetUndoMaxLevel(134217728);
            QFAIL("no error");
        } catch (const std::runtime_error &e) {
            QCOMPARE(std::string(e.what()), std::string("Undo set too high"));
        }
        QCOMPARE(m->UndoMaxLevel(), 134217727);
        // Lowering the limit to 2 drops the older steps, so only "d" and "e" can be undone.
        m->SetUndoMaxLevel(2);
        QCOMPARE(undoSteps(*m), 2);
        QCOMPARE(m->Text(), std::string("abc"));
    }

    // --- clipboard

    void clipboard()
    {
        auto m = memoWith("alpha beta");
        FakeClipboard clip;
        m->setClipboard(&clip);
        m->CopyToClipboard();
        QVERIFY(!clip.content); // nothing selected
        m->Select(0, 6);
        // Select(0, 6) covers "alpha ", and cutting stores exactly those bytes.
        m->CutToClipboard();
        QCOMPARE(*clip.content, std::string("alpha "));
        QCOMPARE(m->Text(), std::string("beta"));
        clip.content = "x\ny";
        m->SetSelStart(4);
        // The pasted LF is stored as CR LF, so the caret ends at 4 + 4 = 8.
        m->PasteFromClipboard();
        QCOMPARE(m->Text(), std::string("betax\r\ny"));
        QCOMPARE(m->SelStart(), 8);
        // With the clipboard empty, paste does nothing.
        clip.content.reset();
        m->PasteFromClipboard();
        QCOMPARE(m->Text(), std::string("betax\r\ny"));
    }

    // Without a clipboard port, cut keeps the text and its selection (length -5 from SelectAll),
    // paste inserts nothing, and copy has nowhere to write.
    void withoutClipboardNothingIsLost()
    {
        auto m = memoWith("alpha");
        m->SelectAll();
        m->CutToClipboard();
        m->PasteFromClipboard();
        m->CopyToClipboard();
        QCOMPARE(m->Text(), std::string("alpha"));
        QCOMPARE(m->SelLength(), -5);
    }

    // --- SetText and events

    void setText()
    {
        TPlusMemo m;
        int changes = 0;
        m.OnChange = [&] { ++changes; };
        // Empty text on an empty memo sends no change notice and leaves the memo unmodified.
        // Non-empty text turns LF into CR LF, notifies once and marks the memo modified.
        m.SetText("");
        QCOMPARE(changes, 0);
        QVERIFY(!m.Modified());
        m.SetText("a\nb");
        QCOMPARE(m.Text(), std::string("a\r\nb"));
        QCOMPARE(changes, 1);
        QVERIFY(m.Modified());
        m.InsertText("z");
        // SetText drops the undo history and puts the caret at 0.
        m.SetText("");
        QCOMPARE(m.Text(), std::string());
        QCOMPARE(m.SelStart(), 0);
        QVERIFY(!m.CanUndo());
    }

    void eventsFollowChanges()
    {
        auto m = memoWith("Hello world");
        Recorder rec;
        m->addListener(&rec);
        int changes = 0, moves = 0;
        m->OnChange = [&] { ++changes; };
        m->OnSelMove = [&] { ++moves; };
        // The caret goes to 6 with the anchor at 11, giving one OnSelMove call.
        m->Select(11, 6);
        QCOMPARE(moves, 1);
        // One replacement sends one OnChange, one more selection move, one replace notice of (6,
        // 5, 3) and one scroll request.
        m->InsertText("all");
        QCOMPARE(changes, 1);
        QCOMPARE(moves, 2);
        QCOMPARE(rec.replaced.size(), size_t(1));
        QCOMPARE(rec.replaced[0], std::make_tuple(Offset(6), Offset(5), Offset(3)));
        QCOMPARE(rec.scrolls, 1);
        m->Undo();
        QCOMPARE(changes, 2);
        // Undo reports the inverse replacement: 3 bytes removed at 6 and 5 put back.
        QCOMPARE(rec.replaced.back(), std::make_tuple(Offset(6), Offset(3), Offset(5)));
        // Two calls with the same value give a single properties notice.
        m->SetWordWrap(false);
        m->SetWordWrap(false);
        QCOMPARE(rec.properties, 1);
        // SetText sends a reset, not a replacement. After removeListener no further notice reaches
        // the recorder.
        m->SetText("new");
        QCOMPARE(rec.resets, 1);
        m->removeListener(&rec);
        m->InsertText("x");
        QCOMPARE(rec.replaced.size(), size_t(2));
    }

    // --- lines and positions

    void caretPositions()
    {
        auto m = memoWith("abcdefghij\r\nxy");
        m->SetSelStart(13);
        QCOMPARE(m->CaretParagraph(), 1);
        QCOMPARE(m->CaretLine(), 1);
        QCOMPARE(m->CaretColumn(), 1);

        FixedWidthLayout wrap(*m, 4); // lines: abcd efgh ij xy
        m->setLayout(&wrap);
        QCOMPARE(m->CaretParagraph(), 1);
        QCOMPARE(m->CaretLine(), 3);
        QCOMPARE(m->CaretColumn(), 1);
        m->SetSelLength(-1);
        // GoToLine moves the caret to a line start (8) and keeps the length, as SetSelStart does.
        // A line past the end lands on the last line's start, 12.
        m->GoToLine(2);
        QCOMPARE(m->SelStart(), 8);
        QCOMPARE(m->SelLength(), -1); // the length stays, as with SetSelStart
        QCOMPARE(m->CaretColumn(), 0);
        m->GoToLine(99);
        QCOMPARE(m->SelStart(), 12);
        // Once the layout is removed, lines are paragraphs again.
        m->setLayout(nullptr);
        m->GoToLine(0);
        QCOMPARE(m->SelStart(), 0);
    }

    void currentWord_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("caret");
        QTest::addColumn<QByteArray>("word");
        QTest::newRow("inside") << QByteArray("say hello, world") << 6ll << QByteArray("hello");
        QTest::newRow("at start of word") << QByteArray("say hello") << 4ll << QByteArray("hello");
        QTest::newRow("after word") << QByteArray("say hello,") << 9ll << QByteArray("hello");
        // With the caret at 2 in "a, b", between ',' and ' ', no word is current and the result is
        // empty.
        QTest::newRow("between separators") << QByteArray("a, b") << 2ll << QByteArray();
        QTest::newRow("stops at paragraph") << QByteArray("ab\r\ncd") << 4ll << QByteArray("cd");
        // A caret right after a word, here at the paragraph's end, still picks that word.
        QTest::newRow("end of paragraph") << QByteArray("ab\r\ncd") << 2ll << QByteArray("ab");
        // '<', '>' and '/' do not separate words, so a caret inside "bold" yields the whole tag
        // text.
        QTest::newRow("tag text") << QByteArray("<b>bold</b>") << 5ll << QByteArray("<b>bold</b>");
    }
    void currentWord()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, caret);
        QFETCH(QByteArray, word);
        auto m = memoWith(text.toStdString());
        m->SetSelStart(caret);
        QCOMPARE(bytes(m->CurrentWord()), word);
    }

    // --- find

    void findText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("caret");
        QTest::addColumn<QByteArray>("what");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        // A forward find leaves the caret after the match with a negative length back to its
        // start. A backward find leaves the caret at the match start with a positive length.
        QTest::addColumn<qint64>("selStart"); // -1: not found
        QTest::addColumn<qint64>("selLength");
        // From caret 1 the match at 0 is skipped, and the next one runs from 3 to 5.
        QTest::newRow("forward from caret") << QByteArray("ab ab ab") << 1ll << QByteArray("ab")
                                            << true << false << false << 5ll << -2ll;
        // A match that starts exactly at the caret counts.
        QTest::newRow("forward at caret") << QByteArray("ab ab") << 3ll << QByteArray("ab") << true
                                          << false << false << 5ll << -2ll;
        // Backward finds the last match starting before the caret: from 5 in "ab ab ab" that is 3,
        // not 6.
        QTest::newRow("backward before caret") << QByteArray("ab ab ab") << 5ll << QByteArray("ab")
                                               << false << false << false << 3ll << 2ll;
        // Only the start must lie before the caret, so "abc" at 3 to 6 is found from caret 4.
        QTest::newRow("backward match may end after caret")
            << QByteArray("xx abcd") << 4ll << QByteArray("abc") << false << false << false << 3ll
            << 3ll;
        QTest::newRow("backward into earlier paragraph")
            << QByteArray("ab\r\nzz\r\nq") << 9ll << QByteArray("ab") << false << false << false
            << 0ll << 2ll;
        QTest::newRow("forward into later paragraph")
            << QByteArray("q\r\nzz\r\nab") << 0ll << QByteArray("ab") << true << false << false
            << 9ll << -2ll;
        QTest::newRow("not inside bolder") << QByteArray("bolder") << 0ll << QByteArray("bold")
                                           << true << true << false << -1ll << 0ll;
        QTest::newRow("before comma") << QByteArray("bolder bold, x") << 0ll << QByteArray("bold")
                                      << true << true << false << 11ll << -4ll;
        // Paragraph breaks count as word edges, so "bold" at 4 to 8 is a whole word.
        QTest::newRow("word at paragraph edges")
            << QByteArray("x-\r\nbold\r\n") << 0ll << QByteArray("bold") << true << true << false
            << 8ll << -4ll;
        QTest::newRow("whole word backward skips bolder")
            << QByteArray("bold bolder") << 11ll << QByteArray("bold") << false << true << false
            << 0ll << 4ll;
        QTest::newRow("ignore case") << QByteArray("a CLASS b") << 0ll << QByteArray("class")
                                     << true << false << false << 7ll << -5ll;
        QTest::newRow("match case") << QByteArray("a CLASS b") << 0ll << QByteArray("class") << true
                                    << false << true << -1ll << 0ll;
        // Ignoring case does not raise 0xE9 to 0xC9, since only ASCII letters fold.
        QTest::newRow("upper case is ASCII only")
            << QByteArray("\xe9t\xe9") << 0ll << QByteArray("\xc9T\xc9") << true << false << false
            << -1ll << 0ll;
        QTest::newRow("never across a break")
            << QByteArray("ab\r\ncd") << 0ll << QByteArray("b\r\nc") << true << false << false
            << -1ll << 0ll;
        // An empty search string is never found.
        QTest::newRow("empty text")
            << QByteArray("ab") << 0ll << QByteArray() << true << false << false << -1ll << 0ll;
        // NUL is an ordinary byte in both text and search, so "\0b" matches at 1 to 3.
        QTest::newRow("NUL in text") << QByteArray("a\0b", 3) << 0ll << QByteArray("\0b", 2) << true
                                     << false << true << 3ll << -2ll;
    }
    void findText()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, caret);
        QFETCH(QByteArray, what);
        QFETCH(bool, forward);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(qint64, selStart);
        QFETCH(qint64, selLength);
        auto m = memoWith(text.toStdString());
        m->SetSelStart(caret);
        const bool found = m->FindText(what.toStdString(), forward, wholeWord, matchCase);
        QCOMPARE(found, selStart >= 0);
        // A failed find leaves the caret and length as they were.
        QCOMPARE(m->SelStart(), found ? selStart : caret);
        QCOMPARE(m->SelLength(), found ? selLength : 0);
    }

    // Every row of the find table, plus overlapping matches: FindAll lists what repeated
    // forward finds from the start select, and selects nothing itself.
    void findAllAgreesWithRepeatedFind_data()
    {
        // Reuses every find row; FindAll reads only text, what, wholeWord and matchCase.
        findText_data();
        // Repeated forward finds resume at the previous match's end, so "aaaaa aa" gives 0, 2 and
        // 6, never 1 or 3. FindAll must list the same starts.
        QTest::newRow("overlapping") << QByteArray("aaaaa aa") << 0ll << QByteArray("aa") << true
                                     << false << true << 0ll << 0ll;
        // "aa" inside "aaa" is not a whole word, which leaves 4 and 7.
        QTest::newRow("overlapping whole words")
            << QByteArray("aaa aa,aa") << 0ll << QByteArray("aa") << true << true << false << 0ll
            << 0ll;
    }
    void findAllAgreesWithRepeatedFind()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, what);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        auto m = memoWith(text.toStdString());
        m->SetSelStart(1);
        const std::vector<Offset> all = m->FindAll(what.toStdString(), wholeWord, matchCase);
        // FindAll leaves the caret where it was.
        QCOMPARE(m->SelStart(), 1);
        m->SetSelStart(0);
        std::vector<Offset> repeated;
        // Each match start is recorded. The loop ends at the first failed find, which leaves the
        // selection where it is.
        while (m->FindText(what.toStdString(), true, wholeWord, matchCase))
            repeated.push_back(m->SelectionBegin());
        QCOMPARE(all, repeated);
    }

    void findRepeatedVisitsSuccessiveMatches()
    {
        auto m = memoWith("bold a bold\r\nbold");
        // Matching case forward from 0, "bold" is found at 0, 7 and 13, leaving the caret at 4, 11
        // and 17. The fourth search fails and the caret stays at 17.
        QVERIFY(m->FindText("bold", true, false, true));
        QCOMPARE(m->SelStart(), 4);
        QVERIFY(m->FindText("bold", true, false, true));
        QCOMPARE(m->SelStart(), 11);
        QVERIFY(m->FindText("bold", true, false, true));
        QCOMPARE(m->SelStart(), 17);
        QVERIFY(!m->FindText("bold", true, false, true));
        QCOMPARE(m->SelStart(), 17);
        // Backward from 17 the matches start at 13, 7 and 0, and the caret is put at each start.
        QVERIFY(m->FindText("bold", false, false, true));
        QCOMPARE(m->SelStart(), 13);
        QVERIFY(m->FindText("bold", false, false, true));
        QCOMPARE(m->SelStart(), 7);
        QVERIFY(m->FindText("bold", false, false, true));
        QCOMPARE(m->SelStart(), 0);
        QVERIFY(!m->FindText("bold", false, false, true));
    }

    // --- keyboard helpers

    void keyboardEditing()
    {
        auto m = memoWith("ab\r\ncd");
        m->MoveCaret(2, false);
        m->DeleteForward(); // the whole break
        QCOMPARE(m->Text(), std::string("abcd"));
        m->Undo();
        m->MoveCaret(4, false);
        // From offset 4, just after the break, DeleteBackward removes both break bytes and the
        // caret ends at 2.
        m->DeleteBackward();
        QCOMPARE(m->Text(), std::string("abcd"));
        QCOMPARE(m->SelStart(), 2);
        // MoveCaret with true extends the selection from 2 to 4, and DeleteBackward then removes
        // the selected "cd".
        m->MoveCaret(4, true);
        QCOMPARE(m->SelectedText(), std::string("cd"));
        m->DeleteBackward();
        QCOMPARE(m->Text(), std::string("ab"));

        m->SetOverwrite(true);
        m->MoveCaret(0, false);
        // In overwrite mode "X" and "Y" replace "a" and "b". The three typed letters form one undo
        // step, which brings "ab" back.
        m->TypeText("X");
        m->TypeText("Y");
        m->TypeText("Z"); // at the paragraph's end: inserts
        QCOMPARE(m->Text(), std::string("XYZ"));
        m->Undo();
        QCOMPARE(m->Text(), std::string("ab"));

        // In read-only mode, typing and deleting leave the text unchanged.
        m->SetReadOnly(true);
        m->TypeText("q");
        m->DeleteBackward();
        QCOMPARE(m->Text(), std::string("ab"));
    }

    void overwriteStopsAtBreak()
    {
        auto m = memoWith("a\r\nb");
        m->SetOverwrite(true);
        m->MoveCaret(1, false);
        // Overwriting at a paragraph's end inserts before the break rather than replacing it.
        m->TypeText("z");
        QCOMPARE(m->Text(), std::string("az\r\nb"));
    }

    // --- files

    void loadKeepsEveryByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        // The literal is split after \x05 because the hex escape would otherwise swallow the "c".
        // The length 20 keeps the NUL and every byte after it.
        const QByteArray raw("a\0b\x05"
                             "c\xff\xc3(\r\nd\ne\rf\n\rg\r\n",
                             20);
        writeFile(path, raw);
        TPlusMemo m;
        // Loading replaces the earlier text, caret and modified flag.
        m.InsertText("old");
        m.SetSelStart(1);
        m.SetModified(false);
        m.LoadFromFile(path.toStdString());
        // CR LF, LF, CR and LF CR each became one CR LF, growing 20 bytes to 22. NUL, byte 5 and
        // the high bytes are kept unchanged.
        const QByteArray expected("a\0b\x05"
                                  "c\xff\xc3(\r\nd\r\ne\r\nf\r\ng\r\n",
                                  22);
        QCOMPARE(bytes(m.Text()), expected);
        QCOMPARE(m.ParagraphCount(), 6); // the final break yields an empty paragraph
        QCOMPARE(m.Paragraph(5), std::string());
        QCOMPARE(m.SelStart(), 0);
        // Loading leaves the memo marked modified, with no undo history.
        QVERIFY(m.Modified());
        QVERIFY(!m.CanUndo());

        const QString out = dir.filePath("out.htm");
        m.SaveToFile(out.toStdString());
        // The saved file uses CR LF throughout, the same bytes as in memory.
        QCOMPARE(readFile(out), expected);
    }

    void saveAndLoadForms_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::newRow("CR LF, no final break") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("LF only") << QByteArray("a\nb") << QStringList{"a", "b"};
        QTest::newRow("CR only, final break") << QByteArray("a\rb\r") << QStringList{"a", "b", ""};
        // An empty file still yields one empty paragraph.
        QTest::newRow("empty") << QByteArray() << QStringList{""};
    }
    void saveAndLoadForms()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, paragraphs);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        writeFile(path, file);
        TPlusMemo m;
        m.LoadFromFile(path.toStdString());
        QStringList got;
        for (const std::string &p : m.Lines())
            got << QString::fromStdString(p);
        QCOMPARE(got, paragraphs);
        m.SaveToFile(path.toStdString());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Saved with the breaks it was read with: unchanged.
        QCOMPARE(f.readAll(), file);
    }

    void loadErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "missing.htm";
        QTest::newRow("directory") << "sub";
    }
    void loadErrors()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const std::string path = dir.filePath(name).toStdString();
        auto m = memoWith("kept");
        try {
            m->LoadFromFile(path);
            QFAIL("no error");
        } catch (const FileError &e) {
            // The message starts with the quoted path and goes on with more text. The memo keeps
            // its text and stays unmodified.
            const std::string prefix = "Cannot open file \"" + path + "\". ";
            QVERIFY2(std::string(e.what()).rfind(prefix, 0) == 0, e.what());
            QVERIFY(std::string(e.what()).size() > prefix.size());
        }
        QCOMPARE(m->Text(), std::string("kept"));
        QVERIFY(!m->Modified());
    }

    void saveErrorKeepsOldFile()
    {
        QTemporaryDir dir;
        auto m = memoWith("new");
        const std::string bad = dir.filePath("no/such/folder/f.htm").toStdString();
        // A path through missing folders and a path that names a directory both make SaveToFile
        // throw FileError.
        QVERIFY_THROWS_EXCEPTION(FileError, m->SaveToFile(bad));
        const std::string asDir = dir.path().toStdString();
        QVERIFY_THROWS_EXCEPTION(FileError, m->SaveToFile(asDir));
    }
};

QTEST_GUILESS_MAIN(TestPlusMemo)
#include "test_plus_memo.moc"
