#pragma once
// Colouring of an editor's paragraphs by its rule set (keyword_lists.h).
//
// Every TPlusMemo owns one: `memo.highlighter()`. Painting and printing ask it for the
// coloured runs of a paragraph:
//
//   std::vector<vq::ColourRun> runs = memo.highlighter().runsOf(p);          // whole paragraph
//   std::vector<vq::ColourRun> part = memo.highlighter().runsOf(p, from, to); // bytes [from, to)
//
// Runs are in order, cover the asked bytes without gaps (offsets are bytes within the
// paragraph), and a run of plain text has Style 0 and both colours 0. Colouring costs memory
// in proportion to the bytes asked for: for a huge paragraph ask only for what is drawn. How a run
// is drawn, apart from the selection, is `lookOf(run, memo.HighlightColor(),
// memo.HighlightBackgnd())`; system colours (top bit set) become QColors with `vq::toQColor`
// (editor/plus_memo_view.h). The fonts are the view's `font()` and `AltFont()`.
//
// What it keeps: for each paragraph the span that is open where it starts (its entry state)
// and the switches it was coloured with. States are known exactly up to a mark; an edit
// re-colours forward from the edited paragraph only until a computed state equals the stored
// one again. The view calls `idleStep` to catch up in short slices; paragraphs longer than a
// chunk keep states at chunk boundaries, so a huge single line is coloured near where it is
// shown, not from its start every time.
#include "editor/highlight_keys.h"
#include "editor/keyword_lists.h"
#include "editor/text_buffer.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vq {

class TextBuffer;

struct ColourRun {
    Offset from = 0, to = 0; // bytes within the paragraph
    std::uint8_t Style = 0;  // fs* bits
    TColor Foregnd = 0;
    TColor Backgnd = 0;
    std::int16_t ContextNumber = 0;
    std::int16_t Cursor = 0;
    bool operator==(const ColourRun &) const = default;
};

// The colours a run is drawn with when it is not selected.
struct RunLook {
    bool hasText = false; // false: the control's font colour
    TColor text = 0;
    bool hasBackgnd = false; // false: the control's background shows through
    TColor backgnd = 0;
    std::uint8_t style = 0;
};
RunLook lookOf(const ColourRun &run, TColor highlightColor, TColor highlightBackgnd);

class Highlighter {
public:
    // Colours the text it is given; the owner passes on every change (textReplaced,
    // textReset) and its switches and word separators.
    explicit Highlighter(const TextBuffer &text);

    // At most 31 start/stop keys (the paragraph states are kept in a byte).
    void setRules(RuleSet rules);
    const RuleSet &rules() const { return rules_; }

    std::vector<ColourRun> runsOf(Paragraph paragraph);
    std::vector<ColourRun> runsOf(Paragraph paragraph, Offset from, Offset to);
    // For painting: when the paragraph's entry state would take more than a little work to
    // learn, the last known one is used and `guessed` set; idle steps correct it later. One
    // paint shares one allowance of work, given by beginDisplay.
    void beginDisplay();
    std::vector<ColourRun> runsForDisplay(Paragraph paragraph, Offset from, Offset to,
                                          bool &guessed);

    // -1 when no span is open where the paragraph starts, else the start/stop entry's index.
    int entryState(Paragraph paragraph);
    // Paragraphs whose entry state is known exactly, from the first one on.
    Paragraph knownParagraphs() const { return knownTo_; }
    bool complete() const;
    // Learns states until `budgetMs` is spent; false when nothing is left.
    bool idleStep(int budgetMs);
    // The same for about `bytes` of text.
    bool catchUp(Offset bytes);

    // From the model.
    void textReset();
    void textReplaced(Offset pos, Offset removed, Offset inserted);
    // Keywords and start/stop keys on or off: paragraphs coloured so far keep their colours.
    void setSwitches(bool keywords, bool spans);
    // Bytes that end a word for whole-word rules.
    void setSeparators(std::string_view separators);

private:
    struct ScanState {
        Offset pos = 0;   // keys starting before this are dealt with
        int open = -1;    // the open span's entry
        Offset since = 0; // where the open span started
    };
    struct Span {
        Offset from, to;
        int entry;
    };
    // Bytes [from, to) marked by one rule: 0 nobody, 1 + entry for spans, 1 + spans + keyword.
    struct Segment {
        Offset from, to;
        int id;
    };
    // The runs computeRuns is making, of bytes [from, to).
    struct RunsOut {
        std::vector<ColourRun> *runs = nullptr;
        Offset from = 0, to = 0;
        int lastId = -1;
    };
    // Bytes [base, base + w.size()) of a paragraph of paraLen bytes; offsets stay the
    // paragraph's, so a huge paragraph is never made contiguous as a whole.
    struct Window {
        std::string_view w;
        Offset base = 0;
        Offset paraLen = 0;
        Offset end() const { return base + Offset(w.size()); }
        char at(Offset i) const { return w[size_t(i - base)]; }
        const char *ptr(Offset i) const { return w.data() + (i - base); }
    };
    Window windowOf(Offset paraStart, Offset paraLen, Offset from, Offset to) const;
    std::uint8_t currentFlags() const;
    std::uint8_t flagsOf(Paragraph p) const;
    void sync();
    bool advanceKnown(Offset &byteBudget, Paragraph upTo);
    // A view of many short paragraphs at once, so the catch-up asks the text for few.
    struct Batch {
        std::string_view bytes;
        Offset from = -1;
    };
    int exitState(Paragraph p, Offset from, Offset len, Offset byteBudget, bool &done,
                  Batch &batch);
    void scanChunk(const Window &t, ScanState &s, Offset chunkEnd, std::vector<Span> *out) const;
    bool wordEdge(const Window &t, Offset from, Offset to) const;
    void extendCheckpoints(std::vector<ScanState> &cps, Offset paraStart, Offset len) const;
    ScanState stateNear(Paragraph p, Offset paraStart, Offset len, Offset at, int entry);
    std::vector<ColourRun> computeRuns(Paragraph p, Offset from, Offset to, int entry,
                                       std::uint8_t flags);
    void addRun(Offset from, Offset to, int id);
    void keywordsIn(const Window &t, Offset from, Offset to);
    void buildTables();

    void switchesChanged();

    const TextBuffer &text_;
    RuleSet rules_;
    bool keywords_ = true;
    bool spans_ = true;
    bool sepTable_[256] = {};
    std::vector<PreparedKey> startKeys_, stopKeys_, keywordKeys_;
    KeyIndex startIndex_, keywordIndex_;
    // One byte a paragraph: the entry state + 1 in the low bits, and the switches it was
    // coloured with above them (0: not coloured yet, else 1 | keywords 2 | spans 4).
    static constexpr int kFlagShift = 5;
    static constexpr int kMaxSpanEntries = (1 << kFlagShift) - 1;
    static constexpr std::uint8_t kFresh = 0; // no span open, not coloured
    int entryAt(Paragraph p) const { return (state_[size_t(p)] & kMaxSpanEntries) - 1; }
    std::uint8_t flagsAt(Paragraph p) const { return state_[size_t(p)] >> kFlagShift; }
    void setFlags(Paragraph p, std::uint8_t f)
    {
        auto &st = state_[size_t(p)];
        st = std::uint8_t((st & kMaxSpanEntries) | (f << kFlagShift));
    }
    std::vector<std::uint8_t> state_;
    Paragraph knownTo_ = 1;    // states [0, knownTo_) exact
    Paragraph staleTo_ = 1;    // states [knownTo_, staleTo_) old values, exact once resynced
    Paragraph resyncFrom_ = 0; // a resync may happen at this paragraph or later
    Offset displayBudget_ = 0;
    // Scratch space of computeRuns, kept to spare allocations.
    std::vector<Span> found_;
    std::vector<Segment> hits_;
    RunsOut out_;
    std::vector<ColourRun> looks_; // by rule id, as addRun numbers them
    std::vector<std::int16_t> owner_;
    // States at every chunk boundary of long paragraphs, [k] = state at k * chunk.
    std::unordered_map<Paragraph, std::vector<ScanState>> checkpoints_;
};

} // namespace vq
