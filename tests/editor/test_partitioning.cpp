// The paragraph index on its own, driven the way the text buffer drives it, against a plain
// vector of starts. Rows are scripts: "ins P N K" inserts N bytes at offset P holding K new
// paragraph starts, "del P N" erases N bytes at P, "look R" looks every offset up R times
// (enough misses rebuild the offset table).
#include "editor/partitioning.h"

#include <QtTest>

#include <vector>

using namespace vq;

namespace {

// Pairs the index under test with the reference: sorted paragraph starts, the first always 0, and
// the text length.
template <typename T>
struct Model {
    Partitioning<T> ix;
    std::vector<Offset> starts{0};
    Offset length = 0;

    // Starts go at every, 2*every and so on up to len inclusive, so len 560 with every 100 gives
    // 0, 100, ..., 500. every = 0 leaves only start 0, since the loop guard keeps the loop from
    // running forever.
    explicit Model(Offset len, Offset every)
    {
        length = len;
        std::vector<T> initial{0};
        for (Offset s = every; every > 0 && s <= len; s += every) {
            starts.push_back(s);
            initial.push_back(T(s));
        }
        ix.reset(initial);
    }

    // Index of the last start at or before pos. With starts 0, 100 and 200, pos 100 makes
    // upper_bound point at 200 (index 2), so the result is paragraph 1.
    std::int64_t expectedOf(Offset pos) const
    {
        return std::int64_t(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) -
               1;
    }

    // Mirrors the buffer's order. The paragraph of pos is looked up before anything changes, then
    // the index is invalidated from pos, later starts shift by n and the new starts go in after p.
    void insert(Offset pos, Offset n, int k)
    {
        const std::int64_t p = ix.partitionOf(pos);
        std::vector<Offset> added;
        // New starts fall inside the inserted bytes, spread evenly and ascending: pos 560, n 16, k
        // 1 gives 560 + 8 + 1 = 569.
        for (int i = 1; i <= k; ++i)
            added.push_back(pos + n * i / (k + 1) + 1);
        ix.invalidateFrom(pos);
        ix.shiftAfter(p, n);
        ix.insertStarts(p + 1, added);
        // A start equal to pos stays put, so text inserted at a paragraph start joins that
        // paragraph.
        for (Offset &s : starts)
            if (s > pos)
                s += n;
        starts.insert(starts.begin() + p + 1, added.begin(), added.end());
        length += n;
    }

    // Starts in (pos, pos + n] vanish and later ones move back by n. With starts every 20, "del 38
    // 2" gives first 1 and last 2, so the start at 40 goes and 60 becomes 58.
    void erase(Offset pos, Offset n)
    {
        const std::int64_t first = ix.partitionOf(pos);
        const std::int64_t last = ix.partitionOf(pos + n);
        ix.invalidateFrom(pos);
        ix.eraseStarts(first + 1, last - first);
        ix.shiftAfter(first, -n);
        std::vector<Offset> kept;
        for (Offset s : starts)
            if (s <= pos || s > pos + n)
                kept.push_back(s > pos + n ? s - n : s);
        starts = kept;
        length -= n;
    }

    // Compares the count, every start, and the paragraph of every offset from 0 to length
    // inclusive.
    void check() const
    {
        QCOMPARE(ix.count(), std::int64_t(starts.size()));
        for (size_t p = 0; p < starts.size(); ++p)
            QCOMPARE(ix.start(std::int64_t(p)), starts[p]);
        for (Offset pos = 0; pos <= length; ++pos)
            QCOMPARE(ix.partitionOf(pos), expectedOf(pos));
    }
};

template <typename T>
void run(Offset length, Offset every, const QStringList &script)
{
    Model<T> m(length, every);
    for (const QString &step : script) {
        // Any word other than "ins" or "del" is treated as "look".
        const QStringList w = step.split(' ');
        if (w[0] == "ins")
            m.insert(w[1].toLongLong(), w[2].toLongLong(), w[3].toInt());
        else if (w[0] == "del")
            m.erase(w[1].toLongLong(), w[2].toLongLong());
        else
            for (int r = w[1].toInt(); r > 0; --r)
                for (Offset pos = m.length; pos >= 0; pos -= 7)
                    QCOMPARE(m.ix.partitionOf(pos), m.expectedOf(pos));
        m.check();
        // A failed QCOMPARE only returns from the helper that ran it, so run stops here rather
        // than piling further failures on one broken step.
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

class TestPartitioning : public QObject {
    Q_OBJECT
private slots:
    void editsAndLookupsMatchAPlainVector_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("every"); // a start every so many bytes at first
        QTest::addColumn<QStringList>("script");
        QTest::newRow("a new paragraph at the end past the table's last bucket")
            << qint64(560) << qint64(100)
            << QStringList{"ins 560 16 1", "look 12", "ins 576 40 2", "look 8"};
        QTest::newRow("edits near each other keep one pending step")
            << qint64(3000) << qint64(40)
            << QStringList{"ins 1000 5 0", "ins 1005 5 1", "del 1002 6", "look 2"};
        QTest::newRow("an edit before the pending step")
            << qint64(3000) << qint64(40)
            << QStringList{"ins 2000 5 1", "ins 100 3 0", "look 2", "ins 2500 9 2"};
        QTest::newRow("far jumps back and forth")
            << qint64(20000) << qint64(30)
            << QStringList{"ins 19000 4 1", "ins 10 4 1", "ins 15000 2 0", "del 5 400", "look 1"};
        QTest::newRow("erase that joins paragraphs at a start")
            << qint64(400) << qint64(20) << QStringList{"del 38 2", "del 0 60", "look 2"};
        QTest::newRow("erase to the end, then grow again")
            << qint64(2000) << qint64(25)
            << QStringList{"look 2", "del 100 1900", "look 2", "ins 100 3000 60", "look 2"};
        // every = 0 makes the whole text one paragraph, and inserting with no new starts keeps it
        // so.
        QTest::newRow("no breaks at all")
            << qint64(1500) << qint64(0) << QStringList{"look 2", "ins 700 10 0", "look 2"};
    }
    void editsAndLookupsMatchAPlainVector()
    {
        QFETCH(qint64, length);
        QFETCH(qint64, every);
        QFETCH(QStringList, script);
        // The same script runs with starts stored as 32-bit and as 64-bit values.
        run<std::int32_t>(length, every, script);
        run<std::int64_t>(length, every, script);
    }
};

QTEST_GUILESS_MAIN(TestPartitioning)
#include "test_partitioning.moc"
