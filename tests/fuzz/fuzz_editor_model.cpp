// The editor model under random edits, undo/redo, finds, clipboard and colouring, compared
// after every step with the same edits on a plain string (editor_reference.h).
//
// Input: one byte choosing the colouring rules (and, for fuzzed rules, their entries), then
// operations of one opcode byte and their arguments (fuzz_reader.h).
#include "editor/highlighter.h"
#include "editor/line_counts.h"
#include "editor/plus_memo.h"

#include "editor_reference.h"
#include "fuzz_check.h"
#include "fuzz_reader.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace vq;
using namespace vq::fuzz;

namespace {

// The cap on operations run for one input.
constexpr int kMaxOperations = 400;
// Every 8th step also checks all paragraphs up to the cap and compares with a fresh colouring; the
// other steps check samples.
constexpr int kFullCheckEvery = 8;
// The full checks stop at this many paragraphs, to bound the time one step takes.
constexpr std::int64_t kMaxCheckedParagraphs = 256;

// VQ_FUZZ_TRACE=1 lists the operations, to read a reproducer.
bool trace()
{
    // Read once, on the first call.
    static const bool on = std::getenv("VQ_FUZZ_TRACE") != nullptr;
    return on;
}

class Clipboard : public ClipboardPort {
public:
    // An empty optional is a clipboard with no text, which paste() expects to insert nothing.
    std::optional<std::string> content;
    std::optional<std::string> text() override { return content; }
    void setText(const std::string &t) override { content = t; }
};

RuleSet rulesFrom(FuzzReader &in)
{
    // Choices 0 to 2 pick no rules or one of the built-in sets; any other choice builds the rules
    // from the input below.
    switch (in.choice(4)) {
    case 0: return RuleSet{};
    case 1: return ruleSetA();
    case 2: return ruleSetB();
    }
    RuleSet r;
    // Up to four keywords of up to six bytes. An empty key is skipped, but its option and style
    // bytes are still read, so the input's layout does not depend on the key. Options keep two
    // bits and style six.
    for (int n = in.choice(5); n > 0; --n) {
        const std::string key(in.bytes(6));
        const std::uint8_t options = in.byte() & 3, style = in.byte() & 63;
        if (!key.empty())
            r.Keywords.Add(key, options, style, std::int16_t(n), 0, 0, TColor(n));
    }
    // Up to five start-stop pairs; only an empty start is skipped, so a stop may be empty.
    for (int n = in.choice(6); n > 0; --n) {
        const std::string start(in.bytes(6)), stop(in.bytes(6));
        const std::uint8_t options = in.byte() & 3, style = in.byte() & 63;
        const bool endsAtParagraphEnd = in.flag();
        if (!start.empty())
            r.StartStopKeys.Add(start, stop, options, style, std::int16_t(10 + n), 0, TColor(n),
                                TColor(0x100 * n), endsAtParagraphEnd);
    }
    if (in.flag())
        r.Separators = std::string(in.bytes(4));
    return r;
}

// Lists the runs for a failure message.
std::string describe(const std::vector<ColourRun> &runs)
{
    std::string out;
    for (const ColourRun &r : runs)
        out += "[" + std::to_string(r.from) + "," + std::to_string(r.to) + ") style " +
               std::to_string(r.Style) + " context " + std::to_string(r.ContextNumber) + "; ";
    return out;
}

// Runs must follow each other without gaps over exactly [from, to).
void checkRuns(const std::vector<ColourRun> &runs, Offset from, Offset to, std::int64_t p)
{
    Offset at = from;
    for (const ColourRun &r : runs) {
        // Each run must start where the one before ended and must not be empty.
        FUZZ_CHECK(r.from == at && r.to > r.from, "paragraph %lld: run [%lld, %lld) after %lld",
                   (long long)p, (long long)r.from, (long long)r.to, (long long)at);
        at = r.to;
    }
    // Also fails when there are no runs over a range that is not empty; no runs is right only for
    // an empty range.
    FUZZ_CHECK(at == to, "paragraph %lld: runs end at %lld, not %lld", (long long)p, (long long)at,
               (long long)to);
}

// Follows the model only through its notifications, as a view does: its own copy of the text,
// and display-line counts (LineCounts) next to the same counts in a plain vector (0: unknown).
class NotifiedCopy : public MemoListener {
public:
    // Starts from the model's current text and paragraph count.
    explicit NotifiedCopy(const TPlusMemo &memo) : memo_(memo) { textReset(); }

    void textReset() override
    {
        text_ = memo_.Text();
        // Every paragraph's line count starts unknown, held as 0 in the plain vector.
        lines_.reset(memo_.ParagraphCount(), false);
        plain_.assign(size_t(memo_.ParagraphCount()), 0);
    }

    // Only the positions and lengths come with the notification; the paragraphs they touch are
    // worked out on the old text before it is replaced, and on the new text after.
    void textReplaced(Offset pos, Offset removed, Offset inserted) override
    {
        FUZZ_CHECK(pos >= 0 && removed >= 0 && inserted >= 0 &&
                       pos + removed <= Offset(text_.size()),
                   "notified [%lld, +%lld) in %zu bytes", (long long)pos, (long long)removed,
                   text_.size());
        const std::int64_t first = paragraphAt(breakOffsets(text_), pos);
        // For "ab\r\ncd" (break at 2), replacing [1, +4) touches paragraphs paragraphAt(1) = 0
        // through paragraphAt(5) = 1. Afterwards the text is "ad", and paragraphAt(1) = 0, so two
        // paragraphs become one.
        const std::int64_t lastOld = paragraphAt(breakOffsets(text_), pos + removed);
        // The inserted bytes are read from the model's buffer, which already holds the change.
        text_.replace(size_t(pos), size_t(removed), memo_.buffer().text(pos, pos + inserted));
        const std::int64_t lastNew = paragraphAt(breakOffsets(text_), pos + inserted);
        lines_.replace(first, lastOld - first + 1, lastNew - first + 1, false);
        // The plain vector makes the same replacement, with every new paragraph unknown.
        plain_.erase(plain_.begin() + first, plain_.begin() + lastOld + 1);
        plain_.insert(plain_.begin() + first, size_t(lastNew - first + 1), 0);
    }

    void setLines(std::int64_t p, std::int32_t n)
    {
        lines_.set(p, n);
        // A measured 0 is stored as 1, so it counts as known with one line.
        plain_[size_t(p)] = std::max(n, 1);
    }
    void forget(std::int64_t p)
    {
        lines_.forget(p);
        plain_[size_t(p)] = 0;
    }

    void check(std::minstd_rand &rng) const
    {
        FUZZ_CHECK(text_ == memo_.Text(), "notifications give %zu bytes, the model has %lld",
                   text_.size(), (long long)memo_.CharCount());
        const auto n = std::int64_t(plain_.size());
        FUZZ_CHECK(lines_.size() == n && n == memo_.ParagraphCount(),
                   "line counts for %lld of %lld paragraphs", (long long)lines_.size(),
                   (long long)memo_.ParagraphCount());
        std::int64_t total = 0, unknown = 0;
        for (int c : plain_) {
            // An unknown paragraph counts as one line in the total.
            total += std::max(c, 1);
            unknown += c == 0;
        }
        FUZZ_CHECK(lines_.total() == total && lines_.unknownCount() == unknown,
                   "total %lld (%lld unknown), expected %lld (%lld)", (long long)lines_.total(),
                   (long long)lines_.unknownCount(), (long long)total, (long long)unknown);
        for (int i = 0; i < 4; ++i) {
            // p runs from 0 to n, so prefix(n), the whole total, is tried too.
            const std::int64_t p = std::int64_t(rng() % size_t(n + 1));
            std::int64_t before = 0;
            for (std::int64_t q = 0; q < p; ++q)
                before += std::max(plain_[size_t(q)], 1);
            FUZZ_CHECK(lines_.prefix(p) == before, "prefix(%lld) %lld, expected %lld", (long long)p,
                       (long long)lines_.prefix(p), (long long)before);

            const std::int64_t line = std::int64_t(rng() % size_t(total + 2)) - 1;
            std::int64_t inPara = -1;
            const std::int64_t found = lines_.find(line, inPara);
            std::int64_t q = 0, rem = std::max<std::int64_t>(line, 0);
            while (q < n && rem >= std::max(plain_[size_t(q)], 1))
                rem -= std::max(plain_[size_t(q++)], 1);
            if (q == n) {
                q = n - 1;
                rem = std::max(plain_[size_t(q)], 1) - 1;
            }
            FUZZ_CHECK(found == q && inPara == rem,
                       "find(%lld) gives %lld:%lld, expected %lld:%lld", (long long)line,
                       (long long)found, (long long)inPara, (long long)q, (long long)rem);
        }
    }

private:
    const TPlusMemo &memo_;
    std::string text_;
    LineCounts lines_;
    std::vector<int> plain_;
};

class EditorSession {
public:
    // copy_ is declared after memo_, so the model already exists when the copy reads it.
    explicit EditorSession(RuleSet rules) : rules_(std::move(rules)), copy_(memo_)
    {
        memo_.SetRuleSet(rules_);
        memo_.setClipboard(&clipboard_);
        memo_.addListener(&copy_);
    }
    // The listener is removed first, because copy_ is destroyed before memo_.
    ~EditorSession() { memo_.removeListener(&copy_); }

    void step(FuzzReader &in)
    {
        // One opcode byte picks among sixteen operations.
        const int op = in.choice(16);
        if (trace())
            std::fprintf(
                stderr,
                "step %d: operation %d on %zu bytes, caret %lld%+lld, %zu of %zu steps done\n",
                steps_, op, ref_.size(), (long long)memo_.SelStart(), (long long)memo_.SelLength(),
                position_, history_.size() - 1);
        switch (op) {
        case 0: insertAtCaret(in, true); break;
        case 1: replaceSelection(in); break;
        case 2: eraseSelection(in); break;
        case 3: deleteForward(in); break;
        case 4: deleteBackward(in); break;
        case 5: insertAtCaret(in, false); break;
        case 6:
            for (int n = in.choice(4) + 1; n > 0; --n)
                undo();
            break;
        case 7:
            for (int n = in.choice(4) + 1; n > 0; --n)
                redo();
            break;
        case 8: undoAllAndRedoAll(); break;
        case 9: find(in); break;
        case 10: setText(in); break;
        case 11: toggle(in); break;
        case 12: setUndoBudget(in); break;
        case 13: clipboard(in); break;
        case 14: viewWork(in); break;
        case 15: select(in); break;
        }
        // Trims the mirrored history to what the model kept, before the checks compare them.
        followBudget();
        if (trace())
            std::fprintf(stderr, "  gives \"%s\"\n", printable(ref_).c_str());
        // steps_ counts the steps taken; every kFullCheckEvery-th step gets the full check.
        check(++steps_ % kFullCheckEvery == 0);
    }

    void check(bool full)
    {
        const std::string text = memo_.Text();
        // The text is compared first; on a mismatch the message gives the first byte that differs.
        FUZZ_CHECK(text == ref_, "model has %zu bytes, expected %zu; first difference at %zu",
                   text.size(), ref_.size(),
                   size_t(std::mismatch(text.begin(), text.end(), ref_.begin(), ref_.end()).first -
                          text.begin()));
        FUZZ_CHECK(wellFormed(text), "a lone CR or LF in the text");
        const std::vector<std::int64_t> breaks = breakOffsets(ref_);
        const auto len = Offset(ref_.size());
        const auto paragraphs = std::int64_t(breaks.size()) + 1;
        FUZZ_CHECK(memo_.CharCount() == len && memo_.ParagraphCount() == paragraphs,
                   "%lld bytes in %lld paragraphs, expected %lld in %lld",
                   (long long)memo_.CharCount(), (long long)memo_.ParagraphCount(), (long long)len,
                   (long long)paragraphs);

        // Neither selection end may fall outside the text or between the CR and LF of a break.
        for (Offset end : {memo_.SelectionBegin(), memo_.SelectionEnd()})
            FUZZ_CHECK(end >= 0 && end <= len && !splitsBreak(ref_, end),
                       "selection end %lld of %lld bytes", (long long)end, (long long)len);
        FUZZ_CHECK(memo_.CaretParagraph() == paragraphAt(breaks, memo_.SelStart()),
                   "caret paragraph");

        // Paragraph lookups are checked at both ends, at the caret and at six random offsets.
        std::vector<Offset> offsets{0, len, memo_.SelStart()};
        for (int i = 0; i < 6; ++i)
            offsets.push_back(Offset(rng_() % size_t(len + 1)));
        for (Offset pos : offsets)
            checkParagraphAt(breaks, pos);
        const TextBuffer &buffer = memo_.buffer();
        // Skipped on an empty text, where the modulo would divide by zero; otherwise the view
        // starts in [0, len) and runs at most to the end.
        if (len > 0) {
            const Offset from = Offset(rng_() % size_t(len)),
                         n = Offset(rng_() % size_t(len - from + 1));
            FUZZ_CHECK(buffer.view(from, n) ==
                           std::string_view(ref_).substr(size_t(from), size_t(n)),
                       "view(%lld, %lld)", (long long)from, (long long)n);
            FUZZ_CHECK(buffer.at(from) == ref_[size_t(from)], "at(%lld)", (long long)from);
        }

        copy_.check(rng_);
        // Colouring is checked at the caret's paragraph and at one random paragraph.
        checkColouring(paragraphAt(breaks, memo_.SelStart()));
        checkColouring(std::int64_t(rng_() % size_t(paragraphs)));
        if (!full)
            return;
        for (std::int64_t p = 0; p < std::min(paragraphs, kMaxCheckedParagraphs); ++p)
            checkParagraph(breaks, p);
        // Once a colouring switch has been turned off, a fresh colouring would differ, so the
        // comparison is skipped from then on.
        if (!switchesChanged_)
            compareWithFreshColouring();
    }

private:
    // --- checks

    void checkParagraph(const std::vector<std::int64_t> &breaks, std::int64_t p)
    {
        // A paragraph starts two bytes after the CR ending the one before, and ends at its own CR
        // or at the text's end.
        const Offset start = p == 0 ? 0 : breaks[size_t(p - 1)] + 2;
        const Offset end =
            p < std::int64_t(breaks.size()) ? breaks[size_t(p)] : Offset(ref_.size());
        const TextBuffer &buffer = memo_.buffer();
        FUZZ_CHECK(buffer.paragraphStart(p) == start && buffer.paragraphEnd(p) == end,
                   "paragraph %lld at [%lld, %lld), expected [%lld, %lld)", (long long)p,
                   (long long)buffer.paragraphStart(p), (long long)buffer.paragraphEnd(p),
                   (long long)start, (long long)end);
        FUZZ_CHECK(memo_.Paragraph(p) == ref_.substr(size_t(start), size_t(end - start)),
                   "paragraph %lld text", (long long)p);
    }

    void checkParagraphAt(const std::vector<std::int64_t> &breaks, Offset pos)
    {
        const std::int64_t expected = paragraphAt(breaks, pos);
        FUZZ_CHECK(memo_.buffer().paragraphOf(pos) == expected,
                   "paragraphOf(%lld) = %lld, expected %lld", (long long)pos,
                   (long long)memo_.buffer().paragraphOf(pos), (long long)expected);
        checkParagraph(breaks, expected);
    }

    // Runs must cover the whole paragraph and also a random sub-range [from, to), and the entry
    // state must be -1 or the index of a start-stop key.
    void checkColouring(std::int64_t p)
    {
        Highlighter &h = memo_.highlighter();
        const Offset len = memo_.buffer().paragraphEnd(p) - memo_.buffer().paragraphStart(p);
        checkRuns(h.runsOf(p), 0, len, p);
        const Offset from = Offset(rng_() % size_t(len + 1));
        const Offset to = from + Offset(rng_() % size_t(len - from + 1));
        checkRuns(h.runsOf(p, from, to), from, to, p);
        const int entry = h.entryState(p);
        FUZZ_CHECK(entry >= -1 && entry < rules_.StartStopKeys.Count(), "entry state %d", entry);
    }

    // Colouring kept up to date through the edits must equal colouring the text from scratch.
    void compareWithFreshColouring()
    {
        TPlusMemo fresh;
        fresh.SetRuleSet(rules_);
        fresh.SetApplyKeyWords(memo_.ApplyKeyWords());
        fresh.SetApplyStartStopKeys(memo_.ApplyStartStopKeys());
        fresh.SetText(ref_);
        Highlighter &h = memo_.highlighter();
        h.beginDisplay();
        for (std::int64_t p = 0; p < std::min(memo_.ParagraphCount(), kMaxCheckedParagraphs); ++p) {
            const std::vector<ColourRun> runs = h.runsOf(p),
                                         expected = fresh.highlighter().runsOf(p);
            FUZZ_CHECK(runs == expected,
                       "paragraph %lld coloured unlike a fresh colouring:\n  %s\n  fresh: %s",
                       (long long)p, describe(runs).c_str(), describe(expected).c_str());
            // runsForDisplay may report that it guessed; only runs it did not guess must equal
            // runsOf.
            bool guessed = false;
            const Offset len = Offset(memo_.Paragraph(p).size());
            const std::vector<ColourRun> shown = h.runsForDisplay(p, 0, len, guessed);
            FUZZ_CHECK(guessed || shown == runs, "paragraph %lld displayed unlike its runs",
                       (long long)p);
        }
    }

    // --- the undo history, mirrored as the texts after each recorded change

    // The model recorded a change of [from, to) to `crlf`; `callerMerge` is the grouping rule
    // of the command that made it (empty selection, caret not moved since the last change).
    void recorded(Offset from, Offset to, const std::string &crlf, bool callerMerge)
    {
        // The mirror applies the change first, so the history entries below hold the text after
        // it.
        ref_.replace(size_t(from), size_t(to - from), crlf);
        const Offset end = from + Offset(crlf.size());
        // A new change drops every step that could have been redone.
        history_.resize(position_ + 1);
        // A change joins the newest record only when it starts where that record ended and that
        // record was not empty. Typing "a" then "b" at 5 gives {5, 6}, then {5, 7}. A Delete at 5
        // leaves {5, 5}, so the next Delete there starts a record of its own.
        if (callerMerge && groupOpen_ && position_ > 0 && last_.second == from &&
            last_.first != from) {
            history_[position_] = ref_;
            last_.second = end;
        } else {
            history_.push_back(ref_);
            ++position_;
            last_ = {from, end};
        }
        // Any change opens the group; moving the caret, selecting, finding, undo and redo close
        // it.
        groupOpen_ = true;
        // After every change the caret sits at the end of the new text, with no selection.
        FUZZ_CHECK(memo_.SelStart() == end && memo_.SelLength() == 0,
                   "caret %lld+%lld after a change, expected %lld", (long long)memo_.SelStart(),
                   (long long)memo_.SelLength(), (long long)end);
        FUZZ_CHECK(memo_.CanUndo(), "the newest change cannot be undone");
    }

    void unchanged(const char *what)
    {
        FUZZ_CHECK(memo_.Text() == ref_, "%s changed the text", what);
    }

    // A small budget drops old and redo steps; the mirror forgets what the model no longer has.
    void followBudget()
    {
        // Without a budget the model keeps every step, so the mirror is never trimmed.
        if (!budgetLimited_)
            return;
        // When the model can undo nothing, but the mirror still has older texts, they are dropped
        // and the current text becomes the first.
        if (!memo_.CanUndo() && position_ > 0) {
            history_.erase(history_.begin(), history_.begin() + std::ptrdiff_t(position_));
            position_ = 0;
        }
        if (!memo_.CanRedo())
            history_.resize(position_ + 1);
    }

    void undo()
    {
        // Trimmed first, so CanUndo is compared with what the model still holds.
        followBudget();
        FUZZ_CHECK(memo_.CanUndo() == (position_ > 0), "CanUndo %d with %zu steps done",
                   memo_.CanUndo(), position_);
        memo_.Undo();
        if (position_ == 0)
            return unchanged("Undo with nothing to undo");
        ref_ = history_[--position_];
        FUZZ_CHECK(memo_.Text() == ref_, "undo to step %zu gives another text", position_);
        groupOpen_ = false;
    }

    void redo()
    {
        followBudget();
        // Redo is possible only when a newer text follows the current one in the mirror.
        const bool expected = position_ + 1 < history_.size();
        FUZZ_CHECK(memo_.CanRedo() == expected, "CanRedo %d, expected %d", memo_.CanRedo(),
                   expected);
        memo_.Redo();
        if (!expected)
            return unchanged("Redo with nothing to redo");
        ref_ = history_[++position_];
        FUZZ_CHECK(memo_.Text() == ref_, "redo to step %zu gives another text", position_);
        groupOpen_ = false;
    }

    void undoAllAndRedoAll()
    {
        // With a budget the first text may have been dropped, so the comparisons below are skipped
        // then.
        const std::string first = history_.front(), newest = history_.back();
        while (memo_.CanUndo())
            undo();
        FUZZ_CHECK(budgetLimited_ || ref_ == first,
                   "undoing all does not give the first text back");
        while (memo_.CanRedo())
            redo();
        FUZZ_CHECK(budgetLimited_ || ref_ == newest,
                   "redoing all does not give the newest text back");
    }

    // --- operations

    Offset offsetFrom(FuzzReader &in) { return Offset(in.word() % (ref_.size() + 1)); }

    // Moving the caret ends any typing group.
    void moveCaret(Offset pos)
    {
        memo_.MoveCaret(pos, false);
        groupOpen_ = false;
    }

    // Typing (or InsertText) at the caret, after moving it or going on where it is.
    void insertAtCaret(FuzzReader &in, bool move)
    {
        if (move)
            moveCaret(offsetFrom(in));
        // One flag picks TypeText or InsertText; then up to 64 bytes, which the model stores in CR
        // LF form.
        const bool typed = in.flag();
        const std::string_view text = in.bytes(64);
        const std::string crlf = crlfForm(text);
        const Offset caret = memo_.SelStart(), sel = memo_.SelLength();
        const Offset from = memo_.SelectionBegin(), to = memo_.SelectionEnd();
        const auto oldLen = Offset(ref_.size());
        // InsertText changes the text even on a read-only memo; it may join the group only without
        // a selection.
        if (!typed) {
            memo_.InsertText(text);
            if (sel == 0 && text.empty())
                return unchanged("inserting nothing");
            return recorded(from, to, crlf, sel == 0);
        }
        memo_.TypeText(text);
        // Typing is refused on a read-only memo, and typing nothing changes nothing.
        if (memo_.ReadOnly() || text.empty())
            return unchanged("typing on a read-only memo");
        if (!memo_.Overwrite() || sel != 0)
            return recorded(from, to, crlf, sel == 0);
        // Overwrite: the typed characters replace as many up to the paragraph's end.
        const Offset replacedTo = caret + oldLen + Offset(crlf.size()) - memo_.CharCount();
        const std::vector<std::int64_t> breaks = breakOffsets(ref_);
        const std::int64_t p = paragraphAt(breaks, caret);
        const Offset paraEnd = p < std::int64_t(breaks.size()) ? breaks[size_t(p)] : oldLen;
        FUZZ_CHECK(replacedTo >= caret && replacedTo <= paraEnd,
                   "overwrite replaced [%lld, %lld) past %lld", (long long)caret,
                   (long long)replacedTo, (long long)paraEnd);
        recorded(caret, replacedTo, crlf, true);
    }

    void replaceSelection(FuzzReader &in)
    {
        // The anchor may come after the caret; SelectionBegin and SelectionEnd give the ordered
        // range.
        const Offset anchor = offsetFrom(in), caret = offsetFrom(in);
        memo_.Select(anchor, caret);
        groupOpen_ = false;
        insertAtCaret(in, false);
    }

    void eraseSelection(FuzzReader &in)
    {
        const Offset anchor = offsetFrom(in), caret = offsetFrom(in);
        memo_.Select(anchor, caret);
        groupOpen_ = false;
        const Offset from = memo_.SelectionBegin(), to = memo_.SelectionEnd();
        memo_.ClearSelection();
        if (from == to)
            return unchanged("clearing an empty selection");
        // Erasing a selection always starts a record of its own.
        recorded(from, to, {}, false);
    }

    // Delete and Backspace take one character: a CR LF, or one to four bytes.
    Offset deletedBytes(Offset oldLen, const char *what)
    {
        // The model's length drop tells how many bytes went.
        const Offset n = oldLen - memo_.CharCount();
        FUZZ_CHECK(n >= 1 && n <= 4, "%s took %lld bytes", what, (long long)n);
        return n;
    }

    void deleteForward(FuzzReader &in)
    {
        if (in.flag())
            moveCaret(offsetFrom(in));
        const Offset caret = memo_.SelStart(), sel = memo_.SelLength();
        const Offset from = memo_.SelectionBegin(), to = memo_.SelectionEnd();
        const auto oldLen = Offset(ref_.size());
        memo_.DeleteForward();
        // Delete at the end with no selection, or on a read-only memo, must change nothing.
        if (memo_.ReadOnly() || (sel == 0 && caret == oldLen))
            return unchanged("Delete at the end or on a read-only memo");
        if (sel != 0)
            return recorded(from, to, {}, false);
        const Offset n = deletedBytes(oldLen, "Delete");
        // At a CR, Delete must take both bytes of the break.
        FUZZ_CHECK(ref_[size_t(caret)] != '\r' || n == 2, "Delete split a line break");
        recorded(caret, caret + n, {}, true);
    }

    void deleteBackward(FuzzReader &in)
    {
        if (in.flag())
            moveCaret(offsetFrom(in));
        const Offset caret = memo_.SelStart(), sel = memo_.SelLength();
        const Offset from = memo_.SelectionBegin(), to = memo_.SelectionEnd();
        const auto oldLen = Offset(ref_.size());
        memo_.DeleteBackward();
        if (memo_.ReadOnly() || (sel == 0 && caret == 0))
            return unchanged("Backspace at the start or on a read-only memo");
        if (sel != 0)
            return recorded(from, to, {}, false);
        const Offset n = deletedBytes(oldLen, "Backspace");
        // Before an LF, Backspace must take both bytes of the break; it never joins the group.
        FUZZ_CHECK(ref_[size_t(caret - 1)] != '\n' || n == 2, "Backspace split a line break");
        recorded(caret - n, caret, {}, false);
    }

    void find(FuzzReader &in)
    {
        if (in.flag())
            moveCaret(offsetFrom(in));
        const std::uint8_t how = in.byte();
        std::string needle;
        // The bytes of `how` say: 1 forward, 2 whole word, 4 match case, 8 cut the needle from the
        // text. substr stops at the end, so such a needle can be empty, and then it is never
        // found.
        if (how & 8) { // a piece of the text itself, so that it is found
            const Offset at = offsetFrom(in);
            needle = ref_.substr(size_t(at), size_t(in.choice(8) + 1));
        } else {
            needle = std::string(in.bytes(8));
        }
        const bool forward = how & 1;
        const FindQuery q{needle, bool(how & 2), bool(how & 4), memo_.Separators()};
        const Offset caret = memo_.SelStart(), sel = memo_.SelLength();
        const std::int64_t expected = findFrom(ref_, q, caret, forward);
        const bool found = memo_.FindText(needle, forward, q.wholeWord, q.matchCase);
        FUZZ_CHECK(found == (expected >= 0), "FindText gives %d, expected a match at %lld", found,
                   (long long)expected);
        const auto m = Offset(needle.size());
        if (found) {
            // A forward find puts the caret after the match, with the selection reaching back to
            // its start; a backward find puts it at the start, selecting forwards.
            const Offset wantCaret = forward ? expected + m : expected;
            FUZZ_CHECK(memo_.SelStart() == wantCaret && memo_.SelLength() == (forward ? -m : m),
                       "found at %lld+%lld, expected %lld", (long long)memo_.SelStart(),
                       (long long)memo_.SelLength(), (long long)expected);
            groupOpen_ = false;
        } else {
            FUZZ_CHECK(memo_.SelStart() == caret && memo_.SelLength() == sel,
                       "a failed find moved the selection");
        }
        // FindAll must give the matches findEvery gives: from the start, without overlaps.
        const std::vector<Offset> all = memo_.FindAll(needle, q.wholeWord, q.matchCase);
        FUZZ_CHECK(all == findEvery(ref_, q), "FindAll gives %zu matches", all.size());
    }

    void setText(FuzzReader &in)
    {
        const std::string_view text = in.bytes(255);
        // Setting an empty text on an empty memo is expected to change nothing.
        const bool nothing = ref_.empty() && text.empty();
        memo_.SetText(text);
        if (nothing)
            return unchanged("SetText of nothing on nothing");
        // SetText starts a new history, with no undo or redo and the caret at 0.
        ref_ = crlfForm(text);
        history_ = {ref_};
        position_ = 0;
        groupOpen_ = false;
        FUZZ_CHECK(memo_.SelStart() == 0 && memo_.SelLength() == 0 && !memo_.CanUndo() &&
                       !memo_.CanRedo(),
                   "SetText leaves a selection or history");
    }

    void toggle(FuzzReader &in)
    {
        const int what = in.choice(5);
        const bool on = in.flag();
        switch (what) {
        case 0: memo_.SetOverwrite(on); break;
        case 1: memo_.SetReadOnly(on); break;
        case 2: memo_.SetEncoding(on ? DocumentCodec::Utf8 : DocumentCodec::Windows1252); break;
        case 3: memo_.SetApplyKeyWords(on); break;
        case 4: memo_.SetApplyStartStopKeys(on); break;
        }
        // Paragraphs coloured before a switch keep their colours, so a fresh colouring differs.
        switchesChanged_ |= what >= 3 && !on;
    }

    void setUndoBudget(FuzzReader &in)
    {
        // Sticky, so the mirror is trimmed from then on; a space budget below 2048 or a level
        // below 40.
        budgetLimited_ = true;
        if (in.flag())
            memo_.SetUndoMaxSpace(in.word() % 2048);
        else
            memo_.SetUndoMaxLevel(in.choice(40));
    }

    void clipboard(FuzzReader &in)
    {
        const Offset sel = memo_.SelLength();
        const Offset from = memo_.SelectionBegin(), to = memo_.SelectionEnd();
        switch (in.choice(4)) {
        case 0: { // cut, then maybe paste it back
            // Decoded before the cut, for the check after the paste.
            const QString decoded = memo_.codec().decode(memo_.SelectedText());
            const std::string before = ref_;
            memo_.CutToClipboard();
            if (sel == 0)
                return unchanged("cutting nothing");
            recorded(from, to, {}, false);
            if (!in.flag())
                return;
            // After the cut the caret sits where the selection began, so the paste puts the text
            // back there.
            paste();
            // Characters the encoding cannot show (stray bytes) do not survive plain text.
            if (std::none_of(decoded.begin(), decoded.end(),
                             [](QChar c) { return c.isSurrogate(); }))
                FUZZ_CHECK(ref_ == before, "cut and paste do not give the text back");
            return;
        }
        // Copying must leave the text alone.
        case 1: memo_.CopyToClipboard(); return unchanged("Copy");
        // Raw bytes of up to 32, or below no text at all.
        case 2: clipboard_.content = std::string(in.bytes(32)); return paste();
        case 3: clipboard_.content.reset(); return paste();
        }
    }

    void paste()
    {
        const Offset sel = memo_.SelLength();
        const Offset from = memo_.SelectionBegin(), to = memo_.SelectionEnd();
        // Copied before pasting, to work out what the paste should insert.
        const std::optional<std::string> clip = clipboard_.content;
        memo_.PasteFromClipboard();
        // A paste with clipboard text ends the group even when it inserts nothing.
        if (clip)
            groupOpen_ = false;
        // The clipboard text is read as UTF-8 and encoded with the memo's codec; the model stores
        // the result in CR LF form.
        const std::string inserted =
            clip ? memo_.codec().encode(QString::fromStdString(*clip)) : std::string();
        if (!clip || (sel == 0 && inserted.empty()))
            return unchanged("pasting nothing");
        recorded(from, to, crlfForm(inserted), false);
    }

    // What a view does between edits: measures paragraphs and colours them.
    void viewWork(FuzzReader &in)
    {
        const auto paragraphs = memo_.ParagraphCount();
        const std::int64_t p = in.word() % paragraphs;
        switch (in.choice(3)) {
        // Counts from 0 to 455, so large ones are tried too.
        case 0: copy_.setLines(p, in.byte() + (in.flag() ? 200 : 0)); break;
        case 1: copy_.forget(p); break;
        case 2: checkColouring(p); break;
        }
    }

    void select(FuzzReader &in)
    {
        groupOpen_ = false;
        switch (in.choice(5)) {
        case 0: {
            const Offset anchor = offsetFrom(in);
            memo_.Select(anchor, offsetFrom(in));
            return;
        }
        case 1: return memo_.SetSelStart(offsetFrom(in));
        // The length is centred on zero, so negative selections are tried.
        case 2: return memo_.SetSelLength(Offset(in.word()) - 32768);
        case 3: return memo_.SelectAll();
        case 4: {
            // Lines from -8 up; GoToLine must put the caret at the start of the line clamped into
            // [0, last paragraph].
            const std::int64_t line = std::int64_t(in.word()) - 8;
            memo_.GoToLine(line);
            const std::vector<std::int64_t> breaks = breakOffsets(ref_);
            const std::int64_t p = std::clamp<std::int64_t>(line, 0, std::int64_t(breaks.size()));
            FUZZ_CHECK(memo_.SelStart() == (p == 0 ? 0 : breaks[size_t(p - 1)] + 2),
                       "GoToLine(%lld)", (long long)line);
            return;
        }
        }
    }

    RuleSet rules_;
    TPlusMemo memo_;
    Clipboard clipboard_;
    NotifiedCopy copy_;
    // The text the model must hold, kept by the same edits.
    std::string ref_;
    // The text after each record; history_[0] is the text before the first.
    std::vector<std::string> history_{std::string()};
    // Index in history_ of the current text; undo and redo move it.
    std::size_t position_ = 0;
    std::pair<Offset, Offset> last_; // range of the newest record
    bool groupOpen_ = false;         // the next change may join the newest record
    bool budgetLimited_ = false;
    bool switchesChanged_ = false;
    // A fixed seed, so a reproducer checks the same offsets each time.
    std::minstd_rand rng_{1};
    int steps_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks the rules, then each step reads its opcode and arguments until the
    // input or the cap runs out; a full check ends every input.
    FuzzReader in(data, size);
    EditorSession session(rulesFrom(in));
    for (int n = 0; n < kMaxOperations && !in.atEnd(); ++n)
        session.step(in);
    session.check(true);
    return 0;
}
