/*
 * Adds an output-folder row to the converter dialog. On Ok it reads a GIF and writes each frame as
 * a numbered bitmap in that folder. Every frame is rendered by frameToPicture with the animation's
 * background colour, and files are named by deanimationFrameFile, counting from 1. A failure
 * partway through leaves the frames already written in place.
 */
#include "tools/images/deanimation_dialog.h"

#include "app/ui_services.h"
#include "tools/images/gif_pictures.h"
#include "tools/images/gif_reader.h"
#include "tools/images/picture_files.h"
#include "widgets/dialog_look.h"
#include "widgets/file_lookup.h"
#include "widgets/folder_lookup.h"

#include <QDir>
#include <QToolButton>

namespace vq {

Tdeanimation::Tdeanimation(QWidget *parent)
    : ImageConverterDialog(QStringLiteral("GIF De-Animation"),
                           QStringLiteral("GIF Files (*.gif)|*.gif|All Files (*.*)|*.*"), parent)
{
    setObjectName("deanimation");
    FolderEdit = new FolderLookup;
    FolderEdit->setObjectName("FolderEdit");
    FolderEdit->button()->setText(QStringLiteral("&Browse..."));
    FolderEdit->chooser = [](const QString &current) {
        return ui().folder(QStringLiteral("Output Folder"), current);
    };
    addRow(QStringLiteral("Output Folder:"), FolderEdit);
    centreOnParent(this);
}

QString deanimationFrameFile(const QString &folder, int n)
{
    // Pads the number to three digits with zeros, so n = 7 gives Frame007.bmp; from 1000 on, the
    // name simply grows to four digits.
    return QDir(folder).filePath(QStringLiteral("Frame%1.bmp").arg(n, 3, 10, QLatin1Char('0')));
}

void Tdeanimation::OkBtnClick()
{
    convert(
        [this] {
            const GifAnimation gif = readGifFile(InputEdit->text().toStdString());
            // Worked out once and shared by every frame.
            const std::uint32_t background = backgroundColour(gif);
            for (std::size_t i = 0; i < gif.frames.size(); ++i)
                writeBitmap(deanimationFrameFile(FolderEdit->text(), int(i) + 1),
                            toImage(frameToPicture(gif.frames[i], &background)));
        },
        QStringLiteral("Animation Saved. Success!"), QStringLiteral("Load Failed. Error Code"));
}

void GIFDeanimation1Click(QWidget *parent)
{
    Tdeanimation dialog(parent);
    ui().exec(&dialog);
}

} // namespace vq
