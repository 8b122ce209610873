// Colour reduction: never more than 256 colours, exact where the picture already fits, and
// the two fixed grids exactly as named.
#include "tools/images/colour_reduction.h"
#include "tools/images/gif_animation.h"

#include <QTest>

#include <set>

using namespace vq;

// Lets the enum be used in QTest data columns.
Q_DECLARE_METATYPE(ColourReduction)

namespace {

// Fills row by row, so pixel i is at y*width+x, which is how the tests index pixels.
RgbaPicture pictureOf(int width, int height, auto colourAt)
{
    RgbaPicture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels.push_back(colourAt(x, y));
    return p;
}

// A palette entry as opaque ARGB, so it can be compared directly with a source pixel.
std::uint32_t argb(GifColor c) { return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b; }

// Every colour of a 128x128 picture differs: 16384 colours.
RgbaPicture manyColours()
{
    // Red and green step by 2 per column and per row, and blue is (x+y) mod 256. Red and green
    // alone already make all 128*128 pixels distinct.
    return pictureOf(128, 128, [](int x, int y) {
        return 0xFF000000u | std::uint32_t(x * 2) << 16 | std::uint32_t(y * 2) << 8 |
               std::uint32_t((x + y) & 0xFF);
    });
}

// Sums the per-channel absolute difference between each source pixel and its palette colour,
// ignoring alpha; each pixel contributes at most 765.
int sumOfErrors(const RgbaPicture &p, const IndexedPicture &r)
{
    int sum = 0;
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        const GifColor c = r.palette[r.pixels[i]];
        const std::uint32_t px = p.pixels[i];
        sum += std::abs(int((px >> 16) & 0xFF) - c.r) + std::abs(int((px >> 8) & 0xFF) - c.g) +
               std::abs(int(px & 0xFF) - c.b);
    }
    return sum;
}

} // namespace

class TestColourReduction : public QObject {
    Q_OBJECT

    static void addMethods()
    {
        // Shared rows for the tests that need only the method.
        QTest::addColumn<ColourReduction>("method");
        QTest::newRow("frequency of use") << ColourReduction::FrequencyOfUse;
        QTest::newRow("quantizing") << ColourReduction::Quantizing;
        QTest::newRow("truncate 7x8x4") << ColourReduction::Truncate784;
        QTest::newRow("truncate 6x6x6") << ColourReduction::Truncate666;
        QTest::newRow("tripel") << ColourReduction::Tripel;
    }

private slots:
    void neverMoreThan256Colours_data()
    {
        // How far a pixel's colour may move on average (sum over the channels); the most used
        // colours of a picture whose colours are all used once say little about the rest.
        QTest::addColumn<ColourReduction>("method");
        QTest::addColumn<int>("meanError");
        // 765 is the largest possible error per pixel, so this row is held only to that bound.
        QTest::newRow("frequency of use") << ColourReduction::FrequencyOfUse << 765;
        QTest::newRow("quantizing") << ColourReduction::Quantizing << 30;
        QTest::newRow("truncate 7x8x4") << ColourReduction::Truncate784 << 50;
        QTest::newRow("truncate 6x6x6") << ColourReduction::Truncate666 << 50;
        QTest::newRow("tripel") << ColourReduction::Tripel << 60;
    }
    void neverMoreThan256Colours()
    {
        QFETCH(ColourReduction, method);
        QFETCH(int, meanError);
        const RgbaPicture p = manyColours();
        const IndexedPicture r = reduceColours(p, method);
        // Indices are bytes, so a palette above 256 could not be fully addressed, and every index
        // must fall inside the palette.
        QVERIFY(r.palette.size() <= 256);
        QCOMPARE(r.pixels.size(), p.pixels.size());
        for (const std::uint8_t i : r.pixels)
            QVERIFY(i < r.palette.size());
        // The mean is an integer, rounded down; on failure the message shows it.
        QVERIFY2(sumOfErrors(p, r) / int(p.pixels.size()) <= meanError,
                 qPrintable(QString::number(sumOfErrors(p, r) / int(p.pixels.size()))));
    }

    void adaptiveMethodsKeepAPictureThatFits_data()
    {
        QTest::addColumn<ColourReduction>("method");
        QTest::newRow("frequency of use") << ColourReduction::FrequencyOfUse;
        QTest::newRow("quantizing") << ColourReduction::Quantizing;
        QTest::newRow("tripel") << ColourReduction::Tripel;
    }
    void adaptiveMethodsKeepAPictureThatFits()
    {
        QFETCH(ColourReduction, method);
        // 256 colours, none on a grid, and transparency beside 255 of them.
        const RgbaPicture full = pictureOf(16, 16, [](int x, int y) {
            // Red runs 1 to 196 in steps of 13, green 3 to 108 in steps of 7, and blue is 77
            // throughout: 256 distinct colours.
            return 0xFF000000u | std::uint32_t(x * 13 + 1) << 16 | std::uint32_t(y * 7 + 3) << 8 |
                   77u;
        });
        const RgbaPicture holes = pictureOf(16, 16, [](int x, int y) {
            return x == 0 && y == 0 ? 0x00123456u
                                    : 0xFF000000u | std::uint32_t(x * 13 + 1) << 16 |
                                          std::uint32_t(y * 7 + 3) << 8 | 77u;
        });
        for (const RgbaPicture &p : {full, holes}) {
            const IndexedPicture r = reduceColours(p, method);
            for (std::size_t i = 0; i < p.pixels.size(); ++i) {
                // Pixels with alpha 0 must map to the transparent index, and opaque pixels must
                // get back their exact colour.
                if ((p.pixels[i] >> 24) == 0)
                    QCOMPARE(int(r.pixels[i]), r.transparentIndex);
                else
                    QCOMPARE(argb(r.palette[r.pixels[i]]), p.pixels[i]);
            }
        }
    }

    void gridsAreExact_data()
    {
        QTest::addColumn<ColourReduction>("method");
        QTest::addColumn<int>("reds");
        QTest::addColumn<int>("greens");
        QTest::addColumn<int>("blues");
        QTest::newRow("7x8x4") << ColourReduction::Truncate784 << 7 << 8 << 4;
        QTest::newRow("6x6x6") << ColourReduction::Truncate666 << 6 << 6 << 6;
    }
    void gridsAreExact()
    {
        QFETCH(ColourReduction, method);
        QFETCH(int, reds);
        QFETCH(int, greens);
        QFETCH(int, blues);
        const RgbaPicture p = manyColours();
        const IndexedPicture r = reduceColours(p, method);
        // A full grid: 7*8*4 = 224 or 6*6*6 = 216 entries, with no transparent slot.
        QCOMPARE(int(r.palette.size()), reds * greens * blues);
        QCOMPARE(r.transparentIndex, -1);
        // Black first and white last, so each channel's levels run from 0 to 255.
        QCOMPARE(r.palette.front(), (GifColor{0, 0, 0}));
        QCOMPARE(r.palette.back(), (GifColor{255, 255, 255}));
        // Counting the distinct green values checks that the grid has exactly that many green
        // levels.
        std::set<int> levels;
        for (const GifColor c : r.palette)
            levels.insert(c.g);
        QCOMPARE(int(levels.size()), greens);
        // Each pixel gets the grid point nearest to it, channel by channel.
        auto nearest = [](int value, int n) {
            int best = 0;
            for (int s = 1; s < n; ++s)
                if (std::abs(gridLevel(s, n) - value) < std::abs(gridLevel(best, n) - value))
                    best = s;
            return gridLevel(best, n);
        };
        for (std::size_t i = 0; i < p.pixels.size(); ++i) {
            const GifColor c = r.palette[r.pixels[i]];
            QCOMPARE(c.r, nearest(int(p.pixels[i] >> 16) & 0xFF, reds));
            QCOMPARE(c.g, nearest(int(p.pixels[i] >> 8) & 0xFF, greens));
            QCOMPARE(c.b, nearest(int(p.pixels[i]) & 0xFF, blues));
        }
    }

    // A picture with nothing opaque still gives a frame a GIF can hold.
    void aWhollyTransparentPicture_data() { addMethods(); }
    void aWhollyTransparentPicture()
    {
        QFETCH(ColourReduction, method);
        // A 3x2 picture of 0u, so every pixel is fully transparent.
        const IndexedPicture r =
            reduceColours(pictureOf(3, 2, [](int, int) { return 0u; }), method);
        QVERIFY(r.transparentIndex >= 0);
        QVERIFY(std::all_of(r.pixels.begin(), r.pixels.end(),
                            [&](auto i) { return i == r.transparentIndex; }));
        QVERIFY(r.palette.size() <= 256);
    }

    void grayscaleKeepsIndices()
    {
        // Each entry is turned to gray in place, so indices keep their positions; black and white
        // come out unchanged.
        GifPalette p{{255, 0, 0}, {0, 0, 0}, {255, 255, 255}, {10, 200, 30}};
        makeGrayscale(p);
        QCOMPARE(p[0], (GifColor{76, 76, 76}));
        QCOMPARE(p[1], (GifColor{0, 0, 0}));
        QCOMPARE(p[2], (GifColor{255, 255, 255}));
        QCOMPARE(p[3].r, p[3].b);
    }
};

// Runs without any application object.
QTEST_APPLESS_MAIN(TestColourReduction)
#include "test_colour_reduction.moc"
