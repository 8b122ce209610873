#include "editor/text_buffer.h"

#include <QtTest>

#include <random>
#include <vector>

using namespace vq;

namespace {

std::vector<Offset> referenceStarts(const std::string &s)
{
    std::vector<Offset> starts{0};
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '\r' && s[i + 1] == '\n')
            starts.push_back(Offset(i + 2));
    return starts;
}

std::int64_t referenceParagraphOf(const std::vector<Offset> &starts, Offset pos)
{
    return std::int64_t(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
}

// Compares every observable of the buffer with the plain string it should hold.
void checkAgainst(const TextBuffer &b, const std::string &ref)
{
    QCOMPARE(b.length(), Offset(ref.size()));
    QCOMPARE(b.text(0, b.length()), ref);
    const std::vector<Offset> starts = referenceStarts(ref);
    QCOMPARE(b.paragraphCount(), std::int64_t(starts.size()));
    QCOMPARE(b.paragraphOf(-1), std::int64_t(0)); // before the text: the first paragraph
    for (std::size_t p = 0; p < starts.size(); ++p) {
        QCOMPARE(b.paragraphStart(std::int64_t(p)), starts[p]);
        const Offset end = p + 1 < starts.size() ? starts[p + 1] - 2 : Offset(ref.size());
        QCOMPARE(b.paragraphEnd(std::int64_t(p)), end);
    }
    for (Offset pos = 0; pos <= Offset(ref.size()); ++pos)
        QCOMPARE(b.paragraphOf(pos), referenceParagraphOf(starts, pos));
}

// An offset that does not stand between CR and LF.
Offset validOffset(const std::string &s, Offset pos)
{
    if (pos > 0 && pos < Offset(s.size()) && s[pos - 1] == '\r')
        --pos;
    return pos;
}

} // namespace

class TestTextBuffer : public QObject {
    Q_OBJECT
private slots:
    void normaliseBreaks_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("no break") << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
        QTest::newRow("LF") << QByteArray("a\nb") << QByteArray("a\r\nb");
        QTest::newRow("CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << QByteArray("a\r\nb");
        QTest::newRow("CR CR") << QByteArray("a\r\rb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("LF LF") << QByteArray("a\n\nb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("CR LF CR") << QByteArray("\r\n\r") << QByteArray("\r\n\r\n");
        QTest::newRow("LF CR LF") << QByteArray("\n\r\n") << QByteArray("\r\n\r\n");
        QTest::newRow("CR LF LF CR") << QByteArray("\r\n\n\r") << QByteArray("\r\n\r\n");
        QTest::newRow("trailing CR") << QByteArray("x\r") << QByteArray("x\r\n");
        QTest::newRow("other bytes kept")
            << QByteArray("a\0b\x05\xff\xc3(\x80", 8) << QByteArray("a\0b\x05\xff\xc3(\x80", 8);
    }
    void normaliseBreaks()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const std::string out = vq::normaliseBreaks(input.toStdString());
        QCOMPARE(QByteArray::fromStdString(out), expected);
    }

    // Random mixes of breaks against the rule applied one byte at a time.
    void normaliseBreaksRandom()
    {
        std::mt19937 rng(5);
        const char alphabet[] = {'\r', '\n', 'a', '\0'};
        for (int round = 0; round < 2000; ++round) {
            std::string in;
            for (int i = std::uniform_int_distribution<int>(0, 12)(rng); i > 0; --i)
                in += alphabet[std::uniform_int_distribution<int>(0, 3)(rng)];
            std::string expected;
            for (std::size_t i = 0; i < in.size(); ++i) {
                if (in[i] != '\r' && in[i] != '\n') {
                    expected += in[i];
                    continue;
                }
                const char other = in[i] == '\r' ? '\n' : '\r';
                if (i + 1 < in.size() && in[i + 1] == other)
                    ++i;
                expected += "\r\n";
            }
            QCOMPARE(vq::normaliseBreaks(in), expected);
            QCOMPARE(vq::normaliseBreaks(std::string(in)), expected); // the in-place path
        }
    }

    void assignIndexesParagraphs_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one paragraph") << QByteArray("hello");
        QTest::newRow("final break") << QByteArray("a\r\nb\r\n");
        QTest::newRow("only breaks") << QByteArray("\r\n\r\n\r\n");
        QTest::newRow("NUL inside") << QByteArray("a\0\r\n\0b", 6);
    }
    void assignIndexesParagraphs()
    {
        QFETCH(QByteArray, text);
        TextBuffer b;
        b.assign(text.toStdString());
        checkAgainst(b, text.toStdString());
    }

    // Random edits, mostly near the previous one (the case the lazy step is built for) and
    // sometimes far away, must keep text, starts and lookups equal to a plain string.
    void randomEditsMatchReference_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<qint64>("narrowLimit"); // low: the index changes its width mid-way
        QTest::addColumn<int>("farJumps");       // percent of edits anywhere in the text
        QTest::addColumn<int>("pageLines");      // start with lines of 50 bytes, caret at the end
        for (unsigned seed : {1u, 7u, 42u, 2024u})
            QTest::newRow(qPrintable(QString("seed %1").arg(seed)))
                << seed << std::numeric_limits<qint64>::max() << 30 << 0;
        QTest::newRow("seed 5, wider index") << 5u << qint64(200) << 30 << 0;
        // Typing on at the end of a page: the offset table must grow past its old end.
        for (unsigned seed : {3u, 11u})
            QTest::newRow(qPrintable(QString("typing at the end, seed %1").arg(seed)))
                << seed << std::numeric_limits<qint64>::max() << 0 << 10;
    }
    void randomEditsMatchReference()
    {
        QFETCH(unsigned, seed);
        QFETCH(qint64, narrowLimit);
        QFETCH(int, farJumps);
        QFETCH(int, pageLines);
        std::mt19937 rng(seed);
        auto rnd = [&](Offset lo, Offset hi) {
            return std::uniform_int_distribution<Offset>(lo, hi)(rng);
        };
        const char alphabet[] = {'a', 'b', '\r', '\n', ' '};
        std::string ref = "start\r\nof\r\ntext";
        if (pageLines > 0) {
            ref.clear();
            for (int i = 0; i < pageLines; ++i)
                ref += std::string(48, char('a' + i)) + "\r\n";
            ref += std::string(60, 'z'); // the last line crosses the table's first bucket
        }
        TextBuffer b(narrowLimit);
        b.assign(ref);
        Offset last = pageLines > 0 ? Offset(ref.size()) : 0;
        for (int step = 0; step < 600; ++step) {
            const Offset n = Offset(ref.size());
            Offset pos =
                rnd(0, 99) >= farJumps ? std::clamp<Offset>(last + rnd(-3, 3), 0, n) : rnd(0, n);
            pos = validOffset(ref, pos);
            if (rnd(0, 2) > 0 || n == 0) {
                std::string raw;
                for (Offset i = rnd(1, 6); i > 0; --i)
                    raw += alphabet[rnd(0, 4)];
                const std::string ins = vq::normaliseBreaks(raw);
                b.insert(pos, ins);
                ref.insert(size_t(pos), ins);
                last = pos + Offset(ins.size());
            } else {
                const Offset end = validOffset(ref, std::min(n, pos + rnd(0, 8)));
                if (end <= pos)
                    continue;
                b.erase(pos, end - pos);
                ref.erase(size_t(pos), size_t(end - pos));
                last = pos;
            }
            if (step % 25 == 0 || step > 590) {
                checkAgainst(b, ref);
            } else {
                // Cheap checks on every step: lookups around the edit, and enough lookups
                // at the end of the text that the offset table is rebuilt between edits,
                // also after the text grew past its last bucket.
                const std::vector<Offset> starts = referenceStarts(ref);
                for (Offset q = std::max<Offset>(0, last - 4);
                     q <= std::min<Offset>(Offset(ref.size()), last + 4); ++q)
                    QCOMPARE(b.paragraphOf(q), referenceParagraphOf(starts, q));
                for (int i = 0; i < 40; ++i) {
                    const Offset q = i % 2 ? Offset(ref.size()) : rnd(0, Offset(ref.size()));
                    QCOMPARE(b.paragraphOf(q), referenceParagraphOf(starts, q));
                }
            }
        }
    }

    // Typing a new line at the end of a small page after many lookups there: the offset
    // table grew past its old end and must not map the new text to the first paragraph.
    void lookupsAfterGrowingPastTheTable()
    {
        std::string ref;
        for (int i = 0; i < 10; ++i)
            ref += std::string(48, char('a' + i)) + "\r\n";
        ref += std::string(60, 'z');
        TextBuffer b;
        b.assign(ref);
        b.insert(Offset(ref.size()), "\r\none more line");
        ref += "\r\none more line";
        for (int i = 0; i < 200; ++i)
            QCOMPARE(b.paragraphOf(Offset(ref.size())), std::int64_t(11));
        checkAgainst(b, ref);
    }

    void viewIsContiguousAcrossTheGap()
    {
        TextBuffer b;
        b.assign("0123456789");
        b.insert(5, "ab"); // leaves the gap in the middle
        QCOMPARE(std::string(b.view(3, 6)), std::string("34ab56"));
        QCOMPARE(std::string(b.view(0, b.length())), std::string("01234ab56789"));
        b.erase(0, 2);
        QCOMPARE(std::string(b.view(0, b.length())), std::string("234ab56789"));
        QCOMPARE(b.at(3), 'a');
    }

    // Many paragraphs inserted and erased far from each other, with the step partition
    // pending across the jumps.
    void farJumpsKeepStarts()
    {
        std::string ref;
        for (int i = 0; i < 2000; ++i)
            ref += "line " + std::to_string(i) + "\r\n";
        TextBuffer b;
        b.assign(ref);
        const Offset points[] = {Offset(ref.size()), 0, Offset(ref.size() / 2), 7,
                                 Offset(ref.size() - 3)};
        for (Offset at : points) {
            at = validOffset(ref, std::min<Offset>(at, Offset(ref.size())));
            b.insert(at, "x\r\ny");
            ref.insert(size_t(at), "x\r\ny");
        }
        const Offset end = validOffset(ref, 20010);
        b.erase(10, end - 10);
        ref.erase(10, size_t(end - 10));
        checkAgainst(b, ref);
    }
};

QTEST_GUILESS_MAIN(TestTextBuffer)
#include "test_text_buffer.moc"
