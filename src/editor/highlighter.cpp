#include "editor/highlighter.h"

#include "editor/text_buffer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace vq {

namespace {
// Long paragraphs keep a scan state at every chunk boundary.
constexpr Offset kChunk = 16 * 1024;
constexpr Offset kLong = 2 * kChunk;
// Bytes a paint may scan to learn a paragraph's entry state before guessing it.
constexpr Offset kDisplayBudget = 128 * 1024;
constexpr Offset kParagraphCost = 16;

enum : std::uint8_t { kColoured = 1, kKeywords = 2, kSpans = 4 };

inline char fold(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool hasLetter(std::string_view s)
{
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return fold(c) != c || (c >= 'A' && c <= 'Z'); });
}

// Does `key` (given as typed, or upper-cased for a case-blind match) occur at offset i?
template <class Window>
inline bool matchesAt(const Window &t, Offset i, std::string_view key, bool matchCase)
{
    if (i < t.base || i + Offset(key.size()) > t.end())
        return false;
    const char *p = t.ptr(i);
    if (matchCase)
        return std::memcmp(p, key.data(), key.size()) == 0;
    for (std::size_t j = 0; j < key.size(); ++j)
        if (fold(p[j]) != key[j])
            return false;
    return true;
}

// First occurrence of `key` starting in [from, lastStart], or -1.
template <class Window>
Offset findKey(const Window &t, std::string_view key, bool matchCase, Offset from, Offset lastStart)
{
    lastStart = std::min(lastStart, t.end() - Offset(key.size()));
    from = std::max(from, t.base);
    if (key.empty() || from > lastStart)
        return -1;
    const char first = key[0];
    const bool bothCases = !matchCase && first >= 'A' && first <= 'Z';
    for (Offset i = from; i <= lastStart;) {
        if (!bothCases) {
            const char *p = t.ptr(i);
            const void *hit = std::memchr(p, first, size_t(lastStart - i + 1));
            if (!hit)
                return -1;
            i += static_cast<const char *>(hit) - p;
        } else if (fold(t.at(i)) != first) {
            ++i;
            continue;
        }
        if (matchesAt(t, i, key, matchCase))
            return i;
        ++i;
    }
    return -1;
}
} // namespace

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
    if (rules.StartStopKeys.Count() > kMaxSpanEntries)
        throw std::length_error("a rule set may have at most 31 start/stop keys");
    rules_ = std::move(rules);
    buildTables();
    textReset();
}

void Highlighter::buildTables()
{
    kwExact_.clear();
    for (const TKeywordEntry &k : rules_.Keywords.entries())
        kwExact_.push_back(k.Info.matchCase() || !hasLetter(k.Keyword));
    std::fill(std::begin(startTable_), std::end(startTable_), false);
    for (auto &c : startCands_)
        c.clear();
    const auto &entries = rules_.StartStopKeys.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const TStartStopKeyEntry &e = entries[i];
        if (e.StartKey.empty())
            continue;
        auto add = [&](unsigned char c) {
            if (startCands_[c].empty() || startCands_[c].back() != i)
                startCands_[c].push_back(std::uint16_t(i));
            startTable_[c] = true;
        };
        add(static_cast<unsigned char>(e.StartKey[0]));
        if (!e.Info.matchCase()) {
            const auto u = static_cast<unsigned char>(e.UpperStartKey[0]);
            add(u);
            if (u >= 'A' && u <= 'Z')
                add(static_cast<unsigned char>(u - 'A' + 'a'));
        }
    }
}

std::uint8_t Highlighter::currentFlags() const
{
    return std::uint8_t(kColoured | (keywords_ ? kKeywords : 0) | (spans_ ? kSpans : 0));
}

std::uint8_t Highlighter::flagsOf(Paragraph p) const
{
    const std::uint8_t f = flagsAt(p);
    return f ? f : currentFlags();
}

void Highlighter::sync()
{
    if (std::int64_t(state_.size()) != text_.paragraphCount())
        textReset();
}

bool Highlighter::complete() const
{
    return rules_.StartStopKeys.Count() == 0 || knownTo_ >= std::int64_t(state_.size());
}

// --- model notifications

void Highlighter::textReset()
{
    const auto n = size_t(text_.paragraphCount());
    state_.assign(n, kFresh);
    knownTo_ = staleTo_ = 1;
    resyncFrom_ = 0;
    checkpoints_.clear();
}

void Highlighter::textReplaced(Offset pos, Offset removed, Offset inserted)
{
    (void)removed;
    const TextBuffer &b = text_;
    const auto nOld = std::int64_t(state_.size()), nNew = b.paragraphCount();
    const std::int64_t first = b.paragraphOf(pos);
    const std::int64_t kNew = b.paragraphOf(pos + inserted) - first;
    const std::int64_t kOld = kNew + nOld - nNew;
    if (kOld < 0 || first + kOld >= nOld || first + kNew >= nNew) {
        textReset();
        return;
    }
    const std::int64_t delta = kNew - kOld;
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
    knownTo_ = std::min(knownTo_, first + 1);
    if (oldStale > first + kOld + 1) {
        staleTo_ = oldStale + delta;
        const std::int64_t r = oldResync > first + kOld ? oldResync + delta : oldResync;
        resyncFrom_ = std::max(hadStale ? r : 0, first + kNew + 1);
    } else {
        staleTo_ = std::max(knownTo_, std::min(oldStale, first + 1));
    }

    if (!checkpoints_.empty()) {
        const Offset rel = pos - b.paragraphStart(first);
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
    staleTo_ = knownTo_;
    resyncFrom_ = 0;
    for (auto i = checkpoints_.begin(); i != checkpoints_.end();)
        i = flagsAt(i->first) ? std::next(i) : checkpoints_.erase(i);
}

// --- span scanning

// The bytes [from - 1, to + margin) of paragraph p, clipped to the paragraph: enough for
// every key that starts before `to` and for the whole-word checks around it.
Highlighter::Window Highlighter::windowOf(Offset paraStart, Offset paraLen, Offset from,
                                          Offset to) const
{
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
    const bool before =
        from == 0 || (from - 1 >= t.base && sepTable_[static_cast<unsigned char>(t.at(from - 1))]);
    const bool after =
        to >= t.paraLen || (to < t.end() && sepTable_[static_cast<unsigned char>(t.at(to))]);
    return before && after;
}

int Highlighter::startAt(const Window &t, Offset i) const
{
    const auto &entries = rules_.StartStopKeys.entries();
    for (const std::uint16_t e : startCands_[static_cast<unsigned char>(t.at(i))]) {
        const TStartStopKeyEntry &k = entries[e];
        const bool mc = k.Info.matchCase();
        if (!matchesAt(t, i, mc ? k.StartKey : k.UpperStartKey, mc))
            continue;
        if (k.Info.wholeWords() && !wordEdge(t, i, i + Offset(k.StartKey.size())))
            continue;
        return int(e);
    }
    return -1;
}

// Scans keys starting in [s.pos, chunkEnd). Closed spans go to `out`; a span still open is
// left in `s` (with where it opened, s.since).
void Highlighter::scanChunk(const Window &t, ScanState &s, Offset chunkEnd,
                            std::vector<Span> *out) const
{
    const auto &entries = rules_.StartStopKeys.entries();
    chunkEnd = std::min({chunkEnd, t.paraLen, t.end()});
    while (s.pos < chunkEnd) {
        if (s.open >= 0) {
            const TStartStopKeyEntry &k = entries[size_t(s.open)];
            if (k.StopKey.empty()) { // runs to the paragraph's end
                s.pos = chunkEnd;
                break;
            }
            const bool mc = k.Info.matchCase();
            const Offset q = findKey(t, mc ? k.StopKey : k.UpperStopKey, mc, s.pos, chunkEnd - 1);
            if (q < 0) {
                s.pos = chunkEnd;
                break;
            }
            const Offset end = q + Offset(k.StopKey.size());
            if (out)
                out->push_back({s.since, end, s.open});
            s.open = -1;
            s.pos = end;
            continue;
        }
        Offset i = s.pos;
        int e = -1;
        for (; i < chunkEnd; ++i)
            if (startTable_[static_cast<unsigned char>(t.at(i))] && (e = startAt(t, i)) >= 0)
                break;
        if (e < 0) {
            s.pos = chunkEnd;
            break;
        }
        s.open = e;
        s.since = i;
        s.pos = i + Offset(entries[size_t(e)].StartKey.size());
    }
}

// Scans the chunk after the last checkpoint of a long paragraph and records its end state.
void Highlighter::extendCheckpoints(std::vector<ScanState> &cps, Offset paraStart, Offset len) const
{
    ScanState s = cps.back();
    const Offset chunkEnd = Offset(cps.size()) * kChunk;
    scanChunk(windowOf(paraStart, len, s.pos, chunkEnd), s, chunkEnd, nullptr);
    cps.push_back(s);
}

Highlighter::ScanState Highlighter::stateNear(Paragraph p, Offset paraStart, Offset len, Offset at,
                                              int entry)
{
    const ScanState start{0, entry, 0};
    if (len < kLong)
        return start;
    auto &cps = checkpoints_[p];
    if (cps.empty())
        cps.push_back(start);
    const auto k = size_t(at / kChunk);
    while (cps.size() <= k)
        extendCheckpoints(cps, paraStart, len);
    size_t j = k;
    while (j > 0 && cps[j].pos > at)
        --j;
    return cps[j];
}

int Highlighter::exitState(Paragraph p, Offset byteBudget, bool &done)
{
    done = true;
    if (!(flagsOf(p) & kSpans) || rules_.StartStopKeys.Count() == 0)
        return -1;
    const TextBuffer &b = text_;
    const Offset from = b.paragraphStart(p), len = b.paragraphEnd(p) - from;
    ScanState s{0, entryAt(p), 0};
    if (len >= kLong) {
        auto &cps = checkpoints_[p];
        if (cps.empty())
            cps.push_back(s);
        while (Offset(cps.size()) * kChunk <= len) {
            if (byteBudget <= 0) {
                done = false;
                return -1;
            }
            extendCheckpoints(cps, from, len);
            byteBudget -= kChunk;
        }
        s = cps.back();
    }
    scanChunk(windowOf(from, len, s.pos, len), s, len, nullptr);
    if (s.open < 0)
        return -1;
    const TStartStopKeyEntry &k = rules_.StartStopKeys[s.open];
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
    const TextBuffer &b = text_;
    while (knownTo_ < n && knownTo_ <= upTo) {
        const std::int64_t p = knownTo_ - 1;
        bool done = false;
        const int e = exitState(p, byteBudget, done);
        byteBudget -= b.paragraphEnd(p) - b.paragraphStart(p) + kParagraphCost;
        if (!done)
            return false;
        const std::int64_t q = knownTo_;
        if (q < staleTo_ && q >= resyncFrom_ && entryAt(q) == e) {
            knownTo_ = staleTo_;
            resyncFrom_ = 0;
            continue;
        }
        if (entryAt(q) != e) {
            state_[size_t(q)] = std::uint8_t(e + 1); // re-coloured: takes the switches of now
            checkpoints_.erase(q);
        }
        knownTo_ = q + 1;
        if (knownTo_ >= staleTo_)
            staleTo_ = knownTo_;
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
    advanceKnown(unlimited, paragraph);
    return entryAt(paragraph);
}

bool Highlighter::idleStep(int budgetMs)
{
    const auto t0 = std::chrono::steady_clock::now();
    while (!complete()) {
        Offset slice = 256 * 1024;
        advanceKnown(slice, INT64_MAX / 2);
        if (std::chrono::steady_clock::now() - t0 >= std::chrono::milliseconds(budgetMs))
            break;
    }
    return !complete();
}

// --- runs

std::vector<ColourRun> Highlighter::runsOf(Paragraph paragraph)
{
    const TextBuffer &b = text_;
    return runsOf(paragraph, 0, b.paragraphEnd(paragraph) - b.paragraphStart(paragraph));
}

std::vector<ColourRun> Highlighter::runsOf(Paragraph paragraph, Offset from, Offset to)
{
    const int entry = entryState(paragraph);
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
    const Offset start = b.paragraphStart(p), len = b.paragraphEnd(p) - start;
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
    const Offset a = std::max<Offset>(0, from - ext), z = std::min(len, to + ext);
    // Who marks each byte of [a, z): 0 nobody, 1 + entry for spans, 1 + spans + keyword.
    const int nSpans = rules_.StartStopKeys.Count();
    std::vector<std::int16_t> &owner = owner_;
    owner.assign(size_t(z - a), 0);
    auto mark = [&](Offset x, Offset y, int id) {
        x = std::max(x, a);
        y = std::min(y, z);
        for (Offset i = x; i < y; ++i)
            owner[size_t(i - a)] = std::int16_t(id);
    };
    if (spans) {
        ScanState s = stateNear(p, start, len, a, entry);
        std::vector<Span> found;
        scanChunk(windowOf(start, len, std::min(s.pos, a), z), s, z, &found);
        for (const Span &sp : found)
            if (sp.to > a)
                mark(sp.from, sp.to, 1 + sp.entry);
        if (s.open >= 0)
            mark(s.since, z, 1 + s.open);
    }
    if (keywords) {
        const Window t = windowOf(start, len, a, z);
        // Keywords look only at the text no span covers; an earlier keyword keeps its bytes.
        std::vector<std::pair<Offset, Offset>> &free = free_;
        free.clear();
        for (Offset i = a; i < z;) {
            if (owner[size_t(i - a)] != 0) {
                ++i;
                continue;
            }
            Offset j = i;
            while (j < z && owner[size_t(j - a)] == 0)
                ++j;
            free.emplace_back(i, j);
            i = j;
        }
        const auto &kws = rules_.Keywords.entries();
        for (size_t k = 0; k < kws.size(); ++k) {
            const TKeywordEntry &kw = kws[k];
            if (kw.Keyword.empty())
                continue;
            const bool mc = kwExact_[k];
            const std::string_view key = mc ? kw.Keyword : kw.UpperKeyword;
            const auto klen = Offset(key.size());
            const int id = 1 + nSpans + int(k);
            for (const auto &[x, y] : free) {
                for (Offset i = x; (i = findKey(t, key, mc, i, y - klen)) >= 0; ++i) {
                    if (kw.Info.wholeWords() && !wordEdge(t, i, i + klen))
                        continue;
                    for (Offset j = i; j < i + klen; ++j)
                        if (owner[size_t(j - a)] == 0)
                            owner[size_t(j - a)] = std::int16_t(id);
                }
            }
        }
    }
    for (Offset i = from; i < to;) {
        const std::int16_t id = owner[size_t(i - a)];
        Offset j = i + 1;
        while (j < to && owner[size_t(j - a)] == id)
            ++j;
        ColourRun r{i, j};
        if (id > 0) {
            const TKeyInfo &info = id <= nSpans ? rules_.StartStopKeys[id - 1].Info
                                                : rules_.Keywords[id - 1 - nSpans].Info;
            r.Style = info.Style;
            r.Foregnd = info.Foregnd;
            r.Backgnd = info.Backgnd;
            r.ContextNumber = info.ContextNumber;
            r.Cursor = info.Cursor;
        }
        runs.push_back(r);
        i = j;
    }
    return runs;
}

} // namespace vq
