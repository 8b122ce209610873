// The highlighter against a plain colouring of the whole text written as directly as the rules
// read: byte by byte, no tables, no checkpoints, nothing kept between calls. Random HTML-like
// texts and random edits, with the states partly learned, must always give the same runs.
#include "editor/highlighter.h"
#include "editor/plus_memo.h"

#include <QtTest>

#include <random>

using namespace vq;

namespace {

// A reference colouring that recomputes every paragraph from scratch. It keeps the rules by
// reference, so the RuleSet passed in must outlive it, along with a byte table of separators.
class PlainColouring {
public:
    explicit PlainColouring(const RuleSet &rules) : r_(rules)
    {
        for (char c : rules.Separators)
            sep_[static_cast<unsigned char>(c)] = true;
    }

    // Runs of every paragraph, coloured from the first one on.
    std::vector<std::vector<ColourRun>> colour(const std::vector<std::string> &paragraphs) const
    {
        std::vector<std::vector<ColourRun>> out;
        // -1 means no span is open. The value carries from one paragraph to the next, so a span
        // whose stop key is not found continues into later paragraphs unless paragraph() closes
        // it.
        int entry = -1;
        for (const std::string &p : paragraphs)
            out.push_back(paragraph(p, entry));
        return out;
    }

private:
    // Only ASCII a to z are raised, by 32: 'q' (113) becomes 'Q' (81). Bytes above 127 stay as
    // they are, so accented letters never fold.
    static char fold(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

    // Without matchCase only the text side is folded, so callers pass the upper-case form of the
    // key. An empty key never matches, so an empty stop key is never found.
    bool at(const std::string &t, size_t i, const std::string &key, bool matchCase) const
    {
        if (key.empty() || i + key.size() > t.size())
            return false;
        for (size_t j = 0; j < key.size(); ++j)
            if ((matchCase ? t[i + j] : fold(t[i + j])) != key[j])
                return false;
        return true;
    }
    bool word(const std::string &t, size_t from, size_t to) const
    {
        // A whole word needs a separator or a text edge on both sides of [from, to). The byte at
        // `to` is the one just after the match.
        return (from == 0 || sep_[static_cast<unsigned char>(t[from - 1])]) &&
               (to >= t.size() || sep_[static_cast<unsigned char>(t[to])]);
    }
    bool matches(const std::string &t, size_t i, const std::string &key, const std::string &upper,
                 const TKeyInfo &info) const
    {
        return at(t, i, info.matchCase() ? key : upper, info.matchCase()) &&
               (!info.wholeWords() || word(t, i, i + key.size()));
    }

    // `entry` is the span open where the paragraph starts; left as the one open at its end.
    std::vector<ColourRun> paragraph(const std::string &t, int &entry) const
    {
        const auto &spans = r_.StartStopKeys.entries();
        // owner[b] is 0 for plain bytes, 1 + e for span e and 1 + spans.size() + k for keyword k.
        // The +1 keeps 0 free for uncoloured bytes.
        std::vector<int> owner(t.size(), 0);
        // since is where the open span began. It starts at 0, so a span carried in from the
        // previous paragraph owns this paragraph from its first byte.
        size_t since = 0, i = 0;
        while (i < t.size()) {
            if (entry >= 0) {
                const TStartStopKeyEntry &k = spans[size_t(entry)];
                const std::string &stop = k.Info.matchCase() ? k.StopKey : k.UpperStopKey;
                size_t q = i;
                // An empty stop key makes at() fail everywhere, so q runs to the end and the break
                // leaves the span open to the paragraph's end.
                while (q < t.size() && !at(t, q, stop, k.Info.matchCase()))
                    ++q;
                if (q >= t.size())
                    break;
                // The span owns everything from since through its stop key. For "(x)" at offset 0
                // the stop ")" is found at q = 2, so bytes 0 to 2 are filled.
                std::fill(owner.begin() + long(since), owner.begin() + long(q + stop.size()),
                          1 + entry);
                i = q + stop.size();
                entry = -1;
                continue;
            }
            // The first listed start key that matches wins. In the corner rules "(" comes before
            // "((", so "((" opens the "(" span and closes at ")".
            for (size_t e = 0; e < spans.size() && entry < 0; ++e)
                if (matches(t, i, spans[e].StartKey, spans[e].UpperStartKey, spans[e].Info))
                    entry = int(e);
            if (entry >= 0) {
                since = i;
                // The stop search resumes past the start key, so a stop key is never matched
                // inside the key that opened the span.
                i += spans[size_t(entry)].StartKey.size();
            } else {
                ++i;
            }
        }
        // A span still open at the end owns the rest of the paragraph. It is closed for the next
        // paragraph when it ends at paragraph ends or has no stop key; otherwise entry stays set.
        if (entry >= 0) {
            std::fill(owner.begin() + long(since), owner.end(), 1 + entry);
            const TStartStopKeyEntry &k = spans[size_t(entry)];
            if (k.EndsAtParagraphEnd || k.StopKey.empty())
                entry = -1;
        }
        const auto &kws = r_.Keywords.entries();
        // spanned holds the span owners alone. A keyword match touching any span byte is dropped
        // whole, while an overlap with an earlier keyword only skips the bytes that keyword
        // already took.
        const std::vector<int> spanned = owner;
        for (size_t k = 0; k < kws.size(); ++k)
            for (size_t j = 0; j + kws[k].Keyword.size() <= t.size(); ++j) {
                if (!matches(t, j, kws[k].Keyword, kws[k].UpperKeyword, kws[k].Info))
                    continue;
                const size_t end = j + kws[k].Keyword.size();
                if (std::any_of(spanned.begin() + long(j), spanned.begin() + long(end),
                                [](int o) { return o != 0; }))
                    continue;
                // Keywords are tried in list order, so the earlier one keeps shared bytes. With
                // "ab" before "b", the text "abb" gives bytes 0 and 1 to "ab" and only byte 2 to
                // "b".
                for (size_t b = j; b < end; ++b)
                    if (owner[b] == 0)
                        owner[b] = int(1 + spans.size() + k);
            }
        std::vector<ColourRun> runs;
        for (size_t b = 0; b < t.size(); ++b) {
            // Adjacent bytes with the same owner extend the last run, so owners 0 0 2 2 0 give
            // runs [0,2), [2,4) and [4,5). An empty paragraph yields no runs.
            if (!runs.empty() && size_t(runs.back().to) == b && owner[b] == owner[b - 1]) {
                ++runs.back().to;
                continue;
            }
            ColourRun run{Offset(b), Offset(b + 1)};
            if (owner[b] > 0) {
                // Ids below spans.size() are spans; the rest are keywords, offset by the span
                // count.
                const size_t id = size_t(owner[b] - 1);
                const TKeyInfo &info =
                    id < spans.size() ? spans[id].Info : kws[id - spans.size()].Info;
                run.Style = info.Style;
                run.Foregnd = info.Foregnd;
                run.Backgnd = info.Backgnd;
                run.ContextNumber = info.ContextNumber;
                run.Cursor = info.Cursor;
            }
            runs.push_back(run);
        }
        return runs;
    }

    const RuleSet &r_;
    bool sep_[256] = {};
};

// Rules that reach the corners set A does not: whole words, match case, keys longer than eight
// bytes, a stop key with letters, an empty stop key that does not end at the paragraph end,
// overlapping keywords, and a start key that begins another.
const RuleSet &cornerRules()
{
    // Built once on the first call and kept as a static, so the reference handed to PlainColouring
    // stays valid for the whole run.
    static const RuleSet rules = [] {
        RuleSet r;
        r.Keywords.Add("ab", 0, fsBold, 1, 0, 0, 0x0000FF);
        r.Keywords.Add("b", woMatchCase, fsItalic, 2, 0, 0, 0x00FF00);
        r.Keywords.Add("to", woWholeWordsOnly, fsHighlight, 3, 0, 0, 0);
        r.Keywords.Add("<", 0, fsBold, 4, 0, 0, 0x112233);
        r.StartStopKeys.Add("rem", "", woWholeWordsOnly, fsUnderline, 5, 0, 0, 0x808080, true);
        r.StartStopKeys.Add("(", ")", 0, fsStrikeOut, 6, 0, 0xFFFFFF, 0x800000, false);
        r.StartStopKeys.Add("((", "))", 0, fsBold, 7, 0, 0, 0x000080, false);
        r.StartStopKeys.Add("<textarea>", "end", 0, 0, 8, 0, 0, 0x404040, false);
        r.StartStopKeys.Add("Q", "", woMatchCase, 0, 9, 0, 0, 0x000040, false);
        r.StartStopKeys.Add("<", ">", 0, 0, 10, 0, 0, 0x400000, true);
        return r;
    }();
    return rules;
}

std::vector<std::string> paragraphsOf(const TPlusMemo &m)
{
    std::vector<std::string> out;
    for (std::int64_t p = 0; p < m.ParagraphCount(); ++p)
        out.push_back(m.Paragraph(p));
    return out;
}

// Cuts every run to [from, to) and drops those left empty, keeping their style. A run [3, 9)
// clipped to [5, 7) becomes [5, 7); a run [0, 2) is dropped.
std::vector<ColourRun> clipped(const std::vector<ColourRun> &runs, Offset from, Offset to)
{
    std::vector<ColourRun> out;
    for (ColourRun r : runs) {
        r.from = std::max(r.from, from);
        r.to = std::min(r.to, to);
        if (r.from < r.to)
            out.push_back(r);
    }
    return out;
}

} // namespace

class TestHighlighterEquivalence : public QObject {
    Q_OBJECT
private slots:
    void randomEditsMatchThePlainColouring_data();
    void randomEditsMatchThePlainColouring();
};

// Each row picks a rule set, a text length in pieces, how many line-break pieces join the list,
// and a seed, so a failing row replays the same texts and edits.
void TestHighlighterEquivalence::randomEditsMatchThePlainColouring_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("pieceCount");
    QTest::addColumn<int>("breakWeight"); // how many of the pieces are line breaks
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("set A, short paragraphs") << "A" << 3000 << 3 << 1u;
    QTest::newRow("set A, long paragraphs") << "A" << 30000 << 1 << 2u;
    // With breakWeight 0 no piece holds a break, so the text stays a single paragraph through
    // every edit.
    QTest::newRow("set A, one paragraph of many chunks") << "A" << 40000 << 0 << 3u;
    QTest::newRow("set B") << "B" << 3000 << 3 << 4u;
    QTest::newRow("corner rules") << "C" << 3000 << 2 << 5u;
    QTest::newRow("corner rules, one long paragraph") << "C" << 40000 << 0 << 6u;
}

void TestHighlighterEquivalence::randomEditsMatchThePlainColouring()
{
    QFETCH(QString, set);
    QFETCH(int, pieceCount);
    QFETCH(int, breakWeight);
    QFETCH(unsigned, seed);
    const RuleSet &rules = set == "A" ? ruleSetA() : set == "B" ? ruleSetB() : cornerRules();
    std::mt19937 rng(seed);
    // Case variants and fragments such as "<textare" + "a>" or "en" + "d" form keys only when they
    // land side by side, so edits can create and break keys.
    std::vector<std::string> pieces = {
        "<",   ">",    "\"",       "<!--",     "-->",   "//",     "{",          "}",
        "<p>", "</p>", "<STYLE>",  "</style>", "<div>", "</DIV>", "<ScRiPt>",   "</SCRIPT>",
        "x",   " ",    ",",        "ab",       "AB",    "b",      "to",         "rem ",
        "(",   ")",    "((",       "))",       "Q",     "q",      "<TEXTAREA>", "End",
        "\t",  "word", "<textare", "a>",       "en",    "d"};
    // Each "\r\n" copy competes with the 38 other pieces: a breakWeight of 3 makes 3 of 41 picks a
    // break.
    for (int i = 0; i < breakWeight; ++i)
        pieces.push_back("\r\n");
    auto randomText = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += pieces[rng() % pieces.size()];
        return s;
    };
    // Returns a value in [0, n); n must be positive.
    auto below = [&](std::int64_t n) { return std::int64_t(rng() % std::uint64_t(n)); };

    const PlainColouring plain(rules);
    TPlusMemo m;
    m.SetRuleSet(rules);
    m.SetText(randomText(pieceCount));
    Highlighter &h = m.highlighter();
    for (int step = 0; step < 60; ++step) {
        // Learn a little, as the idle catch-up would between keystrokes, then edit: the edit
        // lands while states are known only partly.
        h.catchUp(below(20000));
        // Offsets run up to CharCount() inclusive; clampOffset moves an offset that falls between
        // CR and LF back before the break.
        const Offset a = m.clampOffset(Offset(below(m.CharCount() + 1)));
        m.SetSelStart(a);
        m.SetSelLength(std::min(Offset(below(40)), m.CharCount() - a));
        // Three times in four this inserts 0 to 3 random pieces; otherwise the edit only removes
        // the selection, which may be empty.
        m.InsertText(below(4) ? randomText(int(below(4))) : std::string());
        if (step % 3)
            continue;

        // The expected runs come from the whole current text, starting at the first paragraph with
        // no span open.
        const auto expected = plain.colour(paragraphsOf(m));
        // A paint asks for a few paragraphs; what it does not guess must be exact.
        h.beginDisplay();
        for (int i = 0; i < 4; ++i) {
            const std::int64_t p = below(m.ParagraphCount());
            // Runs cover every byte, so the last run's end is the paragraph's length. An empty
            // paragraph has no runs and length 0.
            const auto len =
                Offset(expected[size_t(p)].empty() ? 0 : expected[size_t(p)].back().to);
            // from lies in [0, len] and the range spans at most 200 bytes, never past len; from ==
            // len asks for an empty range.
            const Offset from = below(len + 1), to = std::min(len, from + 1 + below(200));
            bool guessed = false;
            const auto shown = h.runsForDisplay(p, from, to, guessed);
            // runsForDisplay reports through guessed whether it guessed. Only unguessed answers
            // are held to the reference, while runsOf must always match.
            if (!guessed)
                QCOMPARE(shown, clipped(expected[size_t(p)], from, to));
            QCOMPARE(h.runsOf(p, from, to), clipped(expected[size_t(p)], from, to));
        }
        // Steps 0, 12, 24, 36 and 48 also compare every paragraph in full.
        if (step % 12)
            continue;
        for (std::int64_t p = 0; p < m.ParagraphCount(); ++p)
            QCOMPARE(h.runsOf(p), expected[size_t(p)]);
    }
}

QTEST_GUILESS_MAIN(TestHighlighterEquivalence)
#include "test_highlighter_equivalence.moc"
