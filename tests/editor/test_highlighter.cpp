/*
 * Tests the Highlighter that TPlusMemo keeps for its paragraphs: rule sets A and B and their
 * serialised lists, the coloured runs of each paragraph, how a run is drawn, and colouring after
 * edits and switch changes. Most checks go through dump and dumpAll, which render runs as strings
 * like [text]B#RRGGBB so whole paragraphs compare as one value. Each paragraph's entry state
 * carries an open comment, string or script block across paragraph breaks. The tests require
 * edits, on-demand windows and idle steps to leave these states equal to a fresh colouring of the
 * same text.
 */
#include "editor/highlighter.h"
#include "editor/plus_memo.h"

#include <QtTest>

#include <random>

using namespace vq;

namespace {

// "[text]" for plain runs, "[text]B#RRGGBB" for marked ones (style letters, then the colour).
std::string dump(const TPlusMemo &m, std::int64_t p, const std::vector<ColourRun> &runs)
{
    // Runs hold offsets into this paragraph's text, so each run is cut from it with substr.
    const std::string text = m.Paragraph(p);
    std::string out;
    for (const ColourRun &r : runs) {
        out += "[" + text.substr(size_t(r.from), size_t(r.to - r.from)) + "]";
        if (r.Style & fsBold)
            out += "B";
        if (r.Style & fsItalic)
            out += "I";
        if (r.Style & fsUnderline)
            out += "U";
        if (r.Style & fsStrikeOut)
            out += "S";
        if (r.Style & fsHighlight)
            out += "H";
        // A run is marked when either colour is set, but only the foreground is printed. TColor
        // keeps red in the low byte, so 0x0000FF prints as #FF0000, as the bold keyword rows
        // expect.
        if (r.Foregnd || r.Backgnd) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r.Foregnd & 0xFF,
                          (r.Foregnd >> 8) & 0xFF, (r.Foregnd >> 16) & 0xFF);
            out += buf;
        }
    }
    return out;
}

std::string dumpAll(TPlusMemo &m)
{
    std::string out;
    for (std::int64_t p = 0; p < m.ParagraphCount(); ++p)
        out += (p ? "|" : "") + dump(m, p, m.highlighter().runsOf(p));
    return out;
}

RuleSet customRules()
{
    RuleSet r;
    // bold matches only in this case and only as a whole word; ol below has no flags, so it
    // matches inside any word.
    r.Keywords.Add("bold", woMatchCase | woWholeWordsOnly, fsBold, 1, 0, 0, 0x0000FF);
    r.Keywords.Add("ol", 0, fsItalic, 2, 0, 0, 0x00FF00);
    r.Keywords.Add("mark", 0, fsHighlight, 3, 0, 0, 0);
    // A start key with an empty stop key and a final true: as the rem row shows, the span runs to
    // the paragraph end.
    r.StartStopKeys.Add("rem", "", woWholeWordsOnly, fsUnderline, 4, 0, 0, 0x808080, true);
    // ( and (( both start at the same place in ((a)), and the earlier entry, (, wins.
    r.StartStopKeys.Add("(", ")", 0, fsStrikeOut, 5, 0, 0xFFFFFF, 0x800000, false);
    r.StartStopKeys.Add("((", "))", 0, fsBold, 6, 0, 0, 0x000080, false);
    return r;
}

} // namespace

class TestHighlighter : public QObject {
    Q_OBJECT
private slots:
    void ruleSetsAreTheConfiguredOnes();
    void listsReadTheirSerialisedForm();
    void runs_data();
    void runs();
    void lookFollowsTheDrawingRules();
    void openingAndClosingACommentRecoloursFollowingParagraphs();
    void editsAgreeWithAFreshColouring_data();
    void editsAgreeWithAFreshColouring();
    void switchesAffectParagraphsColouredAfterThem();
    void longParagraphIsColouredWhereAsked();
    void hostileTextStaysResponsive();
};

void TestHighlighter::ruleSetsAreTheConfiguredOnes()
{
    const RuleSet &a = ruleSetA();
    QCOMPARE(a.Keywords.Count(), 2);
    QCOMPARE(a.StartStopKeys.Count(), 8);
    QCOMPARE(a.Separators, std::string("\t ,.:;"));
    const TStartStopKeyEntry &script = a.StartStopKeys[5];
    QCOMPARE(script.StartKey, std::string("<SCRIPT>"));
    QCOMPARE(script.UpperStopKey, std::string("</SCRIPT>"));
    QCOMPARE(script.Info.ContextNumber, std::int16_t(7));
    QCOMPARE(script.Info.Foregnd, TColor(8421504));
    QCOMPARE(a.StartStopKeys[7].EndsAtParagraphEnd, true);
    QCOMPARE(a.StartStopKeys[2].EndsAtParagraphEnd, true);
    QCOMPARE(a.StartStopKeys[0].EndsAtParagraphEnd, false);
    // 9 matches the nine characters of </SCRIPT>.
    QCOMPARE(a.StartStopKeys.MaxLength(), 9);
    QCOMPARE(a.Keywords.MaxLength(), 1);

    const RuleSet &b = ruleSetB();
    QCOMPARE(b.StartStopKeys.Count(), 7);
    QCOMPARE(b.StartStopKeys[3].StartKey, std::string(">"));
    QCOMPARE(b.StartStopKeys[4].Info.Foregnd, TColor(8454016));
    QCOMPARE(b.Keywords[0].Info.Foregnd, TColor(16744448));
    // Every start-stop entry of set B uses context 1.
    for (const auto &e : b.StartStopKeys.entries())
        QCOMPARE(e.Info.ContextNumber, std::int16_t(1));
}

void TestHighlighter::listsReadTheirSerialisedForm()
{
    // A keyword record is seven strings; the key is also stored upper-cased for case-free
    // matching.
    const auto kw = TKeywordList::fromStrings({"abc", "3", "5", "-2", "1", "-2147483643", "255"});
    QCOMPARE(kw[0].UpperKeyword, std::string("ABC"));
    QCOMPARE(kw[0].Info.Backgnd, clWindow); // written signed, as the window definitions do
    // Reading the written strings again must give the same strings, both for keywords and for set
    // A's start-stop list.
    QCOMPARE(TKeywordList::fromStrings(kw.toStrings()).toStrings(), kw.toStrings());
    const auto ss = TStartStopKeyList::fromStrings(ruleSetA().StartStopKeys.toStrings());
    QCOMPARE(ss.toStrings(), ruleSetA().StartStopKeys.toStrings());
    // Malformed input throws std::invalid_argument: a two-field keyword record, a nine-field
    // start-stop record, and a keyword record with x where a number belongs.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TKeywordList::fromStrings({"a", "0"}));
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        TStartStopKeyList::fromStrings({"a", "b", "0", "0", "0", "0", "0", "0", "Yes"}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             TKeywordList::fromStrings({"a", "x", "0", "0", "0", "0", "0"}));
}

void TestHighlighter::runs_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("tags and text") << "A" << QByteArray("<p>Hi<br>")
                                   << QByteArray("[<]B#004080[p][>Hi<]B#004080[br][>]B#004080");
    QTest::newRow("comment over three lines, keys included")
        << "A" << QByteArray("a <!-- one\r\ntwo\r\nthree --> b")
        << QByteArray("[a ][<!-- one]#808080|[two]#808080|[three -->]#808080[ b]");
    QTest::newRow("string inside a script block")
        << "A" << QByteArray("<SCRIPT>\r\nx = \"s\";\r\n</SCRIPT>")
        << QByteArray("[<SCRIPT>]B#808080|[x = \"s\";]B#808080|[</SCRIPT>]B#808080");
    QTest::newRow("// ends at the line end")
        << "A" << QByteArray("a // c \"q\r\nb") << QByteArray("[a ][// c \"q]#808080|[b]");
    QTest::newRow("lower-case script opens the block")
        << "A" << QByteArray("<script>\r\n<b>") << QByteArray("[<script>]B#808080|[<b>]B#808080");
    QTest::newRow("string over two lines")
        << "A" << QByteArray("x\"a\r\nb\"y") << QByteArray("[x][\"a]B#0080C0|[b\"]B#0080C0[y]");
    QTest::newRow("no nesting: the first open span wins")
        << "A" << QByteArray("{ \"a\" <!-- } x") << QByteArray("[{ \"a\" <!-- }]B#8000FF[ x]");
    QTest::newRow("> opens a span to the next <")
        << "A" << QByteArray("<i>x</i> y")
        << QByteArray("[<]B#004080[i][>x<]B#004080[/i][> y]B#004080");
    QTest::newRow("set B colours")
        << "B" << QByteArray("<a href=\"x\">// t")
        << QByteArray("[<]B#0080FF[a href=][\"x\"]B#000080[>// t]B#0080FF");
    // rem starts a span only as a whole word, so xrem stays plain.
    QTest::newRow("whole-word start key") << "C" << QByteArray("rem a|xrem b|rem")
                                          << QByteArray("[rem a]U#808080|[xrem b]|[rem]U#808080");
    QTest::newRow("first entry wins at the same place")
        << "C" << QByteArray("((a)) b") << QByteArray("[((a)]S#000080[) b]");
    // In bolder and Bold, bold does not match (one fails whole-word, the other case), so the
    // flagless ol keyword colours its two bytes instead.
    QTest::newRow("keyword case and whole words")
        << "C" << QByteArray("bold bolder Bold,bold")
        << QByteArray("[bold]B#FF0000[ b][ol]I#00FF00[der B][ol]I#00FF00[d,][bold]B#FF0000");
    // mark has fsHighlight and colour 0, so only H is printed and no colour follows.
    QTest::newRow("earlier keyword keeps its bytes; highlight style")
        << "C" << QByteArray("MARK x") << QByteArray("[MARK]H[ x]");
    // Keywords are not looked for inside a span: the bold within the parentheses takes the span's
    // look.
    QTest::newRow("no keywords inside spans")
        << "C" << QByteArray("(bold) bold") << QByteArray("[(bold)]S#000080[ ][bold]B#FF0000");
    QTest::newRow("no rules") << "-" << QByteArray("<p>") << QByteArray("[<p>]");
    // An open string passes through an empty paragraph and closes on the third.
    QTest::newRow("empty paragraphs")
        << "A" << QByteArray("\"\r\n\r\n\"") << QByteArray("[\"]B#0080C0|[]|[\"]B#0080C0");
}

void TestHighlighter::runs()
{
    QFETCH(QString, set);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    TPlusMemo m;
    if (set == "A")
        m.SetRuleSet(ruleSetA());
    else if (set == "B")
        m.SetRuleSet(ruleSetB());
    else if (set == "C")
        m.SetRuleSet(customRules());
    std::string t = text.toStdString();
    for (char &c : t)
        if (c == '|')
            c = '\n'; // '|' in the table is a paragraph break
    m.SetText(t);
    std::string got = dumpAll(m);
    // Empty paragraphs give no run; show them as "[]".
    std::string shown;
    for (size_t i = 0; i < got.size(); ++i) {
        shown += got[i];
        if (got[i] == '|' && (i + 1 == got.size() || got[i + 1] == '|'))
            shown += "[]";
    }
    // A leading bar means the first paragraph was empty.
    if (!shown.empty() && shown[0] == '|')
        shown = "[]" + shown;
    QCOMPARE(QByteArray::fromStdString(shown), expected);
}

void TestHighlighter::lookFollowsTheDrawingRules()
{
    const TColor hc = 0x123456, hb = clWindow;
    // Without fsHighlight, a rule foreground becomes the text colour, and a zero Backgnd sets no
    // background.
    RunLook l = lookOf(ColourRun{0, 1, fsBold, 0x808080, 0}, hc, hb);
    QVERIFY(l.hasText && !l.hasBackgnd);
    QCOMPARE(l.text, TColor(0x808080));
    l = lookOf(ColourRun{0, 1, fsHighlight, 0, 0x00FF00}, hc, hb); // rule colours come first
    QVERIFY(l.hasText && l.hasBackgnd);
    QCOMPARE(l.text, TColor(0));
    QCOMPARE(l.backgnd, TColor(0x00FF00));
    // Highlighted with no rule colours, the run takes the given highlight colours and keeps both
    // style bits.
    l = lookOf(ColourRun{0, 1, fsHighlight | fsItalic, 0, 0}, hc, hb);
    QCOMPARE(l.text, hc);
    QCOMPARE(l.backgnd, hb);
    QCOMPARE(l.style, std::uint8_t(fsHighlight | fsItalic));
    // No highlight and no colours: the look changes neither colour.
    l = lookOf(ColourRun{0, 1, fsUnderline, 0, 0}, hc, hb);
    QVERIFY(!l.hasText && !l.hasBackgnd);
}

void TestHighlighter::openingAndClosingACommentRecoloursFollowingParagraphs()
{
    TPlusMemo m;
    m.SetRuleSet(ruleSetA());
    m.SetText("<!-- a\r\nb\r\nc");
    QCOMPARE(dumpAll(m), std::string("[<!-- a]#808080|[b]#808080|[c]#808080"));
    // Offset 6 is the end of the first paragraph's text, right after the comment key and a.
    m.SetSelStart(6);
    m.InsertText(" -->");
    QCOMPARE(dumpAll(m), std::string("[<!-- a -->]#808080|[b]|[c]"));
    // Undo must reopen the comment over the later paragraphs as well.
    m.Undo();
    QCOMPARE(dumpAll(m), std::string("[<!-- a]#808080|[b]#808080|[c]#808080"));
    // Closing on a later line colours only up to there.
    m.SetSelStart(m.CharCount() - 1);
    m.InsertText("-->");
    QCOMPARE(dumpAll(m), std::string("[<!-- a]#808080|[b]#808080|[-->]#808080[c]"));
    // Joining the first two paragraphs keeps the comment open.
    m.SetSelStart(6);
    // At a paragraph end, one forward delete removes the whole CR LF and joins the two paragraphs.
    m.DeleteForward();
    QCOMPARE(dumpAll(m), std::string("[<!-- ab]#808080|[-->]#808080[c]"));
}

void TestHighlighter::editsAgreeWithAFreshColouring_data()
{
    QTest::addColumn<int>("pieceCount");
    QTest::addColumn<bool>("breaks");
    QTest::addColumn<int>("steps");
    // Short pieces with line breaks test the state carried between paragraphs; 80000 pieces
    // without breaks make one long paragraph for the window checks.
    QTest::newRow("many short paragraphs") << 400 << true << 300;
    QTest::newRow("one paragraph of many chunks") << 80000 << false << 40;
}

// Random edits on an HTML-like text: the incremental states must equal a fresh colouring.
void TestHighlighter::editsAgreeWithAFreshColouring()
{
    QFETCH(int, pieceCount);
    QFETCH(bool, breaks);
    QFETCH(int, steps);
    // The seed is fixed, so every run of the test makes the same text and the same edits.
    std::mt19937 rng(7);
    std::vector<std::string> pieces = {"<!--", "-->",      "\"",        "<p>", "</p>", "//", "{",
                                       "}",    "<SCRIPT>", "</script>", "x",   " ",    "ab"};
    if (breaks)
        pieces.insert(pieces.end(), {"\r\n", "\r\n"});
    auto randomText = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += pieces[rng() % pieces.size()];
        return s;
    };
    TPlusMemo m;
    m.SetRuleSet(ruleSetA());
    m.SetText(randomText(pieceCount));
    for (int step = 0; step < steps; ++step) {
        // Colour a random part first, as painting would, so states are partly known.
        m.highlighter().entryState(std::int64_t(rng() % std::uint32_t(m.ParagraphCount())));
        const Offset a = m.clampOffset(Offset(rng() % std::uint32_t(m.CharCount() + 1)));
        const Offset len = Offset(rng() % 12);
        m.SetSelStart(a);
        // The length is cut so the selection never passes the end of the text.
        m.SetSelLength(std::min(len, m.CharCount() - a));
        // One time in three the inserted text is empty, so the edit only deletes the selection.
        m.InsertText(rng() % 3 ? randomText(int(rng() % 3)) : std::string());
        // Every tenth step and the last one compare each paragraph's entry state and runs with a
        // new memo coloured from scratch.
        if (step % 10 == 0 || step == steps - 1) {
            TPlusMemo fresh;
            fresh.SetRuleSet(ruleSetA());
            fresh.SetText(m.Text());
            for (std::int64_t p = 0; p < m.ParagraphCount(); ++p)
                QCOMPARE(m.highlighter().entryState(p), fresh.highlighter().entryState(p));
            QCOMPARE(dumpAll(m), dumpAll(fresh));
            // Windows of a long paragraph agree with its whole colouring.
            const auto whole = fresh.highlighter().runsOf(0);
            const Offset len = Offset(fresh.Paragraph(0).size());
            for (int w = 0; w < 5 && len > 0; ++w) {
                const Offset at = Offset(rng() % std::uint32_t(len));
                // Each run of a window of up to 50 bytes must lie inside the run of the whole
                // paragraph that covers its start, with the same foreground.
                for (const ColourRun &r : m.highlighter().runsOf(0, at, std::min(len, at + 50))) {
                    const auto it = std::find_if(whole.begin(), whole.end(),
                                                 [&](const ColourRun &x) { return x.to > r.from; });
                    QVERIFY(it != whole.end() && it->from <= r.from && it->to >= r.to);
                    QCOMPARE(it->Foregnd, r.Foregnd);
                }
            }
        }
    }
}

void TestHighlighter::switchesAffectParagraphsColouredAfterThem()
{
    TPlusMemo m;
    m.SetRuleSet(ruleSetA());
    m.SetApplyKeyWords(false); // before the load
    m.SetText("<b\r\n<i\r\n<u");
    QCOMPARE(dump(m, 0, m.highlighter().runsOf(0)), std::string("[<b]"));
    m.SetApplyKeyWords(true);
    // Paragraph 0 was coloured before the switch and keeps its colours; 1 was not.
    QCOMPARE(dump(m, 0, m.highlighter().runsOf(0)), std::string("[<b]"));
    QCOMPARE(dump(m, 1, m.highlighter().runsOf(1)), std::string("[<]B#004080[i]"));
    // An edit re-colours with the switches of now.
    m.SetSelStart(2);
    m.InsertText("x");
    // Offset 2 is right after <b, so the edit re-colours paragraph 0 with keywords now on.
    QCOMPARE(dump(m, 0, m.highlighter().runsOf(0)), std::string("[<]B#004080[bx]"));
    // Spans switched off: a comment opened later does not reach the uncoloured paragraph.
    m.SetApplyStartStopKeys(false);
    m.SetSelStart(0);
    m.InsertText("<!--");
    // With spans off, < is still a keyword and the comment key opens nothing, so paragraph 2 keeps
    // its keyword colours.
    QCOMPARE(dump(m, 0, m.highlighter().runsOf(0)), std::string("[<]B#004080[!--][<]B#004080[bx]"));
    QCOMPARE(dump(m, 2, m.highlighter().runsOf(2)), std::string("[<]B#004080[u]"));
    // A load colours everything anew.
    m.SetApplyStartStopKeys(true);
    m.SetText(m.Text());
    QCOMPARE(dumpAll(m), std::string("[<!--<bx]#808080|[<i]#808080|[<u]#808080"));
}

void TestHighlighter::longParagraphIsColouredWhereAsked()
{
    TPlusMemo m;
    m.SetRuleSet(ruleSetA());
    // One paragraph of 350008 bytes: a comment of 4 + 200000 + 3 = 200007 bytes, then 100000 b's,
    // then a string opened at 300007 that is still open at the paragraph end.
    std::string big = "<!--" + std::string(200000, 'a') + "-->" + std::string(100000, 'b') + "\"";
    big += std::string(50000, 'c') + "\r\nnext";
    m.SetText(big);
    Highlighter &h = m.highlighter();
    const auto whole = h.runsOf(0);
    QCOMPARE(whole.size(), size_t(3));
    QCOMPARE(whole[0].to, Offset(200007));
    QCOMPARE(whole[2].from, Offset(300007));
    QCOMPARE(h.entryState(1), 0); // the string stays open
    // A window deep inside gives the same colours as the whole paragraph.
    for (Offset at : {Offset(150000), Offset(200005), Offset(250000), Offset(300006)}) {
        const auto part = h.runsOf(0, at, at + 4);
        for (const ColourRun &r : part)
            for (const ColourRun &w : whole)
                if (r.from >= w.from && r.from < w.to)
                    QCOMPARE(r.Foregnd, w.Foregnd);
    }
    // An edit near the end keeps the states before it.
    m.SetSelStart(300007);
    m.InsertText("\"");
    // The inserted quote and the old one close each other at once, so no span reaches paragraph 1,
    // and its state becomes -1.
    QCOMPARE(h.entryState(1), -1);
    // 12615680 is 0xC08000, printed as #0080C0, the string colour in the runs table.
    QCOMPARE(h.runsOf(0, 300006, 300009).back().Foregnd, TColor(12615680));
}

void TestHighlighter::hostileTextStaysResponsive()
{
    // Thousands of unclosed openers: each paragraph's state is learned once, not rescanned (a
    // rescan from the start for each paragraph would not finish within the test's time-out).
    TPlusMemo m;
    m.SetRuleSet(ruleSetA());
    std::string s;
    for (int i = 0; i < 20000; ++i)
        s += i % 2 ? "\"\"\"<!--\r\n" : "<!--<!--\"\r\n";
    m.SetText(s);
    // idleStep is called until it returns false, after which complete() must report that every
    // state is known.
    while (m.highlighter().idleStep(10)) {}
    QVERIFY(m.highlighter().complete());
    // Paragraph 20000 is the empty one after the final line break.
    QCOMPARE(m.highlighter().entryState(20000), 1);
}

QTEST_GUILESS_MAIN(TestHighlighter)
#include "test_highlighter.moc"
