// The page arithmetic of printing: rounding, margins and where every line lands.
#include "print/print_layout.h"

#include <QTest>

using namespace vq::print;

// Registers the vector type with Qt's meta-type system so it can be a column in the data tables
// and be read back with QFETCH.
Q_DECLARE_METATYPE(std::vector<LinePlace>)

namespace {
// Builds an expected placement list from (page, y) pairs, so each data row states its layout as
// plain numbers such as {{0, 0}, {1, 0}}.
std::vector<LinePlace> places(std::initializer_list<std::pair<int, int>> list)
{
    std::vector<LinePlace> out;
    for (auto [page, y] : list)
        out.push_back({page, y});
    return out;
}
} // namespace

class TestPrintLayout : public QObject {
    Q_OBJECT
private slots:
    // The exact halves carry the rule: 2.5 and 22.5 fall to the even value below, 3.5 and 19.5
    // rise to the even value above, and 7.49 and 7.51 round to the nearest value as usual.
    void roundingHalvesGoToTheEvenNeighbour_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("rounded");
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("19.5") << 19.5 << 20;
        QTest::newRow("22.5") << 22.5 << 22;
        QTest::newRow("below half") << 7.49 << 7;
        QTest::newRow("above half") << 7.51 << 8;
        QTest::newRow("1.25 in at 600 dpi") << 750.0 << 750;
        QTest::newRow("1.25 in at 90 dpi") << 112.5 << 112;
        QTest::newRow("0.5 in at 75 dpi") << 37.5 << 38;
    }
    void roundingHalvesGoToTheEvenNeighbour()
    {
        QFETCH(double, x);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfEven(x), rounded);
    }

    void colouredPageMargins_data()
    {
        QTest::addColumn<int>("horz");
        QTest::addColumn<int>("vert");
        QTest::addColumn<int>("dpiX");
        QTest::addColumn<int>("dpiY");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<QList<int>>("expected"); // width, left, header, first, bottom, step
        // The expected figures fit these margins: left and first line at 1.25 in, header at 0.5
        // in, width of the page less 2 in, bottom limit 0.5 in above the edge and a step of 1.5
        // line heights. At 1200 dpi that gives 1500, 600, 9917 - 2400 = 7517, 14033 - 600 = 13433
        // and 250.5 rounded to 250.
        QTest::newRow("A4 at 1200 dpi") << 9917 << 14033 << 1200 << 1200 << 167
                                        << QList<int>{7517, 1500, 600, 1500, 13433, 250};
        // At 90 and 75 dpi the margins land on halves: 112.5 gives 112, 37.5 gives 38, and 13 ×
        // 1.5 = 19.5 gives a step of 20.
        QTest::newRow("odd dpi rounds halves to even")
            << 765 << 1050 << 90 << 75 << 13 << QList<int>{585, 112, 38, 94, 1012, 20};
        // 15 × 1.5 = 22.5 rounds down to the even 22, which rounding halves upward would not give.
        QTest::newRow("line height 15 steps 22")
            << 800 << 1000 << 100 << 100 << 15 << QList<int>{600, 125, 50, 125, 950, 22};
    }
    void colouredPageMargins()
    {
        QFETCH(int, horz);
        QFETCH(int, vert);
        QFETCH(int, dpiX);
        QFETCH(int, dpiY);
        QFETCH(int, lineHeight);
        QFETCH(QList<int>, expected);
        const ColouredPage p = colouredPage({horz, vert, dpiX, dpiY}, lineHeight);
        QCOMPARE(
            (QList<int>{p.textWidth, p.left, p.headerY, p.firstLineY, p.bottomLimit, p.lineStep}),
            expected);
    }

    // A page of 100 dpi, 1000 high: first line at 125, bottom limit 950, step 20 (height 13).
    // Lines at 125, 145, ... 945: 42 lines; after the 42nd y is 965 > 950, so line 43 opens
    // page 2. A line at exactly the limit still gets printed on the page.
    void colouredLinesFillPagesAndBreakPastTheBottomMargin_data()
    {
        QTest::addColumn<int>("vert");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("lastPage");
        QTest::addColumn<int>("lastY");
        QTest::newRow("one line") << 1000 << 1 << 1 << 0 << 125;
        QTest::newRow("a full page") << 1000 << 42 << 1 << 0 << 945;
        QTest::newRow("one line more") << 1000 << 43 << 2 << 1 << 125;
        // 89 lines leave 5 for page 3, at 125, 145, 165, 185 and 205.
        QTest::newRow("three pages") << 1000 << 42 * 2 + 5 << 3 << 2 << 205;
        // At a height of 995 the bottom limit is 945, so the 42nd line sits exactly on it and
        // still stays on page 1.
        QTest::newRow("step lands on the limit") << 995 << 42 << 1 << 0 << 945;
        QTest::newRow("limit, next stays") << 995 << 43 << 2 << 1 << 125;
    }
    void colouredLinesFillPagesAndBreakPastTheBottomMargin()
    {
        QFETCH(int, vert);
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(int, lastPage);
        QFETCH(int, lastY);
        const ColouredPage page = colouredPage({800, vert, 100, 100}, 13);
        const auto placed = placeColouredLines(page, count);
        QCOMPARE(int(placed.size()), count);
        QCOMPARE(pageCount(placed), pages);
        QCOMPARE(placed.back(), (LinePlace{lastPage, lastY}));
        // Each line after the first either follows its predecessor by one step of 20 on the same
        // page or opens a new page at 125.
        for (std::size_t i = 1; i < placed.size(); ++i)
            QVERIFY(placed[i].page == placed[i - 1].page ? placed[i].y == placed[i - 1].y + 20
                                                         : placed[i].y == 125);
    }

    void colouredLinesNeverLoopOnDegeneratePages()
    {
        // A line taller than the page still moves on: one line a page.
        const ColouredPage page = colouredPage({800, 300, 100, 100}, 400);
        // At a height of 300 the bottom limit is 250 and the step is 600, so each next line would
        // land past the limit and opens a page of its own.
        QCOMPARE(placeColouredLines(page, 3), places({{0, 125}, {1, 125}, {2, 125}}));
        QCOMPARE(pageCount(placeColouredLines(page, 0)), 0);
    }

    void plainLinesStartANewPageWhenTheNextDoesNotFit_data()
    {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::vector<LinePlace>>("expected");
        // Plain lines start at y 0 with no margins and move on when their bottom would pass the
        // page height: with 30 and 10 the third line ends exactly at 30 and stays.
        QTest::newRow("exact fit") << 30 << 10 << 3 << places({{0, 0}, {0, 10}, {0, 20}});
        QTest::newRow("one more") << 30 << 10 << 4 << places({{0, 0}, {0, 10}, {0, 20}, {1, 0}});
        // At a height of 25 the third line would end at 30, so it opens page 1 although part of it
        // would fit.
        QTest::newRow("partial line moves on")
            << 25 << 10 << 3 << places({{0, 0}, {0, 10}, {1, 0}});
        QTest::newRow("taller than a page") << 5 << 10 << 2 << places({{0, 0}, {1, 0}});
    }
    void plainLinesStartANewPageWhenTheNextDoesNotFit()
    {
        QFETCH(int, pageHeight);
        QFETCH(int, lineHeight);
        QFETCH(int, count);
        QFETCH(std::vector<LinePlace>, expected);
        QCOMPARE(placePlainLines(pageHeight, lineHeight, count), expected);
    }
};

QTEST_APPLESS_MAIN(TestPrintLayout)
#include "test_print_layout.moc"
