/*
 * Colours a document paragraph by paragraph from a rule set of start/stop keys, which open spans
 * that may run on into later paragraphs, and keywords, which colour only the gaps between spans.
 * Each paragraph stores the span it is entered in and the switches it was first coloured with.
 * Entries before knownTo_ are known; stored values up to staleTo_ are reused once a recomputed
 * entry at or after resyncFrom_ agrees with them, so after an edit the recomputation stops where
 * the states converge. Paragraphs of kLong bytes or more keep a scan state per kChunk, so painting
 * or editing them rescans only near the place concerned. Idle catch-up, queries and paints all
 * learn entries through advanceKnown under a byte budget.
 */
#include "editor/highlighter.h"

#include "editor/text_buffer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace vq {

namespace {
// Long paragraphs keep a scan state at every chunk boundary.
constexpr Offset kChunk = 16 * 1024;
// A paragraph this long or longer keeps checkpoints; a shorter one is always rescanned from its
// start.
constexpr Offset kLong = 2 * kChunk;
// Bytes the catch-up takes from the text at once.
constexpr Offset kBatch = 256 * 1024;
// Bytes a paint may scan to learn a paragraph's entry state before guessing it.
constexpr Offset kDisplayBudget = 128 * 1024;
// What each paragraph costs the budget beyond its bytes, so many empty paragraphs still use it up.
constexpr Offset kParagraphCost = 16;

// kColoured is in every value currentFlags gives, so a coloured paragraph's flags are never 0, and
// stored flags of 0 mean not coloured yet.
enum : std::uint8_t { kColoured = 1, kKeywords = 2, kSpans = 4 };

} // namespace

// An explicit foreground or background wins; otherwise fsHighlight takes the given highlight
// colours; otherwise no colour is set here.
RunLook lookOf(const ColourRun &run, TColor highlightColor, TColor highlightBackgnd)
{
    RunLook look;
    look.style = run.Style;
    if (run.Foregnd != 0 || run.Backgnd != 0) {
        look.hasText = true;
        look.text = run.Foregnd;
        look.hasBackgnd = run.Backgnd != 0;
        look.backgnd = run.Backgnd;
    } else if (run.Style & fsHighlight) {
        look.hasText = true;
        look.text = highlightColor;
        look.hasBackgnd = true;
        look.backgnd = highlightBackgnd;
    }
    return look;
}

Highlighter::Highlighter(const TextBuffer &text) : text_(text) {}

void Highlighter::setSwitches(bool keywords, bool spans)
{
    // Unchanged switches return before switchesChanged, so repeated calls keep the entries already
    // learned.
    if (keywords == keywords_ && spans == spans_)
        return;
    keywords_ = keywords;
    spans_ = spans;
    switchesChanged();
}

void Highlighter::setSeparators(std::string_view separators)
{
    std::fill(std::begin(sepTable_), std::end(sepTable_), false);
    for (char c : separators)
        sepTable_[static_cast<unsigned char>(c)] = true;
    textReset(); // whole-word rules look at them
}

void Highlighter::setRules(RuleSet rules)
{
    // Checked before anything is replaced, so a refused rule set leaves the current one in force.
    if (rules.StartStopKeys.Count() > kMaxSpanEntries)
        throw std::length_error("a rule set may have at most 31 start/stop keys");
    rules_ = std::move(rules);
    // The prepared keys view strings inside rules_, so they are built only once rules_ holds the
    // new set.
    buildTables();
    textReset();
}

void Highlighter::buildTables()
{
    startKeys_.clear();
    stopKeys_.clear();
    keywordKeys_.clear();
    const auto &entries = rules_.StartStopKeys.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const TStartStopKeyEntry &e = entries[i];
        const bool mc = e.Info.matchCase();
        // Case-blind rules are compared through their upper-cased keys; entry i of startKeys_ and
        // stopKeys_ belongs to span rule i, the number a ScanState carries in `open`.
        startKeys_.emplace_back(mc ? e.StartKey : e.UpperStartKey, mc, e.Info.wholeWords());
        stopKeys_.emplace_back(mc ? e.StopKey : e.UpperStopKey, mc);
    }
    startIndex_.build(startKeys_);
    const auto &keywords = rules_.Keywords.entries();
    for (size_t i = 0; i < keywords.size(); ++i) {
        const TKeywordEntry &k = keywords[i];
        const bool mc = k.Info.matchCase();
        keywordKeys_.emplace_back(mc ? k.Keyword : k.UpperKeyword, mc, k.Info.wholeWords());
    }
    keywordIndex_.build(keywordKeys_);
    // What each rule gives a run, by the ids of addRun.
    looks_.assign(1, ColourRun{});
    auto look = [&](const TKeyInfo &info) {
        looks_.push_back(
            {0, 0, info.Style, info.Foregnd, info.Backgnd, info.ContextNumber, info.Cursor});
    };
    // Id 0 is a plain run, ids 1 to N the N span rules, then the keywords in list order;
    // computeRuns and keywordsIn add runs by these ids.
    for (const TStartStopKeyEntry &e : entries)
        look(e.Info);
    for (const TKeywordEntry &k : keywords)
        look(k.Info);
}

std::uint8_t Highlighter::currentFlags() const
{
    return std::uint8_t(kColoured | (keywords_ ? kKeywords : 0) | (spans_ ? kSpans : 0));
}

std::uint8_t Highlighter::flagsOf(Paragraph p) const
{
    const std::uint8_t f = flagsAt(p);
    // A paragraph not yet coloured follows the switches of now.
    return f ? f : currentFlags();
}

void Highlighter::sync()
{
    // Per-paragraph state that does not match the text's paragraph count is discarded whole.
    if (std::int64_t(state_.size()) != text_.paragraphCount())
        textReset();
}

bool Highlighter::complete() const
{
    // Without span rules every paragraph is entered outside a span, so nothing needs learning.
    return rules_.StartStopKeys.Count() == 0 || knownTo_ >= std::int64_t(state_.size());
}

// --- model notifications

void Highlighter::textReset()
{
    const auto n = size_t(text_.paragraphCount());
    state_.assign(n, kFresh);
    // A paragraph's entry is learned from the exit of the one before, and paragraph 0 has none, so
    // only its entry counts as known.
    knownTo_ = staleTo_ = 1;
    resyncFrom_ = 0;
    checkpoints_.clear();
}

void Highlighter::textReplaced(Offset pos, Offset removed, Offset inserted)
{
    (void)removed;
    const TextBuffer &b = text_;
    const auto nOld = std::int64_t(state_.size()), nNew = b.paragraphCount();
    // kNew counts the breaks inside the inserted text and kOld the breaks removed, derived from
    // the change in count. Typing one line break in paragraph 5 of 10 gives nOld 10, nNew 11, kNew
    // 1, kOld 0.
    const std::int64_t first = b.paragraphOf(pos);
    const std::int64_t kNew = b.paragraphOf(pos + inserted) - first;
    const std::int64_t kOld = kNew + nOld - nNew;
    // Counts that do not fit a single edit starting in `first` fall back to a full reset.
    if (kOld < 0 || first + kOld >= nOld || first + kNew >= nNew) {
        textReset();
        return;
    }
    const std::int64_t delta = kNew - kOld;
    // The kOld paragraphs that followed `first` inside the edit give way to kNew fresh ones; an
    // edit within one paragraph touches none.
    if (kOld != kNew || kOld > 0) {
        state_.erase(state_.begin() + first + 1, state_.begin() + first + 1 + kOld);
        state_.insert(state_.begin() + first + 1, size_t(kNew), kFresh);
    }
    // The edited paragraph is coloured anew, with the switches of now.
    setFlags(first, 0);

    const std::int64_t oldStale = std::max(staleTo_, knownTo_);
    const bool hadStale = staleTo_ > knownTo_;
    // Old stale values are trusted only once a state met at or after their own resync point
    // (and after this edit) agrees with them.
    const std::int64_t oldResync = std::max(resyncFrom_, hadStale ? knownTo_ : 0);
    // An edit inside `first` leaves how it is entered alone but may change how it is left, so
    // entries stay known only through `first`.
    knownTo_ = std::min(knownTo_, first + 1);
    // Stored values past the edit keep their stale range and resync point, shifted by delta. The
    // resync point is never before first + kNew + 1, the first paragraph whose value predates the
    // edit, so a fresh paragraph agreeing by chance cannot end the recomputation.
    if (oldStale > first + kOld + 1) {
        staleTo_ = oldStale + delta;
        const std::int64_t r = oldResync > first + kOld ? oldResync + delta : oldResync;
        resyncFrom_ = std::max(hadStale ? r : 0, first + kNew + 1);
    } else {
        // Otherwise no stored value past the edit is reused.
        staleTo_ = std::max(knownTo_, std::min(oldStale, first + 1));
    }

    if (!checkpoints_.empty()) {
        const Offset rel = pos - b.paragraphStart(first);
        // A key reaching the edit may start up to MaxLength bytes before it. Only checkpoints of
        // `first` whose position and chunk lie before that stay valid. An edit at byte 40000 with
        // MaxLength 10 gives keep 39989: checkpoints at 0, 16384 and 32768 remain if their
        // positions are not past it.
        const Offset keep = rel - rules_.StartStopKeys.MaxLength() - 1;
        std::unordered_map<std::int64_t, std::vector<ScanState>> moved;
        for (auto &entry : checkpoints_) {
            const Paragraph p = entry.first;
            std::vector<ScanState> &cps = entry.second; // a lambda below captures it
            if (p == first) {
                auto firstBad = std::find_if(cps.begin(), cps.end(), [&](const ScanState &s) {
                    return s.pos > keep || Offset(&s - cps.data()) * kChunk > keep;
                });
                cps.erase(firstBad, cps.end());
                if (!cps.empty())
                    moved[p] = std::move(cps);
            } else if (p > first + kOld) {
                moved[p + delta] = std::move(cps);
            } else if (p < first) {
                moved[p] = std::move(cps);
            }
        }
        checkpoints_ = std::move(moved);
    }
}

void Highlighter::switchesChanged()
{
    // Paragraphs coloured so far keep their colours; the others follow the new switches, so
    // states are known only up to the first of those.
    const auto it = std::find_if(state_.begin(), state_.end(),
                                 [](std::uint8_t st) { return (st >> kFlagShift) == 0; });
    const std::int64_t firstFree = it - state_.begin();
    knownTo_ = std::min(knownTo_, firstFree + 1);
    // Stored values past that point were made under the old switches, so none are reused.
    staleTo_ = knownTo_;
    resyncFrom_ = 0;
    // Uncoloured paragraphs lose their checkpoints along with their entries.
    for (auto i = checkpoints_.begin(); i != checkpoints_.end();)
        i = flagsAt(i->first) ? std::next(i) : checkpoints_.erase(i);
}

// --- span scanning

// The bytes [from - 1, to + margin) of paragraph p, clipped to the paragraph: enough for
// every key that starts before `to` and for the whole-word checks around it.
Highlighter::Window Highlighter::windowOf(Offset paraStart, Offset paraLen, Offset from,
                                          Offset to) const
{
    // A key starting just before `to` ends at most MaxLength bytes later, and its whole-word test
    // reads one byte further; the margin covers that for both kinds of key. Window offsets are
    // relative to the paragraph's start.
    const Offset margin =
        2 * std::max(rules_.Keywords.MaxLength(), rules_.StartStopKeys.MaxLength()) + 2;
    Window t;
    t.base = std::clamp<Offset>(from - 1, 0, paraLen);
    const Offset end = std::clamp<Offset>(to + margin, t.base, paraLen);
    t.paraLen = paraLen;
    t.w = text_.view(paraStart + t.base, end - t.base);
    return t;
}

bool Highlighter::wordEdge(const Window &t, Offset from, Offset to) const
{
    // The paragraph's own edges count as word edges; a neighbour byte outside the window counts as
    // none.
    const bool before =
        from == 0 || (from - 1 >= t.base && sepTable_[static_cast<unsigned char>(t.at(from - 1))]);
    const bool after =
        to >= t.paraLen || (to < t.end() && sepTable_[static_cast<unsigned char>(t.at(to))]);
    return before && after;
}

// Scans keys starting in [s.pos, chunkEnd). Closed spans go to `out`; a span still open is
// left in `s` (with where it opened, s.since).
void Highlighter::scanChunk(const Window &t, ScanState &state, Offset chunkEnd,
                            std::vector<Span> *out) const
{
    // Clipping to the window means no key is sought where bytes were not fetched.
    chunkEnd = std::min({chunkEnd, t.paraLen, t.end()});
    ScanState s = state;
    const char *const last = t.ptr(t.end()), *const stop = t.ptr(chunkEnd);
    while (s.pos < chunkEnd) {
        if (s.open >= 0) {
            const PreparedKey &key = stopKeys_[size_t(s.open)];
            if (key.size() == 0) { // runs to the paragraph's end
                s.pos = chunkEnd;
                break;
            }
            // The stop key is sought from s.pos, after the start key, so it never overlaps the
            // opening; it may be read up to the window's end when it straddles chunkEnd.
            const char *q = key.find(t.ptr(s.pos), t.ptr(chunkEnd), t.ptr(t.end()));
            // No stop in this chunk: the span stays open into the next chunk or paragraph.
            if (!q) {
                s.pos = chunkEnd;
                break;
            }
            const Offset end = t.base + (q - t.w.data()) + key.size();
            if (out)
                out->push_back({s.since, end, s.open});
            s.open = -1;
            s.pos = end;
            continue;
        }
        for (const char *p = t.ptr(s.pos); p < stop && s.open < 0; ++p) {
            if (!startIndex_.mayStart(p, last))
                continue;
            // Candidates are tried in list order and the first match opens the span, so an earlier
            // rule wins at the same byte.
            for (const std::uint16_t e : startIndex_.candidates(*p)) {
                const PreparedKey &key = startKeys_[e];
                const Offset i = t.base + (p - t.w.data());
                if (key.at(p, last - p) && (!key.wholeWords() || wordEdge(t, i, i + key.size()))) {
                    s.open = e;
                    s.since = i;
                    break;
                }
            }
        }
        // A start key straddling chunkEnd leaves s.pos past it, and the next chunk's scan starts
        // there.
        s.pos = s.open < 0 ? chunkEnd : s.since + startKeys_[size_t(s.open)].size();
    }
    state = s;
}

// Scans the chunk after the last checkpoint of a long paragraph and records its end state.
void Highlighter::extendCheckpoints(std::vector<ScanState> &cps, Offset paraStart, Offset len) const
{
    // Checkpoint j is the scan state at byte j * kChunk; each call scans one chunk on from the
    // last checkpoint and appends the next.
    ScanState s = cps.back();
    const Offset chunkEnd = Offset(cps.size()) * kChunk;
    scanChunk(windowOf(paraStart, len, s.pos, chunkEnd), s, chunkEnd, nullptr);
    cps.push_back(s);
}

Highlighter::ScanState Highlighter::stateNear(Paragraph p, Offset paraStart, Offset len, Offset at,
                                              int entry)
{
    const ScanState start{0, entry, 0};
    // Short paragraphs have no checkpoints; the caller scans them from the start.
    if (len < kLong)
        return start;
    auto &cps = checkpoints_[p];
    if (cps.empty())
        cps.push_back(start);
    const auto k = size_t(at / kChunk);
    while (cps.size() <= k)
        extendCheckpoints(cps, paraStart, len);
    size_t j = k;
    // A checkpoint sits past its boundary when a start key straddles it; scanning from a position
    // after `at` would miss keys before it, so an earlier one is used. With at 40000, cps[2] at
    // 40010 gives cps[1].
    while (j > 0 && cps[j].pos > at)
        --j;
    return cps[j];
}

int Highlighter::exitState(Paragraph p, Offset from, Offset len, Offset byteBudget, bool &done,
                           Batch &batch)
{
    done = true;
    // A paragraph without the spans switch closes and carries no span, so the next one is entered
    // outside any.
    if (!(flagsOf(p) & kSpans) || rules_.StartStopKeys.Count() == 0)
        return -1;
    ScanState s{0, entryAt(p), 0};
    Window t;
    if (len < kLong) {
        // Short paragraphs are cut from one shared view of at least kBatch bytes, fetched again
        // only when a paragraph does not lie wholly inside it.
        if (from < batch.from || from + len > batch.from + Offset(batch.bytes.size())) {
            batch.from = from;
            batch.bytes = text_.view(from, std::max(len, kBatch));
        }
        t.w = batch.bytes.substr(size_t(from - batch.from), size_t(len));
        t.paraLen = len;
    } else {
        batch = {}; // the checkpoints take views of their own
        auto &cps = checkpoints_[p];
        if (cps.empty())
            cps.push_back(s);
        // Checkpoints are made up to the chunk holding the paragraph's end, each charged kChunk;
        // when the budget runs out, those made so far are kept for the next call.
        while (Offset(cps.size()) * kChunk <= len) {
            if (byteBudget <= 0) {
                done = false;
                return -1;
            }
            extendCheckpoints(cps, from, len);
            byteBudget -= kChunk;
        }
        s = cps.back();
        t = windowOf(from, len, s.pos, len);
    }
    scanChunk(t, s, len, nullptr);
    if (s.open < 0)
        return -1;
    const TStartStopKeyEntry &k = rules_.StartStopKeys[s.open];
    // A span that ends with its paragraph, or has no stop key, does not carry into the next one.
    return k.EndsAtParagraphEnd || k.StopKey.empty() ? -1 : s.open;
}

// Learns entry states forward until paragraph `upTo` is known or the budget is spent.
bool Highlighter::advanceKnown(Offset &byteBudget, Paragraph upTo)
{
    sync();
    const auto n = std::int64_t(state_.size());
    if (rules_.StartStopKeys.Count() == 0) {
        knownTo_ = staleTo_ = n;
        return true;
    }
    // Nothing to learn when upTo or the last paragraph is already known.
    if (knownTo_ > upTo || knownTo_ >= n)
        return true;
    const TextBuffer &b = text_;
    Batch batch;
    Offset from = b.paragraphStart(knownTo_ - 1);
    while (knownTo_ < n && knownTo_ <= upTo) {
        const std::int64_t p = knownTo_ - 1;
        // p is the last paragraph whose entry is known, and its exit is the entry of q; len leaves
        // out the two bytes between a paragraph and the next.
        const Offset next = b.paragraphStart(p + 1), len = next - 2 - from;
        bool done = false;
        const int e = exitState(p, from, len, byteBudget, done, batch);
        from = next;
        byteBudget -= len + kParagraphCost;
        // knownTo_ is unchanged, so the next call resumes p from its saved checkpoints.
        if (!done)
            return false;
        const std::int64_t q = knownTo_;
        // Once a recomputed entry at or past resyncFrom_ agrees with a stored one, every stored
        // value up to staleTo_ follows from it; they become known and scanning resumes from the
        // last of them.
        if (q < staleTo_ && q >= resyncFrom_ && entryAt(q) == e) {
            knownTo_ = staleTo_;
            resyncFrom_ = 0;
            from = b.paragraphStart(knownTo_ - 1);
            continue;
        }
        if (entryAt(q) != e) {
            state_[size_t(q)] = std::uint8_t(e + 1); // re-coloured: takes the switches of now
            // q's checkpoints were scanned from its old entry.
            checkpoints_.erase(q);
        }
        knownTo_ = q + 1;
        if (knownTo_ >= staleTo_)
            staleTo_ = knownTo_;
        // The budget is checked after each paragraph, so one paragraph may overspend it.
        if (byteBudget <= 0 && knownTo_ <= upTo)
            return false;
    }
    return knownTo_ > upTo || knownTo_ >= n;
}

int Highlighter::entryState(Paragraph paragraph)
{
    sync();
    paragraph = std::clamp<std::int64_t>(paragraph, 0, std::int64_t(state_.size()) - 1);
    Offset unlimited = INT64_MAX / 2;
    if (paragraph >= knownTo_)
        advanceKnown(unlimited, paragraph);
    return entryAt(paragraph);
}

bool Highlighter::idleStep(int budgetMs)
{
    const auto t0 = std::chrono::steady_clock::now();
    // Time is checked only between batches, so a step may run past budgetMs by one batch.
    while (catchUp(256 * 1024))
        if (std::chrono::steady_clock::now() - t0 >= std::chrono::milliseconds(budgetMs))
            break;
    return !complete();
}

bool Highlighter::catchUp(Offset bytes)
{
    if (!complete())
        advanceKnown(bytes, INT64_MAX / 2);
    return !complete();
}

// --- runs

std::vector<ColourRun> Highlighter::runsOf(Paragraph paragraph)
{
    return runsOf(paragraph, 0, INT64_MAX / 2);
}

std::vector<ColourRun> Highlighter::runsOf(Paragraph paragraph, Offset from, Offset to)
{
    const int entry = entryState(paragraph);
    // Marking the paragraph with the switches of now keeps its colours through later switch
    // changes.
    if (!flagsAt(paragraph))
        setFlags(paragraph, currentFlags());
    return computeRuns(paragraph, from, to, entry, flagsAt(paragraph));
}

void Highlighter::beginDisplay() { displayBudget_ = kDisplayBudget; }

std::vector<ColourRun> Highlighter::runsForDisplay(Paragraph paragraph, Offset from, Offset to,
                                                   bool &guessed)
{
    sync();
    guessed = false;
    // Paragraphs painted after one beginDisplay share its budget; past it, the stored entry,
    // possibly stale, is used and reported as guessed.
    if (knownTo_ <= paragraph && !advanceKnown(displayBudget_, paragraph))
        guessed = true;
    // A guess is the state stored last: checkpoints made from it are dropped with it.
    const int entry = entryAt(paragraph);
    if (!flagsAt(paragraph))
        setFlags(paragraph, currentFlags());
    return computeRuns(paragraph, from, to, entry, flagsAt(paragraph));
}

std::vector<ColourRun> Highlighter::computeRuns(Paragraph p, Offset from, Offset to, int entry,
                                                std::uint8_t flags)
{
    const TextBuffer &b = text_;
    const Offset start = b.paragraphStart(p);
    // Length without the two-byte break; the last paragraph runs to the text's end.
    const Offset len =
        (p + 1 < b.paragraphCount() ? b.paragraphStart(p + 1) - 2 : b.length()) - start;
    from = std::clamp<Offset>(from, 0, len);
    to = std::clamp<Offset>(to, from, len);
    std::vector<ColourRun> runs;
    const bool spans = (flags & kSpans) && rules_.StartStopKeys.Count() > 0;
    const bool keywords = (flags & kKeywords) && rules_.Keywords.Count() > 0;
    if (!spans && !keywords) {
        if (to > from)
            runs.push_back({from, to});
        return runs;
    }
    const Offset ext =
        2 * std::max(rules_.Keywords.MaxLength(), rules_.StartStopKeys.MaxLength()) + 2;
    // Scanning [a, z), wider than asked for, finds spans and keywords that begin before `from` or
    // whose word edges lie outside the range; addRun clips them back to [from, to).
    const Offset a = std::max<Offset>(0, from - ext), z = std::min(len, to + ext);
    // [a, z) in order, spans first; keywords only in the gaps between them.
    std::vector<Span> &found = found_;
    found.clear();
    runs.reserve(8);
    out_ = {&runs, from, to, -1};
    // One window serves both: the keywords' part of it ends where theirs would.
    ScanState s{a, -1, 0};
    // Spans need the state at a: a short paragraph is scanned from its start in its entry state, a
    // long one from a checkpoint at or before a.
    if (spans)
        s = len < kLong ? ScanState{0, entry, 0} : stateNear(p, start, len, a, entry);
    const Window t = windowOf(start, len, std::min(s.pos, a), z);
    if (spans) {
        scanChunk(t, s, z, &found);
        // A span still open at z is closed there for painting.
        if (s.open >= 0)
            found.push_back({s.since, z, s.open});
    }
    auto gap = [&](Offset x, Offset y) {
        if (keywords)
            keywordsIn(t, x, y);
        else
            addRun(x, y, 0);
    };
    Offset at = a;
    for (const Span &sp : found) {
        // Spans that end before the range are skipped; one that began before `at` leaves no gap.
        if (sp.to <= a)
            continue;
        if (sp.from > at)
            gap(at, std::min(sp.from, z));
        addRun(sp.from, sp.to, 1 + sp.entry);
        at = std::max(at, sp.to);
    }
    if (at < z)
        gap(at, z);
    out_ = {};
    return runs;
}

// Appends bytes [from, to), as far as they were asked for, to the runs being made, joining the
// run before when the same rule marks both.
void Highlighter::addRun(Offset from, Offset to, int id)
{
    from = std::max(from, out_.from);
    to = std::min(to, out_.to);
    if (from >= to)
        return;
    std::vector<ColourRun> &runs = *out_.runs;
    // Only the same id with no gap between is joined, so keyword bytes added one by one collapse
    // into one run per keyword.
    if (id == out_.lastId && !runs.empty() && runs.back().to == from) {
        runs.back().to = to;
        return;
    }
    ColourRun r = looks_[size_t(id)];
    r.from = from;
    r.to = to;
    runs.push_back(r);
    out_.lastId = id;
}

// Keywords in the gap [from, to) that no span covers. Where occurrences overlap, the earlier
// keyword in the list keeps the shared bytes.
void Highlighter::keywordsIn(const Window &t, Offset from, Offset to)
{
    const auto &kws = rules_.Keywords.entries();
    const int base = 1 + rules_.StartStopKeys.Count();
    hits_.clear();
    bool overlap = false;
    Offset reach = from;
    const char *const last = t.ptr(t.end()), *const stop = t.ptr(to);
    for (const char *p = t.ptr(from); p < stop; ++p) {
        if (!keywordIndex_.mayStart(p, last))
            continue;
        const Offset i = t.base + (p - t.w.data());
        for (const std::uint16_t k : keywordIndex_.candidates(*p)) {
            const PreparedKey &key = keywordKeys_[k];
            const Offset end = i + key.size();
            // A keyword must end inside the gap, never running into the next span; every candidate
            // at a byte is recorded, not just the first.
            if (end > to || !key.at(p, t.end() - i))
                continue;
            if (kws[k].Info.wholeWords() && !wordEdge(t, i, end))
                continue;
            // Hits come in order of their start, so one starting before the furthest end so far
            // overlaps an earlier hit.
            overlap = overlap || i < reach;
            reach = std::max(reach, end);
            hits_.push_back({i, end, base + k});
        }
    }
    if (hits_.empty()) {
        addRun(from, to, 0);
        return;
    }
    if (!overlap) {
        Offset at = from;
        for (const Segment &h : hits_) {
            addRun(at, h.from, 0);
            addRun(h.from, h.to, h.id);
            at = h.to;
        }
        addRun(at, to, 0);
        return;
    }
    const Offset first = hits_.front().from;
    // Each byte takes the lowest id among the hits covering it, and ids follow list order;
    // INT16_MAX marks bytes no hit covers. Keywords "ab" then "bc" over "abc" give owners first,
    // first, second: runs "ab" and "c".
    owner_.assign(size_t(reach - first), std::numeric_limits<std::int16_t>::max());
    for (const Segment &h : hits_)
        for (Offset j = h.from; j < h.to; ++j)
            owner_[size_t(j - first)] = std::min(owner_[size_t(j - first)], std::int16_t(h.id));
    addRun(from, first, 0);
    for (Offset j = first; j < reach; ++j) {
        const std::int16_t id = owner_[size_t(j - first)];
        addRun(j, j + 1, id == std::numeric_limits<std::int16_t>::max() ? 0 : id);
    }
    addRun(reach, to, 0);
}

} // namespace vq
