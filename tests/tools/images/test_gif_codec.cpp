// The GIF codec: what it writes comes back through our reader, through Qt's reader and as the
// blocks we meant; bad files give codec errors, never a crash.
#include "gif_block_dump.h"
#include "gif_samples.h"
#include "support/file_bytes.h"
#include "tools/images/gif_error.h"
#include "tools/images/gif_reader.h"
#include "tools/images/gif_writer.h"

#include "base/file_error.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <gif_lib.h>

using namespace vq;
using namespace vq::test;

// Registers GifAnimation so data columns can hold whole animations; roundTrips also compares
// decoded animations with its operator==.
Q_DECLARE_METATYPE(GifAnimation)

namespace {

// A file giflib writes as told, unchecked: how the bad files of the tests are made.
struct RawImage {
    // A localColours of 0 means no local table; pixel is the one index that fills the whole image.
    int left, top, width, height, localColours, pixel;
    // With writePixels off only the image descriptor is written, enough for the huge-frame row,
    // which never needs 65535x1000 pixels.
    bool writePixels = true;
};
// Builds a GIF in memory through giflib's encoder exactly as described, bypassing the codec's own
// checks; the results of the giflib calls are not examined.
std::string rawGif(int width, int height, int globalColours, int background,
                   std::vector<RawImage> images)
{
    std::string out;
    int error = 0;
    // The output callback appends each block to the string held as user data and reports all n
    // bytes as written.
    GifFileType *gif = EGifOpen(
        &out,
        [](GifFileType *g, const GifByteType *b, int n) {
            static_cast<std::string *>(g->UserData)
                ->append(reinterpret_cast<const char *>(b), std::size_t(n));
            return n;
        },
        &error);
    // Every table entry is the same colour; only the table sizes matter to the rows.
    std::vector<GifColorType> colours(256, GifColorType{10, 20, 30});
    ColorMapObject *global =
        globalColours ? GifMakeMapObject(globalColours, colours.data()) : nullptr;
    // Colour resolution 8, and a background index that may lie outside the table, as one row
    // requires.
    EGifPutScreenDesc(gif, width, height, 8, background, global);
    for (const RawImage &i : images) {
        ColorMapObject *local =
            i.localColours ? GifMakeMapObject(i.localColours, colours.data()) : nullptr;
        EGifPutImageDesc(gif, i.left, i.top, i.width, i.height, false, local);
        std::vector<GifPixelType> row(std::size_t(i.width), GifPixelType(i.pixel));
        // Every row repeats the same index, so the image is uniform.
        for (int y = 0; i.writePixels && y < i.height; ++y)
            EGifPutLine(gif, row.data(), i.width);
        GifFreeMapObject(local);
    }
    // Closing writes the trailer and flushes giflib's buffered output before the bytes are
    // returned.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    return out;
}

} // namespace

class TestGifCodec : public QObject {
    Q_OBJECT

private slots:
    void roundTrips_data()
    {
        // Each row gives the animation, the expected block dump and the loop count Qt's reader
        // should report.
        QTest::addColumn<GifAnimation>("animation");
        QTest::addColumn<QString>("blocks");
        QTest::addColumn<int>("qtLoopCount");

        GifAnimation one;
        one.width = 3;
        one.height = 2;
        // A plain 87a file: the dump shows no extension blocks at all.
        one.version = "87a";
        one.globalPalette = samplePalette(2);
        one.frames = {sampleFrame(3, 2, one.globalPalette)};
        QTest::newRow("one plain 87a frame")
            << one << "GIF87a 3x2 gct2 bg0 | image 0,0 3x2 | end" << 0;

        GifAnimation timed = sampleAnimation(3);
        // GIF delays are in hundredths of a second: 2550 ms is written as 255, and the sample's
        // 100 ms as 10.
        timed.frames[1].delayMs = 2550;
        timed.frames[2].delayMs = 0;
        timed.frames[2].disposal = GifDisposal::RestorePrevious;
        // A repeat count of 0 is written as loop 0, which Qt reports as -1, looping for ever.
        timed.repeatCount = 0;
        QTest::newRow("frames, delays, loop for ever")
            << timed
            << "GIF89a 8x6 gct4 bg0 | loop 0 | gce disposal 0 delay 10 | image 0,0 8x6 | "
               "gce disposal 0 delay 255 | image 0,0 8x6 | gce disposal 3 delay 0 | "
               "image 0,0 8x6 | end"
            << -1;

        GifAnimation placed;
        placed.width = 20;
        placed.height = 10;
        placed.globalPalette = samplePalette(8);
        placed.backgroundIndex = 5;
        placed.looping = true;
        // 65535 is the largest 16-bit count and reaches Qt unchanged.
        placed.repeatCount = 65535;
        // The global table after a local one: giflib must not keep the local one.
        placed.frames = {sampleFrame(20, 10, placed.globalPalette),
                         sampleFrame(4, 3, samplePalette(16), 16, 7),
                         sampleFrame(2, 2, placed.globalPalette)};
        placed.frames[0].disposal = GifDisposal::Leave;
        placed.frames[1].disposal = GifDisposal::RestoreBackground;
        // Index 9 lies inside the frame's 16-colour local table.
        placed.frames[1].transparentIndex = 9;
        QTest::newRow("position, local table, transparency, repeat count")
            << placed
            << "GIF89a 20x10 gct8 bg5 | loop 65535 | gce disposal 1 delay 0 | image 0,0 20x10 | "
               "gce disposal 2 delay 0 transparent 9 | image 16,7 4x3 lct16 | image 0,0 2x2 | end"
            << 65535;

        GifAnimation commented = sampleAnimation(2);
        // Without looping no loop block is written, and Qt reports 0.
        commented.looping = false;
        commented.frames[0].delayMs = 0;
        commented.frames[1].delayMs = 0;
        commented.frames[0].comment = "first";
        // 300 characters exceed one 255-byte sub-block, so the comment has to be split on writing
        // and joined on reading.
        commented.frames[1].comment = std::string(300, 'c');
        commented.trailingComment = "the end";
        QTest::newRow("comments")
            << commented
            << "GIF89a 8x6 gct4 bg0 | comment \"first\" | image 0,0 8x6 | comment \"" +
                   QString(300, 'c') + "\" | image 0,0 8x6 | comment \"the end\" | end"
            << 0;

        GifAnimation interlaced;
        interlaced.width = 5;
        interlaced.height = 17; // every pass of the interlace has rows
        interlaced.globalPalette = samplePalette(32);
        interlaced.frames = {sampleFrame(5, 17, interlaced.globalPalette)};
        interlaced.frames[0].interlaced = true;
        QTest::newRow("interlaced")
            << interlaced << "GIF89a 5x17 gct32 bg0 | image 0,0 5x17 interlaced | end" << 0;
    }
    void roundTrips()
    {
        QFETCH(GifAnimation, animation);
        QFETCH(QString, blocks);
        QFETCH(int, qtLoopCount);
        // The dump checks the blocks as written; comparing the decoded animation with the original
        // covers every field.
        const std::string bytes = encodeGif(animation);
        QCOMPARE(dumpGifBlocks(bytes), blocks);
        QVERIFY(decodeGif(bytes) == animation);

        QByteArray data = QByteArray::fromStdString(bytes);
        QBuffer buffer(&data);
        QImageReader qt(&buffer, "gif");
        // Qt's own reader must see the same frame count.
        QCOMPARE(qt.imageCount(), int(animation.frames.size()));
        QCOMPARE(qt.loopCount(), qtLoopCount);
        for (const GifFrame &f : animation.frames) {
            QImage image;
            QVERIFY(qt.read(&image));
            // Qt composes each frame onto the full screen, so even the 4x3 and 2x2 frames come out
            // at screen size.
            QCOMPARE(image.size(), QSize(animation.width, animation.height));
            if (f.delayMs != 0) // Qt shows a frame without a delay for its own default time
                QCOMPARE(qt.nextImageDelay(), f.delayMs);
            // Qt draws the frame onto the screen; its first pixel is the frame's own.
            const GifColor c = f.palette[f.pixels[0]];
            // A transparent first pixel shows whatever lies below, so its colour is not checked.
            if (f.transparentIndex != f.pixels[0])
                QCOMPARE(image.pixel(f.left, f.top), qRgb(c.r, c.g, c.b));
        }
    }

    // Reading gives the frames as giflib packs them: tables grow to a power of two.
    void tablesArePaddedToAPowerOfTwo()
    {
        // Worked: a 3-colour global table reads back as 4 entries and a 5-colour local one as 8;
        // the original entries come first and the pixel indexes are unchanged.
        GifAnimation a = sampleAnimation(1);
        a.globalPalette = samplePalette(3);
        a.frames[0].palette = samplePalette(5);
        const GifAnimation back = decodeGif(encodeGif(a));
        QCOMPARE(back.globalPalette.size(), std::size_t(4));
        QCOMPARE(back.frames[0].palette.size(), std::size_t(8));
        QVERIFY(std::equal(a.frames[0].palette.begin(), a.frames[0].palette.end(),
                           back.frames[0].palette.begin()));
        QCOMPARE(back.frames[0].pixels, a.frames[0].pixels);
    }

    void progressRunsToAHundred()
    {
        GifAnimation a = sampleAnimation(2);
        a.frames.push_back(sampleFrame(8, 6, a.globalPalette));
        std::vector<int> seen;
        // The callback receives percentages; they must never go down and must end at 100.
        encodeGif(a, [&](int percent) { seen.push_back(percent); });
        QVERIFY(!seen.empty());
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.back(), 100);
    }

    void badAnimationsAreNotWritten_data()
    {
        QTest::addColumn<GifAnimation>("animation");
        QTest::addColumn<int>("code");
        GifAnimation empty = sampleAnimation(0);
        QTest::newRow("no frames") << empty << int(GifNoImages);
        GifAnimation outside = sampleAnimation(1);
        // Moving the 8-wide frame one column right pushes it past the 8-wide screen.
        outside.frames[0].left = 1;
        QTest::newRow("frame beyond the screen") << outside << int(GifImageOutsideScreen);
        GifAnimation index = sampleAnimation(1);
        // Index 4 is past the sample's 4-colour table.
        index.frames[0].pixels[3] = 4;
        QTest::newRow("index beyond the table") << index << int(GifPixelOutOfRange);
        GifAnimation short_ = sampleAnimation(1);
        // One pixel short of width times height.
        short_.frames[0].pixels.pop_back();
        QTest::newRow("pixels missing") << short_ << int(GifImageDataMissing);
        GifAnimation colours = sampleAnimation(1);
        // A GIF colour table holds at most 256 entries.
        colours.frames[0].palette = samplePalette(257);
        QTest::newRow("257 colours") << colours << int(GifTooManyColors);
    }
    void badAnimationsAreNotWritten()
    {
        QFETCH(GifAnimation, animation);
        QFETCH(int, code);
        try {
            encodeGif(animation);
            QFAIL("written");
        } catch (const GifCodecError &e) {
            QCOMPARE(e.code(), code);
        }
    }

    // Each bad file gives its own error number and a text; giflib's checks and ours.
    void badFilesGiveErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        const auto raw = [](auto... a) { return QByteArray::fromStdString(rawGif(a...)); };
        const std::string good = encodeGif(sampleAnimation(3));
        // An empty input fails at the very first read.
        QTest::newRow("empty") << QByteArray() << D_GIF_ERR_READ_FAILED;
        QTest::newRow("not a GIF") << QByteArray("PNG\x89 hello world") << D_GIF_ERR_NOT_GIF_FILE;
        QTest::newRow("no frames") << raw(4, 4, 2, 0, std::vector<RawImage>{}) << int(GifNoImages);
        // giflib writes no image without a colour table: the global one is cut out afterwards.
        QByteArray noTable = raw(4, 4, 2, 0, std::vector<RawImage>{{0, 0, 4, 4, 0, 0}});
        // By the GIF layout, the 2-colour global table is 6 bytes right after the 6-byte header
        // and the 7-byte screen descriptor, and byte 10 holds the descriptor's flags, whose table
        // bit is cleared here.
        noTable.remove(13, 6);
        noTable[10] = 0;
        QTest::newRow("no colour table") << noTable << D_GIF_ERR_NO_COLOR_MAP;
        // Index 3 with only 2 global colours.
        QTest::newRow("pixel beyond the table")
            << raw(4, 4, 2, 0, std::vector<RawImage>{{0, 0, 4, 4, 0, 3}})
            << int(GifPixelOutOfRange);
        // The 2-colour local table replaces the 16-colour global one, so index 3 is out of range.
        QTest::newRow("pixel beyond the local table")
            << raw(4, 4, 16, 0, std::vector<RawImage>{{0, 0, 4, 4, 2, 3}})
            << int(GifPixelOutOfRange);
        // Background index 7 with only 2 colours.
        QTest::newRow("background beyond the table")
            << raw(4, 4, 2, 7, std::vector<RawImage>{{0, 0, 4, 4, 0, 0}})
            << int(GifBackgroundOutOfRange);
        // Placed at 2,2, the 4x4 frame reaches column 6 of a 4-wide screen.
        QTest::newRow("frame beyond the screen")
            << raw(4, 4, 2, 0, std::vector<RawImage>{{2, 2, 4, 4, 0, 0}})
            << int(GifImageOutsideScreen);
        // The screen size alone is refused, before any image is read.
        QTest::newRow("huge screen")
            << raw(65535, 65535, 2, 0, std::vector<RawImage>{}) << int(GifPictureTooLarge);
        QTest::newRow("huge frame")
            << raw(65535, 1000, 2, 0, std::vector<RawImage>{{0, 0, 65535, 1000, 0, 0, false}})
            << int(GifPictureTooLarge);
        // Half of the encoded file ends inside the image data.
        QTest::newRow("cut in the image data")
            << QByteArray::fromStdString(good.substr(0, good.size() / 2)) << D_GIF_ERR_READ_FAILED;
        // giflib sets no error number for this one.
        QTest::newRow("cut before the first code size")
            << QByteArray::fromBase64(
                   "R0lGODkxDAAMAPAAAP//AAAAACEgICAgICAgICAgICAgICAgICAgIAAhICAgAAAh/wsGAABi"
                   "BoSPqct9BQAh+QQAFAAAACwAAAAACAAGAIAAAP8WAAA=")
            << D_GIF_ERR_READ_FAILED;
        // Dropping the last byte removes the trailer.
        QTest::newRow("cut before the end")
            << QByteArray::fromStdString(good.substr(0, good.size() - 1)) << D_GIF_ERR_READ_FAILED;
    }
    void badFilesGiveErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        try {
            decodeGif(bytes.toStdString());
            QFAIL("read");
        } catch (const GifCodecError &e) {
            QCOMPARE(e.code(), code);
            // Every error must carry a text other than the one for code 0.
            QVERIFY(e.text() != gifErrorText(0));
            // what() combines code and text as "code [text]", e.g. "103 [Not a GIF file]" in the
            // converter messages.
            QCOMPARE(QString(e.what()), QStringLiteral("%1 [%2]").arg(code).arg(e.text().c_str()));
        }
    }

    // A failed save keeps the old file; a missing file is the file layer's error.
    void filesAreReplacedWhole()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("a.gif").toStdString();
        writeFile(path, std::string("old"));
        // An empty animation is refused before the old file is touched.
        QVERIFY_THROWS_EXCEPTION(GifCodecError, writeGifFile(path, sampleAnimation(0)));
        QCOMPARE(readFile(path), std::string("old"));
        writeGifFile(path, sampleAnimation(2));
        QCOMPARE(readGifFile(path).frames.size(), std::size_t(2));
        // A missing file is reported by the file layer, not as a codec error.
        QVERIFY_THROWS_EXCEPTION(FileError, readGifFile(dir.filePath("none.gif").toStdString()));
    }
};

QTEST_MAIN(TestGifCodec)
#include "test_gif_codec.moc"
