/*
 * A dialog that reads a GIF and saves its first image, drawn onto the screen's background, as a
 * BMP.
 */
#include "tools/images/gif_to_bmp_dialog.h"

#include "app/ui_services.h"
#include "tools/images/gif_pictures.h"
#include "tools/images/gif_reader.h"
#include "tools/images/picture_files.h"
#include "widgets/dialog_look.h"
#include "widgets/file_lookup.h"

namespace vq {

Tgiftobmp::Tgiftobmp(QWidget *parent)
    : ImageConverterDialog(QStringLiteral("GIF to Bitmap Conversion"),
                           QStringLiteral("GIF Files (*.gif)|*.gif|All Files (*.*)|*.*"), parent)
{
    setObjectName("giftobmp");
    OutputEdit = makeTargetLookup(QStringLiteral("Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*"),
                                  QStringLiteral("bmp"));
    addRow(QStringLiteral("Output File:"), OutputEdit);
    centreOnParent(this);
}

void Tgiftobmp::OkBtnClick()
{
    convert(
        [this] {
            const GifAnimation gif = readGifFile(InputEdit->text().toStdString());
            // The first composed screen, so the bitmap has the screen's size with the background
            // around the frame. front() always exists, since decodeGif refuses files without
            // frames.
            writeBitmap(OutputEdit->text(), toImage(composeAnimation(gif, 1).front()));
        },
        QStringLiteral("GIF Converted. Success!"), QStringLiteral("Load Failed. Error Code"));
}

void GIFToBMP1Click(QWidget *parent)
{
    // Lives on the stack for the modal run only.
    Tgiftobmp dialog(parent);
    ui().exec(&dialog);
}

} // namespace vq
