// Tools › Gif Animator... end to end: its commands through the window, the questions it asks,
// the files it writes and the settings it keeps.
#include "gif_samples.h"
#include "store/data_store.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/images/animator_form.h"
#include "tools/images/gif_reader.h"
#include "tools/images/gif_writer.h"
#include "tools/images/palette_form.h"
#include "tools/images/preview_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

// Registers the command type with Qt's meta-type system, so QTest data columns can carry a lambda
// that works the animator window.
Q_DECLARE_METATYPE(std::function<void(TAnimatorForm &)>)

class TestGifAnimator : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    using Use = std::function<void(TAnimatorForm &)>;

    // The animator's modal run: `use` works it; questions it asks are scripted after this.
    void expectAnimator(const Use &use)
    {
        // The handler is queued for the next modal dialog; the cast guard keeps `use` from running
        // on some other dialog type, and the handler returns 0 either way.
        ui_->expectExec([use](QDialog *dialog) {
            if (auto *d = qobject_cast<TAnimatorForm *>(dialog))
                use(*d);
            return 0;
        });
    }
    // Creates a fresh document and triggers the action named GifAnimator1, which runs the animator
    // modally; every expectation the run needs must be queued before this call.
    void openAnimator() { trigger(frame_->createDocument(), "GifAnimator1"); }

    // The sample animation of `frames` frames, each told apart by its first pixel.
    QString writeSample(int frames)
    {
        // Every call writes the same anim.gif under the fixture's files folder, so tests that name
        // file("anim.gif") directly reach the sample written here.
        const QString path = file("anim.gif");
        writeFile(path, QByteArray::fromStdString(encodeGif(test::sampleAnimation(frames))));
        return path;
    }
    // Reads back the frame order: since the sample frames differ in their first pixel, moving
    // frame 1 down in a four-frame sample yields {0, 2, 1, 3}.
    static std::vector<int> firstPixels(const GifAnimation &a)
    {
        std::vector<int> out;
        for (const GifFrame &f : a.frames)
            out.push_back(f.pixels[0]);
        return out;
    }

private slots:
    // QTest calls init and cleanup around every test function and every data row, so each row
    // works on a newly started app.
    void init() { startApp(); }
    void cleanup() { stopApp(); }

    void opensAFile()
    {
        const QString path = writeSample(5);
        QString before, after, status, thumb, count;
        // Title, status and thumbnail text are captured inside the modal run and compared after
        // openAnimator returns, once the window has closed.
        expectAnimator([&](TAnimatorForm &d) {
            before = d.windowTitle();
            d.OpenBtn->click();
            after = d.windowTitle();
            status = d.StatusBar->currentMessage();
            thumb = d.Thumbs[0]->text();
            count = d.ImageCountLabel->text();
            // The duration edit counts in tens of milliseconds: a loaded frame shows 10, and the
            // grayscale test below saves an unchanged frame as 100 ms and a value of 25 as 250 ms.
            QCOMPARE(d.DurationEdit->value(), 10);
            QVERIFY(!d.modified());
        });
        ui_->expectOpenFiles({path});
        openAnimator();
        VQ_VERIFY_SCRIPT(*ui_);
        // Before a file is open the title is the bare application name; afterwards " - " and the
        // full path are appended.
        QCOMPARE(before, QStringLiteral("Velquint 5"));
        QCOMPARE(after, "Velquint 5 - " + path);
        QCOMPARE(status, QStringLiteral("Ready"));
        QCOMPARE(thumb, QStringLiteral("Frame # 1"));
        QCOMPARE(count, QStringLiteral("5"));
        // The recorded request keeps the filter as pipe-separated pairs of description and
        // pattern.
        QCOMPARE(ui_->fileRequests[0].filter,
                 QStringLiteral("GIF Files (*.gif)|*.gif|All Files (*.*)|*.*"));
    }

    // A failed open leaves an empty animation without a file name.
    void aFailedOpen()
    {
        // The bytes begin like a GIF89a file but carry no valid data after that.
        writeFile(file("bad.gif"), "GIF89a and then nothing good");
        expectAnimator([&](TAnimatorForm &d) {
            d.OpenBtn->click();
            QVERIFY(d.animation().frames.empty());
            QVERIFY(d.fileName().isEmpty());
            QCOMPARE(d.windowTitle(), QStringLiteral("Velquint 5"));
        });
        ui_->expectOpenFiles({file("bad.gif")});
        // Exactly one message box is expected: the load error, whose text is checked after the
        // run.
        ui_->expectMessage();
        openAnimator();
        VQ_VERIFY_SCRIPT(*ui_);
        // Only the prefix is compared, since the code and text after it come from the codec;
        // QVERIFY2 prints the full message on failure.
        QVERIFY2(ui_->shown[0].text.startsWith("Load Failed. Error Code = "),
                 qPrintable(ui_->shown[0].text));
    }

    // Frame commands on frames 0..3 (first pixels 0 1 2 3) with frame 1 selected.
    void frameCommands_data()
    {
        QTest::addColumn<Use>("command");
        QTest::addColumn<std::vector<int>>("frames");
        QTest::addColumn<int>("selected");
        // Each row gives the command, the first pixels read back from the saved file, and the
        // selection afterwards: moving frame 1 up swaps it with frame 0 and the selection follows
        // to 0.
        QTest::newRow("move up") << Use([](TAnimatorForm &d) { d.MoveUpBtn->click(); })
                                 << std::vector<int>{1, 0, 2, 3} << 0;
        QTest::newRow("move down") << Use([](TAnimatorForm &d) { d.MoveDownBtn->click(); })
                                   << std::vector<int>{0, 2, 1, 3} << 2;
        QTest::newRow("delete") << Use([](TAnimatorForm &d) { d.DeleteBtn->click(); })
                                << std::vector<int>{0, 2, 3} << 1;
        // Cut leaves 0 2 3; selecting index 2 picks the last frame, and Paste inserts after it,
        // giving 0 2 3 1 with the pasted frame selected at index 3.
        QTest::newRow("cut, then paste after the last") << Use([](TAnimatorForm &d) {
            d.CutBtn->click();
            d.select(2);
            d.PasteBtn->click();
        }) << std::vector<int>{0, 2, 3, 1} << 3;
        // Paste inserts after the selected frame 1, so the copy lands at index 2 and becomes the
        // selection.
        QTest::newRow("copy, paste after itself") << Use([](TAnimatorForm &d) {
            d.CopyBtn->click();
            d.PasteBtn->click();
        }) << std::vector<int>{0, 1, 1, 2, 3} << 2;
        // The first frame has nothing above it, so the order stays put and the modified flag must
        // stay off.
        QTest::newRow("move the first up: nothing") << Use([](TAnimatorForm &d) {
            d.select(0);
            d.MoveUpBtn->click();
        }) << std::vector<int>{0, 1, 2, 3} << 0;
    }
    void frameCommands()
    {
        QFETCH(Use, command);
        QFETCH(std::vector<int>, frames);
        QFETCH(int, selected);
        const QString path = writeSample(4);
        bool modified = false;
        expectAnimator([&](TAnimatorForm &d) {
            d.OpenBtn->click();
            // Selecting frame 1 before the command gives every row the same starting point.
            d.select(1);
            command(d);
            // Read before Save, so the flag reflects the command alone.
            modified = d.modified();
            // Save writes back to the open anim.gif without asking for a name; no save dialog is
            // queued, and the script check would catch one.
            d.SaveBtn->click();
            QCOMPARE(d.selected(), selected);
            // The first thumbnail's caption follows the scroll bar: scrolled by n it reads "Frame
            // # n+1", so this holds wherever the selection scrolled the strip.
            QCOMPARE(d.Thumbs[0]->text(), "Frame # " + QString::number(1 + d.ThumbScroll->value()));
        });
        ui_->expectOpenFiles({path});
        openAnimator();
        VQ_VERIFY_SCRIPT(*ui_);
        // Only rows that change the order should mark the animation modified; the move-first-up
        // row expects false.
        QCOMPARE(modified, (frames != std::vector<int>{0, 1, 2, 3}));
        QCOMPARE(firstPixels(readGifFile(path.toStdString())), frames);
    }

    // What Copy puts on the clipboard: a one-frame GIF and a picture.
    void copyGivesAGifAndAPicture()
    {
        // The returned path is not needed here; file("anim.gif") below names the same file.
        writeSample(2);
        expectAnimator([&](TAnimatorForm &d) {
            d.OpenBtn->click();
            d.CopyBtn->click();
        });
        ui_->expectOpenFiles({file("anim.gif")});
        openAnimator();
        // The clipboard is read after the animator has closed, so what Copy put there must outlive
        // the window.
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasImage());
        // 8x6 is the sample's screen size, as the codec test's block dumps of sampleAnimation
        // show.
        QCOMPARE(qvariant_cast<QImage>(data->imageData()).size(), QSize(8, 6));
        // The image/gif entry is a complete one-frame file; its pixels equal the first sample
        // frame, so right after opening Copy takes the first frame.
        const GifAnimation one = decodeGif(data->data("image/gif").toStdString());
        QCOMPARE(one.frames.size(), std::size_t(1));
        QCOMPARE(one.frames[0].pixels, test::sampleAnimation(1).frames[0].pixels);
    }

    // Commands that need a frame do nothing without one, and ask nothing.
    void nothingToWorkOn_data()
    {
        QTest::addColumn<Use>("command");
        QTest::newRow("cut") << Use([](TAnimatorForm &d) { d.CutBtn->click(); });
        QTest::newRow("copy") << Use([](TAnimatorForm &d) { d.CopyBtn->click(); });
        QTest::newRow("delete") << Use([](TAnimatorForm &d) { d.DeleteBtn->click(); });
        QTest::newRow("move up") << Use([](TAnimatorForm &d) { d.MoveUpBtn->click(); });
        QTest::newRow("move down") << Use([](TAnimatorForm &d) { d.MoveDownBtn->click(); });
        QTest::newRow("grayscale") << Use([](TAnimatorForm &d) { d.GrayscaleBtn->click(); });
        QTest::newRow("preview") << Use([](TAnimatorForm &d) { d.PreviewBtn->click(); });
        // Editing an image field with no frame loaded must neither add a frame nor mark the
        // animation modified.
        QTest::newRow("image fields") << Use([](TAnimatorForm &d) { d.DurationEdit->setValue(5); });
    }
    void nothingToWorkOn()
    {
        QFETCH(Use, command);
        // Nothing but the exec is queued, so VQ_VERIFY_SCRIPT fails if any command asks a question
        // or opens a file dialog.
        expectAnimator([&](TAnimatorForm &d) {
            command(d);
            QVERIFY(!d.modified());
            QVERIFY(d.animation().frames.empty());
        });
        openAnimator();
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void grayscaleAndImageFieldsReachTheFile()
    {
        const QString path = writeSample(2);
        expectAnimator([&](TAnimatorForm &d) {
            d.OpenBtn->click();
            d.select(1);
            // 25 is saved as a 250 ms delay on frame 1, while frame 0 keeps its 100 ms.
            d.DurationEdit->setValue(25);
            // Entry 2 of the undraw box reads back as RestoreBackground disposal.
            d.UndrawBox->setCurrentIndex(2);
            d.LeftEdit->setValue(0);
            // With transparency on, the saved frame carries transparent index 0.
            d.TransparencyBox->setChecked(true);
            d.Tabs->setCurrentIndex(1);
            // Turning repeat-forever off lets the count of 7 be saved as repeatCount.
            d.RepeatForeverBox->setChecked(false);
            d.RepeatCountEdit->setValue(7);
            // Grayscale runs after the field edits and before Save; the loop below requires equal
            // red, green and blue in every palette entry of every frame, not only the selected
            // one.
            d.GrayscaleBtn->click();
            d.SaveBtn->click();
        });
        ui_->expectOpenFiles({path});
        openAnimator();
        VQ_VERIFY_SCRIPT(*ui_);
        const GifAnimation a = readGifFile(path.toStdString());
        QCOMPARE(a.frames[1].delayMs, 250);
        QCOMPARE(a.frames[1].disposal, GifDisposal::RestoreBackground);
        QCOMPARE(a.frames[1].transparentIndex, 0);
        QCOMPARE(a.frames[0].delayMs, 100);
        QCOMPARE(a.repeatCount, 7);
        for (const GifFrame &f : a.frames)
            for (const GifColor c : f.palette)
                QVERIFY(c.r == c.g && c.g == c.b);
    }

    // Closing a changed animation asks; Yes saves (through SaveAs without a name), No throws the
    // changes away, Cancel keeps the window open.
    void closingAsks_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes") << Answer::Yes << true << true;
        QTest::newRow("no") << Answer::No << true << false;
        QTest::newRow("cancel") << Answer::Cancel << false << false;
    }
    void closingAsks()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        writeFile(file("picture.png"), {});
        // A red 5x4 picture: inserted as the only frame it sets the screen width to 5, and its
        // first palette colour reads back as 255,0,0.
        QImage picture(5, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(file("picture.png"));
        int finished = 0;
        expectAnimator([&](TAnimatorForm &d) {
            // Counts how often the window really closes; Cancel must leave it at 0 after reject.
            connect(&d, &QDialog::finished, [&] { ++finished; });
            // Insert takes its picture from the queued open-files answer and leaves an animation
            // with changes and no file name.
            d.InsertBtn->click();
            QCOMPARE(d.animation().frames.size(), std::size_t(1));
            QCOMPARE(d.ScreenWidthEdit->value(), 5);
            // Closing with changes asks the save question; the queued answer decides whether the
            // window closes.
            d.reject();
        });
        ui_->expectOpenFiles({file("picture.png")});
        ui_->expectAnswer(answer);
        // Only Yes needs a save dialog: the animation has no file name, so saving goes through
        // SaveAs.
        if (answer == Answer::Yes)
            ui_->expectSaveFile(file("new.gif"));
        openAnimator();
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(ui_->shown[0].text, QStringLiteral("Save changes to current animation?"));
        QCOMPARE(finished, closed ? 1 : 0);
        QCOMPARE(QFile::exists(file("new.gif")), saved);
        if (saved)
            QCOMPARE(readGifFile(file("new.gif").toStdString()).frames[0].palette[0],
                     (GifColor{255, 0, 0}));
    }

    // New on a changed animation asks too; Cancel keeps it.
    void newAsks()
    {
        writeSample(2);
        expectAnimator([&](TAnimatorForm &d) {
            d.OpenBtn->click();
            // Deleting a frame leaves one frame and marks the animation changed, so the first New
            // asks and its Cancel keeps that frame.
            d.DeleteBtn->click();
            d.NewBtn->click();
            QCOMPARE(d.animation().frames.size(), std::size_t(1));
            // The second New gets No, dropping the changes and leaving an empty animation with no
            // file name.
            d.NewBtn->click();
            QVERIFY(d.animation().frames.empty());
            QVERIFY(d.fileName().isEmpty());
        });
        ui_->expectOpenFiles({file("anim.gif")});
        ui_->expectAnswer(Answer::Cancel);
        ui_->expectAnswer(Answer::No);
        openAnimator();
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // The three check boxes and the dialogs' last folders live in the per-user store.
    void settingsPersist()
    {
        QDir(files_->path()).mkdir("gifs");
        const QString path = file("gifs/a.gif");
        // The one-frame file sits in a subfolder, so the remembered folder differs from the files
        // root.
        writeFile(path, QByteArray::fromStdString(encodeGif(test::sampleAnimation(1))));
        expectAnimator([&](TAnimatorForm &d) {
            // Set in the first run; the second run below must find them checked again.
            d.ThumbPositionBox->setChecked(true);
            d.FlatButtonsBox->setChecked(true);
            d.StayOnTopBox->setChecked(true);
            // With flat buttons on, the tool buttons use autoRaise.
            QVERIFY(d.NewBtn->autoRaise());
            d.OpenBtn->click();
        });
        ui_->expectOpenFiles({path});
        openAnimator();
        expectAnimator([&](TAnimatorForm &d) {
            QVERIFY(d.ThumbPositionBox->isChecked());
            QVERIFY(d.FlatButtonsBox->isChecked());
            QVERIFY(d.StayOnTopBox->isChecked());
            QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
            d.OpenBtn->click();
        });
        // An empty answer cancels the open; the run only records where the dialog started.
        ui_->expectOpenFiles({});
        openAnimator();
        VQ_VERIFY_SCRIPT(*ui_);
        // The second run's open dialog starts in gifs, the folder of the file opened in the first
        // run.
        QCOMPARE(ui_->fileRequests[1].fileName, file("gifs"));
        // A separate store with the same path and section reads the saved folder straight from the
        // settings.
        DataStore store;
        store.Registry.Path = "Software\\VQ";
        store.Registry.Section = "Velquint 5";
        QCOMPARE(store.ReadString("OpenFolder"), file("gifs"));
        // The registry file must hold the full per-user key built from that path and section.
        QVERIFY(readFile(DataStore::registryFile())
                    .contains("HKEY_CURRENT_USER\\Software\\VQ\\Velquint 5"));
    }

    void previewAndPalette()
    {
        writeSample(3);
        int position = -1;
        GifPalette shown;
        expectAnimator([&](TAnimatorForm &d) {
            d.OpenBtn->click();
            // The palette form then shows the colours checked below as samplePalette(4).
            d.select(2);
            d.PaletteBtn->click();
            // The palette window is found as a child of the animator and read while the animator
            // still runs.
            shown = d.findChild<TPaletteForm *>()->colours();
            d.PreviewBtn->click();
        });
        ui_->expectOpenFiles({file("anim.gif")});
        // The preview is a second modal run, queued after the open; its handler steps forward once
        // and back once before reading the position.
        ui_->expectExec([&](QDialog *dialog) {
            auto *p = qobject_cast<TPreviewForm *>(dialog);
            p->ForwardBtn->click();
            p->BackBtn->click();
            position = p->position();
            return 0;
        });
        openAnimator();
        VQ_VERIFY_SCRIPT(*ui_);
        // After one step forward and one back the preview is at position 1.
        QCOMPARE(position, 1);
        QCOMPARE(shown, test::samplePalette(4));
    }
};

VQ_APP_TEST_MAIN(TestGifAnimator)
#include "test_gif_animator.moc"
