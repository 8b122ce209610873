/*
 * Builds the bitmap-to-GIF dialog on ImageConverterDialog and turns one bitmap into a single-frame
 * GIF. Picking an input file through the browse button also loads it, which presets the
 * transparent colour from its bottom-left pixel; the colour panel lets the user pick another. On
 * Ok, the pixels are made fully opaque, or those matching the chosen colour are made transparent.
 * The picture is then reduced by median cut into one frame whose palette also serves as the global
 * one, and written while ProgressLabel shows the progress.
 */
#include "tools/images/bmp_to_gif_dialog.h"

#include "app/error_dialog.h"
#include "app/ui_services.h"
#include "tools/images/colour_panel.h"
#include "tools/images/gif_pictures.h"
#include "tools/images/gif_writer.h"
#include "tools/images/picture_files.h"
#include "widgets/dialog_look.h"
#include "widgets/file_lookup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vq {

namespace {
const char *const kBitmapFilter = "Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*";
const char *const kGifFilter = "GIF Files (*.gif)|*.gif|All Files (*.*)|*.*";
} // namespace

Tbmptogif::Tbmptogif(QWidget *parent)
    : ImageConverterDialog(QStringLiteral("Bitmap to GIF Conversion"),
                           QString::fromLatin1(kBitmapFilter), parent)
{
    setObjectName("bmptogif");
    // The base chooser is kept and wrapped, so a picked path is also loaded; when the chooser
    // returns no path, the colour stays as it was.
    auto choose = InputEdit->chooser;
    InputEdit->chooser = [this, choose](const QString &filter, const QString &current) {
        std::optional<QString> path = choose(filter, current);
        if (path)
            loadBitmap(*path);
        return path;
    };
    OutputEdit = makeTargetLookup(QString::fromLatin1(kGifFilter), QStringLiteral("gif"));
    addRow(QStringLiteral("Output File:"), OutputEdit);

    TransparentBox =
        new QCheckBox(QStringLiteral("Save with the following pixels as Transparent:"));
    TransparentBox->setObjectName("TransparentBox");
    ColorPanel = makeColourPanel("ColorPanel", QStringLiteral("Click to change..."));
    connect(ColorPanel, &QPushButton::clicked, this, [this] {
        // An empty result from the colour dialog leaves the current colour unchanged.
        if (const std::optional<QColor> c = ui().color(color_))
            setTransparentColor(*c);
    });
    auto *transparency = new QWidget;
    auto *row = new QHBoxLayout(transparency);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(TransparentBox);
    row->addWidget(ColorPanel);
    row->addStretch();
    addWide(transparency);
    InterlacedBox = new QCheckBox(QStringLiteral("Save Interlaced"));
    InterlacedBox->setObjectName("InterlacedBox");
    addWide(InterlacedBox);
    ProgressLabel = new QLabel;
    ProgressLabel->setObjectName("ProgressLabel");
    ProgressLabel->hide();
    addWide(ProgressLabel);
    // Paints the panel with the starting colour, white, before the dialog is shown.
    setTransparentColor(color_);
    centreOnParent(this);
}

void Tbmptogif::setTransparentColor(const QColor &c)
{
    color_ = c;
    showPanelColour(ColorPanel, c);
}

void Tbmptogif::loadBitmap(const QString &path)
{
    guarded([&] {
        const QImage image = readPicture(path);
        // If readPicture throws, setTransparentColor is never reached and the colour stays as it
        // was.
        setTransparentColor(image.pixelColor(0, image.height() - 1));
    });
}

void Tbmptogif::OkBtnClick()
{
    convert(
        [this] {
            RgbaPicture picture = toRgbaPicture(readPicture(InputEdit->text()));
            GifAnimation gif;
            // The file is 87a unless transparency is asked for, which switches it to 89a.
            gif.version = "87a";
            gif.width = picture.width;
            gif.height = picture.height;
            if (TransparentBox->isChecked()) {
                gif.version = "89a";
                // Only RGB is compared. With key 0xFFFFFF, both 0x00FFFFFF and 0x80FFFFFF become
                // 0, which has alpha 0 and so counts as transparent in colour reduction. Every
                // other pixel gets alpha 0xFF and stays opaque.
                const std::uint32_t key = color_.rgb() & 0xFFFFFF;
                for (std::uint32_t &px : picture.pixels)
                    px = (px & 0xFFFFFF) == key ? 0u : px | 0xFF000000u;
            } else {
                for (std::uint32_t &px : picture.pixels)
                    px |= 0xFF000000u;
            }
            // Median cut keeps at most 255 colours when a transparent slot is needed, otherwise
            // 256.
            GifFrame frame = frameFromPicture(picture, ColourReduction::Quantizing);
            frame.interlaced = InterlacedBox->isChecked();
            gif.globalPalette = frame.palette;
            gif.frames.push_back(std::move(frame));
            // The write runs on this thread, so no event loop turns until it ends; repaint makes
            // each new percentage show at once, and the label hides when it reaches 100.
            writeGifFile(OutputEdit->text().toStdString(), gif, [this](int percent) {
                ProgressLabel->setText(QStringLiteral("%1% Complete").arg(percent));
                ProgressLabel->setVisible(percent < 100);
                ProgressLabel->repaint();
            });
            ProgressLabel->hide();
        },
        QStringLiteral("GIF Saved. Success!"), QStringLiteral("Save Failed. Error Code"));
    // The label is hidden here as well, because a throw inside the work skips the hide there.
    ProgressLabel->hide();
}

void BMPToGIF1Click(QWidget *parent)
{
    Tbmptogif dialog(parent);
    ui().exec(&dialog);
}

} // namespace vq
