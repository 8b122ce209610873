/*
 * Tests the text wrapping in two ways. First, ByteMetrics' quick fit test (surelyWithin) must
 * never accept a limit below a string's measured width. It is tried on random strings from several
 * byte alphabets, under both a fixed-pitch and a proportional font. Second, a view's background
 * catch-up of display-line counts, run between edits, must end with the same line count, paragraph
 * starts and scroll range as a WrapLayout run to completion on a copy of the final text. Every
 * random input comes from a seeded generator, so each run sees the same bytes.
 */
#include "editor/plus_memo_layout.h"
#include "editor/plus_memo_view.h"

#include <QtTest>

#include <QFontDatabase>
#include <QScrollBar>

#include <random>

using vq::Offset;

namespace {

QFont fixedFont()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::Monospace);
    return f;
}

std::string randomBytes(std::mt19937 &rng, std::string_view alphabet, size_t maxLen)
{
    // The length is uniform over 0 to maxLen inclusive, so an empty string is possible; the
    // alphabet must not be empty, or the modulo below divides by zero.
    std::string s(rng() % (maxLen + 1), ' ');
    for (char &c : s)
        c = alphabet[rng() % alphabet.size()];
    return s;
}

// Paragraphs of every kind the wrap catch-up meets: lengths around the one that just fills a
// line, blanks to break at, indentation, control bytes, UTF-8 and one paragraph longer than
// the catch-up reads at once.
std::string mixedDocument(std::mt19937 &rng, int fullLine, size_t bytes)
{
    std::string text;
    int n = 0;
    // The loop stops only once the text has reached `bytes`, so the result can run one paragraph
    // past it.
    while (text.size() < bytes) {
        // Paragraphs are joined by CR LF, with none before the first or after the last.
        if (n++ > 0)
            text += "\r\n";
        switch (rng() % 6) {
        // rng() % 5 gives 0 to 4, so these paragraphs are fullLine - 2 to fullLine + 2 bytes: just
        // under, exactly at and just over one display line.
        case 0: text += std::string(size_t(fullLine - 2 + int(rng() % 5)), 'x'); break;
        case 1: text += randomBytes(rng, "abc de fgh ", 3 * size_t(fullLine)); break;
        case 2: text += std::string(rng() % 4, '\t') + randomBytes(rng, "<a href>", 60); break;
        case 3: text += randomBytes(rng, "ab\x01\x7f cd", size_t(fullLine)); break;
        case 4: text += randomBytes(rng, "w\xc3\xa9 \xe2\x82\xac", 2 * size_t(fullLine)); break;
        default: text += randomBytes(rng, "short", 20); break;
        }
        // n reaches 1000 only once, so the single long paragraph follows the thousandth one.
        if (n == 1000)
            text += "\r\n" + randomBytes(rng, "lorem ipsum ", 300 * 1024);
    }
    return text;
}

} // namespace

class TestWrapLayout : public QObject {
    Q_OBJECT
private slots:
    void quickFitNeverUnderestimates_data();
    void quickFitNeverUnderestimates();
    void catchUpWithEditsMatchesAFreshWrap();
};

void TestWrapLayout::quickFitNeverUnderestimates_data()
{
    QTest::addColumn<QByteArray>("alphabet");
    QTest::addColumn<bool>("utf8");
    // With a fixed-pitch font the bound is within a 64th of a pixel a byte.
    QTest::addColumn<bool>("tight");
    QTest::newRow("ascii") << QByteArray("abc <x=\"y\"> ;:W") << false << true;
    QTest::newRow("tabs") << QByteArray("ab\t c\t\t") << false << false;
    QTest::newRow("controls") << QByteArray("a\x01\x1f\x7f b") << false << true;
    QTest::newRow("high bytes, one a character") << QByteArray("a\xe9\xff b") << false << true;
    QTest::newRow("utf-8") << QByteArray("a\xc3\xa9 \xe2\x82\xac") << true << false;
}

void TestWrapLayout::quickFitNeverUnderestimates()
{
    QFETCH(QByteArray, alphabet);
    QFETCH(bool, utf8);
    QFETCH(bool, tight);
    for (const QFont &font : {fixedFont(), QFont(QStringLiteral("Sans Serif"), 11)}) {
        // The fixed-pitch case is told apart by comparing with a freshly built fixedFont().
        const bool fixedPitch = font == fixedFont();
        vq::ByteMetrics m;
        m.setFont(font);
        m.setUtf8(utf8);
        // The same seed for each font, so both fonts measure the same strings.
        std::mt19937 rng(12);
        int fits = 0;
        for (int i = 0; i < 3000; ++i) {
            const std::string s = randomBytes(rng, alphabet.toStdString(), 300);
            const qreal w = m.width(s);
            // The limits run from half the width to just over it; surelyWithin may refuse any of
            // them, but whatever it accepts must hold the whole width, so w - 1/128 must always be
            // refused.
            for (const qreal limit : {w * 0.5, w * 0.95, w - 1, w - 1.0 / 128, w, w + 0.5}) {
                if (m.surelyWithin(s, limit)) {
                    ++fits;
                    QVERIFY2(w <= limit, qPrintable(QString::fromLatin1(s.c_str())));
                }
            }
            // The bound may overshoot by at most a 64th of a pixel per byte, plus two: a 300-byte
            // string must be accepted at w + 302/64, about 4.7 pixels over.
            if (tight && fixedPitch)
                QVERIFY(m.surelyWithin(s, w + qreal(s.size() + 2) / 64));
        }
        // Keeps the check above from passing only because nothing was ever accepted; it is not
        // required for UTF-8.
        if (!utf8)
            QVERIFY(fits > 0);
    }
}

// The catch-up counts display lines in the background while the user edits; when it is done,
// every paragraph's count and the scroll range must be those of wrapping the final text anew.
void TestWrapLayout::catchUpWithEditsMatchesAFreshWrap()
{
    vq::TPlusMemo memo;
    TPlusMemoView view(memo);
    view.resize(500, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The width that text wraps in is the viewport's width without the left and right margins.
    const qreal wrapWidth = view.viewport()->width() - view.leftMargin() - view.rightMargin();
    vq::ByteMetrics metrics;
    metrics.setFont(view.font());
    metrics.setTabBlanks(view.tabWidth());
    // How many 'x' fit on one display line: a 480-pixel wrap width with an 8-pixel 'x' gives 60.
    const int fullLine = int(wrapWidth / metrics.width("x"));

    std::mt19937 rng(5);
    memo.SetText(mixedDocument(rng, fullLine, 3 * 1024 * 1024)); // past what is measured at once
    // The catch-up must still have work left, so that the edits below land while it runs.
    QVERIFY(!view.layoutComplete());
    // Selects [at, at + remove) and replaces it with text; a zero remove is a plain insertion.
    auto edit = [&](Offset at, Offset remove, const std::string &text) {
        memo.SetSelStart(at);
        memo.SetSelLength(remove);
        memo.InsertText(text);
    };
    // Edits before, inside and after the part caught up so far, some across paragraphs.
    const Offset len = memo.CharCount();
    edit(len / 2, 0, std::string(size_t(fullLine) * 3, 'y'));
    // Lets the background catch-up advance between edits.
    QCoreApplication::processEvents();
    edit(len / 3, 200, "");
    edit(10, 0, "\r\n\r\n" + std::string(size_t(fullLine), 'z'));
    QCoreApplication::processEvents();
    edit(memo.CharCount() - 100, 0, "tail words that wrap " + std::string(size_t(fullLine), 'q'));
    edit(memo.buffer().paragraphStart(1000) + 5000, 0, " inside the long paragraph ");
    // Waits up to a minute for the catch-up to count every paragraph.
    QTRY_VERIFY_WITH_TIMEOUT(view.layoutComplete(), 60000);

    vq::TPlusMemo fresh;
    // The copy gets only the final text, with none of the edits behind it.
    fresh.SetText(memo.buffer().text(0, memo.CharCount()));
    metrics.setUtf8(fresh.codec().utf8());
    vq::WrapLayout expected(fresh, metrics);
    expected.setWrapWidth(wrapWidth);
    // idleStep(1000) is called until it returns false, so the expected layout is complete.
    while (expected.idleStep(1000)) {}

    vq::DisplayLayout *layout = memo.layout();
    QCOMPARE(layout->displayLineCount(), expected.displayLineCount());
    // At least one paragraph must have wrapped, or the comparison would not cover wrapping at all.
    QVERIFY(expected.displayLineCount() > memo.ParagraphCount());
    for (vq::Paragraph p = 0; p < memo.ParagraphCount(); ++p) {
        const Offset start = memo.buffer().paragraphStart(p);
        // Each paragraph's first byte must fall on the same display line in both layouts.
        if (layout->displayLineOf(start) != expected.displayLineOf(start))
            QFAIL(qPrintable(QStringLiteral("paragraph %1 starts on another line").arg(p)));
    }
    const int rows = view.viewport()->height() / view.lineHeight();
    // The scroll range ends where the last screenful of whole rows begins: total display lines
    // minus the rows the viewport holds.
    QCOMPARE(std::int64_t(view.verticalScrollBar()->maximum()), expected.displayLineCount() - rows);
}

QTEST_MAIN(TestWrapLayout)
#include "test_wrap_layout.moc"
