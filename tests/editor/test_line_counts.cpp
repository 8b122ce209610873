/*
 * Checks LineCounts, which keeps a line count and a known flag per paragraph, against a plain
 * vector of counts and one of flags. Random set, forget and replace calls change both sides the
 * same way. Every 50 steps the test compares the size, the unknown count, each count and prefix
 * sum, the line lookup at both ends of each paragraph, and the total.
 */
#include "editor/line_counts.h"

#include <QtTest>

#include <numeric>
#include <random>
#include <vector>

using namespace vq;

class TestLineCounts : public QObject {
    Q_OBJECT
private slots:
    // Random measuring, forgetting and paragraph splices, with counts past the one-byte
    // range and across block edges, must agree with a plain vector of counts.
    void agreesWithPlainCounts()
    {
        std::mt19937 rng(11);
        auto rnd = [&](std::int64_t lo, std::int64_t hi) {
            return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
        };
        // One call in ten gives 250 to 70000 lines, more than one byte or 16 bits can hold; the
        // rest give 1 to 4.
        auto lines = [&] { return std::int32_t(rnd(0, 9) == 0 ? rnd(250, 70000) : rnd(1, 4)); };
        // The reference counts a paragraph as 1 line until it is set, whether flagged known or
        // not. reset starts all 300 that way, and forget and every inserted paragraph return to
        // it.
        std::vector<std::int32_t> ref(300, 1);
        std::vector<bool> refKnown(300, false);
        LineCounts c;
        c.reset(300, false);
        for (int step = 0; step < 2000; ++step) {
            const auto n = std::int64_t(ref.size());
            // The size never drops to 0, so rnd(0, n - 1) and ref.back() stay valid. With 100 or
            // fewer paragraphs a splice adds at least one; above 100 a small splice removes at
            // most 5 and a large one adds at least 65.
            const std::int64_t p = rnd(0, n - 1);
            switch (rnd(0, 2)) {
            case 0:
                ref[size_t(p)] = lines();
                refKnown[size_t(p)] = true;
                c.set(p, ref[size_t(p)]);
                break;
            case 1:
                ref[size_t(p)] = 1;
                refKnown[size_t(p)] = false;
                c.forget(p);
                break;
            default: {
                // Mostly a few paragraphs (Enter, Delete), sometimes a long paste or cut.
                const bool large = rnd(0, 30) == 0;
                // removed stops at n - p, so the erase stays inside the vector.
                const std::int64_t removed = rnd(0, std::min<std::int64_t>(large ? 130 : 5, n - p));
                const std::int64_t added = large ? rnd(65, 130) : rnd(n > 100 ? 0 : 1, 5);
                const bool known = rnd(0, 1) == 0;
                ref.erase(ref.begin() + p, ref.begin() + p + removed);
                refKnown.erase(refKnown.begin() + p, refKnown.begin() + p + removed);
                ref.insert(ref.begin() + p, size_t(added), 1);
                refKnown.insert(refKnown.begin() + p, size_t(added), known);
                c.replace(p, removed, added, known);
            }
            }
            if (step % 50 != 0)
                continue;
            QCOMPARE(c.size(), std::int64_t(ref.size()));
            QCOMPARE(c.unknownCount(),
                     std::int64_t(std::count(refKnown.begin(), refKnown.end(), false)));
            std::int64_t sum = 0;
            for (std::int64_t q = 0; q < std::int64_t(ref.size()); ++q) {
                QCOMPARE(c.known(q), bool(refKnown[size_t(q)]));
                QCOMPARE(c.count(q), ref[size_t(q)]);
                QCOMPARE(c.prefix(q), sum);
                std::int64_t inPara = -1;
                QCOMPARE(c.find(sum, inPara), q);
                QCOMPARE(inPara, 0);
                QCOMPARE(c.find(sum + ref[size_t(q)] - 1, inPara), q);
                QCOMPARE(inPara, std::int64_t(ref[size_t(q)] - 1));
                sum += ref[size_t(q)];
            }
            QCOMPARE(c.total(), sum);
            std::int64_t inPara = -1;
            // A line past the total is clamped to the last paragraph's last line.
            QCOMPARE(c.find(sum + 10, inPara), std::int64_t(ref.size()) - 1); // clamped
            QCOMPARE(inPara, std::int64_t(ref.back() - 1));
        }
    }
};

QTEST_APPLESS_MAIN(TestLineCounts)
#include "test_line_counts.moc"
