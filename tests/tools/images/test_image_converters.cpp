// Tools › BMP To GIF..., GIF To BMP... and GIF De-Animation... end to end: the windows, their
// messages and the files they write.
#include "gif_samples.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/images/bmp_to_gif_dialog.h"
#include "tools/images/deanimation_dialog.h"
#include "tools/images/gif_reader.h"
#include "tools/images/gif_to_bmp_dialog.h"
#include "tools/images/gif_writer.h"
#include "widgets/file_lookup.h"
#include "widgets/folder_lookup.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

class TestImageConverters : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    // The window's modal run: `use` works it. Questions it asks are scripted after this, then
    // the menu entry is clicked.
    template <class Dialog>
    void expectDialog(const std::function<void(Dialog &)> &use)
    {
        // The cast guard keeps `use` from running on another dialog type; the handler returns 0
        // either way.
        ui_->expectExec([use](QDialog *dialog) {
            if (auto *d = qobject_cast<Dialog *>(dialog))
                use(*d);
            return 0;
        });
    }
    // Triggers the named action on a fresh document; everything the dialog will ask must be queued
    // before this call.
    void click(const char *menuName) { trigger(frame_->createDocument(), menuName); }
    // The one message shown, or "" when there was none or more.
    QString shownText() const { return ui_->shown.size() == 1 ? ui_->shown[0].text : QString(); }

    // 6x4: blue, a red bottom-left pixel, a green top-right one.
    QString writeBitmapSample()
    {
        // Bottom-left is (0, 3) in Qt's top-down coordinates, and top-right is (5, 0).
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.setPixel(0, 3, qRgb(255, 0, 0));
        image.setPixel(5, 0, qRgb(0, 255, 0));
        const QString path = file("in.bmp");
        image.save(path, "BMP");
        return path;
    }

private slots:
    void init() { startApp(); }
    void cleanup() { stopApp(); }

    void bitmapToGif()
    {
        const QString bmp = writeBitmapSample();
        QColor panel;
        bool progressHidden = false;
        QString caption;
        expectDialog<Tbmptogif>([&](Tbmptogif &d) {
            caption = d.windowTitle();
            // The lookup's button opens a file dialog, answered by the queued bitmap path.
            d.InputEdit->button()->click();
            // After the bitmap loads, the panel shows red, the bottom-left pixel's colour, which
            // becomes the transparent one below.
            panel = d.transparentColor();
            d.OutputEdit->setText(file("out.gif"));
            d.TransparentBox->setChecked(true);
            d.InterlacedBox->setChecked(true);
            d.OkBtn->click();
            // Read after OK, so the progress label must be hidden again once conversion ends.
            progressHidden = d.ProgressLabel->isHidden();
        });
        ui_->expectOpenFiles({bmp});
        ui_->expectMessage();
        click("BMPToGIF1");
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(caption, QStringLiteral("Bitmap to GIF Conversion"));
        QCOMPARE(ui_->fileRequests[0].filter,
                 QStringLiteral("Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*"));
        QCOMPARE(panel, QColor(255, 0, 0));
        QCOMPARE(shownText(), QStringLiteral("GIF Saved. Success!"));
        QVERIFY(progressHidden);

        const GifAnimation gif = readGifFile(file("out.gif").toStdString());
        QCOMPARE(gif.frames.size(), std::size_t(1));
        const GifFrame &f = gif.frames[0];
        QVERIFY(f.interlaced);
        QCOMPARE(f.width, 6);
        // Row 3 starts at index 3*6 = 18, the red bottom-left pixel, which must carry the
        // transparent index.
        QCOMPARE(int(f.pixels[3 * 6]), f.transparentIndex); // the red pixel
        // Index 5 is the green top-right pixel; index 1 is a blue one in the top row.
        QCOMPARE(f.palette[f.pixels[5]], (GifColor{0, 255, 0}));
        QCOMPARE(f.palette[f.pixels[1]], (GifColor{0, 0, 255}));
    }

    // Other failures are the file layer's, shown in the error dialog; the target stays as it was.
    void bitmapToGifFailures_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing bitmap") << "none.bmp"
                                        << "out.gif"
                                        << "Cannot open file";
        QTest::newRow("not a picture") << "junk.bmp"
                                       << "out.gif"
                                       << "Cannot open file";
        QTest::newRow("missing folder") << "in.bmp"
                                        << "no/out.gif"
                                        << "Cannot create file";
    }
    void bitmapToGifFailures()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, error);
        writeBitmapSample();
        // The junk file starts with the BM signature but holds no picture.
        writeFile(file("junk.bmp"), "BM not really");
        // The "old" content shows afterwards that the target was left untouched.
        writeFile(file("out.gif"), "old");
        expectDialog<Tbmptogif>([&](Tbmptogif &d) {
            d.InputEdit->setText(file(input));
            d.OutputEdit->setText(file(output));
            d.OkBtn->click();
        });
        // One error dialog is expected; its text is checked by prefix after the run.
        ui_->expectError();
        click("BMPToGIF1");
        VQ_VERIFY_SCRIPT(*ui_);
        QVERIFY2(shownText().startsWith(error), qPrintable(shownText()));
        QCOMPARE(readFile(file("out.gif")), QByteArray("old"));
    }

    void gifToBitmap_data()
    {
        QTest::addColumn<QByteArray>("gif");
        QTest::addColumn<QString>("message");
        GifAnimation a = test::sampleAnimation(2);
        // A 10-wide screen around 8-wide frames leaves two columns of background.
        a.width = 10;
        a.backgroundIndex = 3;
        QTest::newRow("first image on the screen")
            << QByteArray::fromStdString(encodeGif(a)) << "GIF Converted. Success!";
        // Code 103 and its text come straight from the codec's error.
        QTest::newRow("not a GIF")
            << QByteArray("hello, world") << "Load Failed. Error Code = 103 [Not a GIF file]";
    }
    void gifToBitmap()
    {
        QFETCH(QByteArray, gif);
        QFETCH(QString, message);
        writeFile(file("in.gif"), gif);
        expectDialog<Tgiftobmp>([&](Tgiftobmp &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("GIF to Bitmap Conversion"));
            d.InputEdit->setText(file("in.gif"));
            d.OutputEdit->setText(file("out.bmp"));
            d.OkBtn->click();
        });
        ui_->expectMessage();
        click("GIFToBMP1");
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(shownText(), message);
        if (!message.startsWith("GIF Converted")) {
            // A failed load writes no bitmap at all.
            QVERIFY(!QFile::exists(file("out.bmp")));
            return;
        }
        const QImage bmp(file("out.bmp"), "BMP");
        // The bitmap takes the 10x6 screen size, not the frame size.
        QCOMPARE(bmp.size(), QSize(10, 6));
        const GifAnimation a = decodeGif(gif.toStdString());
        const GifColor first = a.frames[0].palette[a.frames[0].pixels[0]];
        const GifColor background = a.globalPalette[3];
        QCOMPARE(bmp.pixel(0, 0), qRgb(first.r, first.g, first.b));
        // Pixel (9, 5) lies outside the 8-wide first frame, so it shows global colour 3, the
        // background.
        QCOMPARE(bmp.pixel(9, 5), qRgb(background.r, background.g, background.b));
    }

    void deanimation()
    {
        GifAnimation a = test::sampleAnimation(3);
        // A 3x2 frame at 5,4 ends exactly at the 8x6 screen's corner.
        a.frames[2] = test::sampleFrame(3, 2, test::samplePalette(4), 5, 4);
        writeFile(file("in.gif"), QByteArray::fromStdString(encodeGif(a)));
        QDir(files_->path()).mkdir("frames");
        // A stale Frame002.bmp must be replaced: the listing allows just three files and the loop
        // checks its size.
        writeFile(file("frames/Frame002.bmp"), "old");
        expectDialog<Tdeanimation>([&](Tdeanimation &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("GIF De-Animation"));
            d.InputEdit->setText(file("in.gif"));
            d.FolderEdit->setText(file("frames"));
            d.OkBtn->click();
        });
        ui_->expectMessage();
        click("GIFDeanimation1");
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(shownText(), QStringLiteral("Animation Saved. Success!"));
        QCOMPARE(QDir(file("frames")).entryList(QDir::Files),
                 QStringList({"Frame001.bmp", "Frame002.bmp", "Frame003.bmp"}));
        // Each frame as its own picture: the third is 3x2.
        for (int n = 1; n <= 3; ++n) {
            // Names are numbered from 1, matching the Frame001.bmp listed above.
            const QImage bmp(deanimationFrameFile(file("frames"), n), "BMP");
            const GifFrame &f = a.frames[std::size_t(n - 1)];
            QCOMPARE(bmp.size(), QSize(f.width, f.height));
            const GifColor c = f.palette[f.pixels[0]];
            QCOMPARE(bmp.pixel(0, 0), qRgb(c.r, c.g, c.b));
        }
    }

    void deanimationOfABadFile()
    {
        // Only the first 30 bytes of a valid file are kept.
        writeFile(file("in.gif"),
                  QByteArray::fromStdString(encodeGif(test::sampleAnimation(1))).left(30));
        expectDialog<Tdeanimation>([&](Tdeanimation &d) {
            d.InputEdit->setText(file("in.gif"));
            d.FolderEdit->setText(files_->path());
            d.OkBtn->click();
        });
        ui_->expectMessage();
        click("GIFDeanimation1");
        VQ_VERIFY_SCRIPT(*ui_);
        // The prefix "10" covers any error code from 100 to 109.
        QVERIFY2(shownText().startsWith("Load Failed. Error Code = 10"), qPrintable(shownText()));
        // A failed load writes no frame file.
        QVERIFY(!QFile::exists(deanimationFrameFile(files_->path(), 1)));
    }
};

VQ_APP_TEST_MAIN(TestImageConverters)
#include "test_image_converters.moc"
