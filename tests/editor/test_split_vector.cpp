// The gap vector against a plain vector: edit scripts given as text, so each row reads as
// what it does ("i3:ab" inserts "ab" at 3, "e1:2" erases 2 elements at 1, "r2:3" asks for a
// contiguous range).
#include "editor/split_vector.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace vq;

// Qt Test runs each private slot as a test case, and a slot with a matching _data slot runs once
// per row added there, reading that row's columns with QFETCH.
class TestSplitVector : public QObject {
    Q_OBJECT
private slots:
    void editsMatchAPlainVector_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("script");
        // Traced on the plain string: "" becomes "abc", then "abcd" by appending at 3, then
        // "zabcd" by inserting at 0.
        QTest::newRow("insert into empty") << "" << QStringList{"i0:abc", "i3:d", "i0:z"};
        QTest::newRow("gap moves left and right")
            << "0123456789" << QStringList{"i5:ab", "i1:x", "i11:y", "e0:2"};
        // The insert makes "0123__456789", and erasing 6 at 2 removes "23__45", leaving "016789".
        QTest::newRow("erase across the gap") << "0123456789" << QStringList{"i4:__", "e2:6"};
        QTest::newRow("erase everything") << "abc" << QStringList{"e0:3", "i0:new"};
        QTest::newRow("range across the gap, near its start")
            << "0123456789" << QStringList{"i8:ab", "r7:3", "i1:q"};
        QTest::newRow("range across the gap, near its end")
            << "0123456789" << QStringList{"i2:ab", "r1:9", "e0:1"};
        // Inserts of 3000 and 5000 elements into a one-element vector, then a 30-element range
        // read from the grown storage.
        QTest::newRow("growth past capacity")
            << "x"
            << QStringList{"i1:" + QString(3000, 'g'), "i0:" + QString(5000, 'h'), "r2990:30"};
    }
    void editsMatchAPlainVector()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, script);
        std::string ref = start.toStdString();
        SplitVector<char, std::string> v;
        v.assign(ref);
        for (const QString &step : script) {
            // A step is a letter, a number up to the colon, then an argument: for "e1:2" the colon
            // is at 2, so at is 1 and arg is "2".
            const qsizetype colon = step.indexOf(':');
            const std::int64_t at = step.mid(1, colon - 1).toLongLong();
            const std::string arg = step.mid(colon + 1).toStdString();
            switch (step.at(0).toLatin1()) {
            case 'i':
                v.insert(at, arg.data(), std::int64_t(arg.size()));
                ref.insert(size_t(at), arg);
                break;
            case 'e':
                v.erase(at, std::stoll(arg));
                ref.erase(size_t(at), size_t(std::stoll(arg)));
                break;
            case 'r': {
                const std::int64_t len = std::stoll(arg);
                // range must hand back len elements in one block, so they are copied straight into
                // a string and compared with the same slice of the reference.
                QCOMPARE(std::string(v.range(at, len), size_t(len)),
                         ref.substr(size_t(at), size_t(len)));
                break;
            }
            }
            // After every step, whatever its kind, the size and each element read through at must
            // equal the reference.
            QCOMPARE(v.size(), std::int64_t(ref.size()));
            std::string all;
            for (std::int64_t i = 0; i < v.size(); ++i)
                all += v.at(i);
            QCOMPARE(all, ref);
        }
    }

    // Sorted values split by the gap: the search must look on both sides of it.
    void upperBoundAcrossTheGap_data()
    {
        QTest::addColumn<int>("gapAt");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<int>("expected");
        // values 0, 10, 20, ..., 90
        QTest::newRow("before the gap") << 5 << 25 << 0 << 10 << 3;
        QTest::newRow("after the gap") << 5 << 75 << 0 << 10 << 8;
        // upperBound returns the index of the first value in [lo, hi) greater than value; 40 sits
        // at index 4, so the answer is 5.
        QTest::newRow("equal to the last before the gap") << 5 << 40 << 0 << 10 << 5;
        QTest::newRow("gap at the start") << 0 << 35 << 0 << 10 << 4;
        QTest::newRow("gap at the end") << 10 << 35 << 0 << 10 << 4;
        QTest::newRow("past everything") << 3 << 1000 << 0 << 10 << 10;
        // No value in [2, 7) exceeds 95, so the result is hi.
        QTest::newRow("within a sub-range") << 5 << 95 << 2 << 7 << 7;
        // Every value in [2, 7) exceeds 5, so the result is lo.
        QTest::newRow("below a sub-range") << 5 << 5 << 2 << 7 << 2;
    }
    void upperBoundAcrossTheGap()
    {
        QFETCH(int, gapAt);
        QFETCH(int, value);
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(int, expected);
        SplitVector<int> v;
        std::vector<int> values;
        for (int i = 0; i < 10; ++i)
            values.push_back(i * 10);
        v.assign(values);
        // An insert and erase at gapAt leaves the gap there with the same values.
        const int extra = -1;
        // The -1 is erased again at once, so it never takes part in the search.
        v.insert(gapAt, &extra, 1);
        v.erase(gapAt, 1);
        QCOMPARE(v.upperBound(lo, hi, value), std::int64_t(expected));
    }
};

QTEST_GUILESS_MAIN(TestSplitVector)
#include "test_split_vector.moc"
