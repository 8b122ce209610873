// The animator's commands: files, frames, the clipboard, the player and the palette window.
#include "tools/images/animator_form.h"

#include "app/error_dialog.h"
#include "app/product.h"
#include "app/ui_services.h"
#include "tools/images/gif_error.h"
#include "tools/images/gif_pictures.h"
#include "tools/images/gif_reader.h"
#include "tools/images/gif_writer.h"
#include "tools/images/palette_form.h"
#include "tools/images/picture_files.h"
#include "tools/images/preview_form.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>

namespace vq {

namespace {

// Descriptions and patterns alternate, separated by bars; pictureFilter builds the same layout.
const char *const kGifFilter = "GIF Files (*.gif)|*.gif|All Files (*.*)|*.*";
// CopyClick stores a one-frame GIF under this format, and PasteClick looks for it before a plain
// image.
const char *const kGifMime = "image/gif";

// Message boxes carry the product name alone; showCaption adds the file name for the window title.
QString caption() { return QString::fromLatin1(product::name); }

// Adds one pattern for each format QImageReader can read; for example, the formats png and jpg
// give "All Pictures|*.png;*.jpg|All Files (*.*)|*.*".
QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format);
    return QStringLiteral("All Pictures|") + patterns.join(';') +
           QStringLiteral("|All Files (*.*)|*.*");
}

// `what` names the step in the message, "Load" or "Save"; the codec's numeric code and its text
// follow.
void tellCodecError(const char *what, const GifCodecError &e)
{
    ui().message(QStringLiteral("%1 Failed. Error Code = %2 [%3]")
                     .arg(QString::fromLatin1(what))
                     .arg(e.code())
                     .arg(QString::fromStdString(e.text())),
                 caption(), MessageKind::Error);
}

} // namespace

bool TAnimatorForm::askToSave()
{
    // An unmodified animation has nothing to lose, so no question is asked.
    if (!modified_)
        return true;
    switch (ui().askYesNoCancel(QStringLiteral("Save changes to current animation?"), caption())) {
    // Returns SaveClick's result, so a cancelled Save As dialog or a failed write stops the caller
    // just as Cancel does.
    case Answer::Yes: return SaveClick();
    case Answer::No: return true;
    case Answer::Cancel: return false;
    }
    // Reached only for an answer outside the three handled values.
    return false;
}

void TAnimatorForm::setAnimation(GifAnimation animation, const QString &fileName)
{
    // Resets modified_ and the selection; the scroll bar goes back to the first thumbnail before
    // showAll sets its range, and select(0) then picks the first frame, or leaves -1 on an empty
    // animation.
    anim_ = std::move(animation);
    fileName_ = fileName;
    modified_ = false;
    selected_ = -1;
    ThumbScroll->setValue(0);
    showAll();
    select(0);
}

void TAnimatorForm::NewClick()
{
    // The old animation is replaced by an empty one with no file name only after askToSave agrees.
    if (askToSave())
        setAnimation({}, QString());
}

void TAnimatorForm::OpenClick()
{
    if (!askToSave())
        return;
    FileDialogRequest request;
    request.filter = QString::fromLatin1(kGifFilter);
    request.fileName = settings_.openFolder;
    const QStringList files = ui().openFiles(request);
    if (files.isEmpty())
        return;
    // Only the first chosen file is opened; its folder becomes the starting folder for the next
    // Open or Insert.
    settings_.openFolder = QFileInfo(files.first()).absolutePath();
    saveSettings();
    StatusBar->showMessage(QStringLiteral("Press <Esc> to cancel"));
    // repaint draws the status text at once, before the read below keeps this thread busy.
    StatusBar->repaint();
    GifAnimation loaded;
    QString name;
    try {
        loaded = readGifFile(files.first().toStdString());
        // The name is set only after the read returns, so a throw leaves both `loaded` and `name`
        // at their defaults.
        name = files.first();
    } catch (const GifCodecError &e) {
        tellCodecError("Load", e);
    } catch (const std::exception &e) {
        reportError(e);
    }
    // A failed open leaves an empty animation without a file name.
    setAnimation(std::move(loaded), name);
    StatusBar->showMessage(QStringLiteral("Ready"));
}

bool TAnimatorForm::saveTo(const QString &path)
{
    // Only a successful write records the path as the file name and clears modified_; on failure
    // both stay as they were and false goes back to askToSave.
    try {
        writeGifFile(path.toStdString(), anim_);
    } catch (const GifCodecError &e) {
        tellCodecError("Save", e);
        return false;
    } catch (const std::exception &e) {
        reportError(e);
        return false;
    }
    fileName_ = path;
    modified_ = false;
    showCaption();
    return true;
}

bool TAnimatorForm::SaveClick()
{
    // An animation that was never saved or opened goes through the Save As dialog.
    if (fileName_.isEmpty())
        return SaveAsClick();
    return saveTo(fileName_);
}

bool TAnimatorForm::SaveAsClick()
{
    FileDialogRequest request;
    request.filter = QString::fromLatin1(kGifFilter);
    request.defaultSuffix = QStringLiteral("gif");
    // An unsaved animation starts the dialog in the last save folder, otherwise at the current
    // file; Cancel returns false without writing.
    request.fileName = fileName_.isEmpty() ? settings_.saveFolder : fileName_;
    const std::optional<QString> path = ui().saveFile(request);
    if (!path)
        return false;
    settings_.saveFolder = QFileInfo(*path).absolutePath();
    saveSettings();
    return saveTo(*path);
}

// New frames go after the selected one; the screen grows to hold them.
void TAnimatorForm::insertFrames(std::vector<GifFrame> frames)
{
    if (frames.empty())
        return;
    // With no selection the frames are appended; with 3 frames and frame 1 selected they go in at
    // index 2.
    const int at = selected_ < 0 ? int(anim_.frames.size()) : selected_ + 1;
    change([&] {
        for (const GifFrame &f : frames) {
            // For example, a frame at left 10 and 50 wide grows a screen 40 wide to 60; the screen
            // never shrinks here.
            anim_.width = std::max(anim_.width, f.left + f.width);
            anim_.height = std::max(anim_.height, f.top + f.height);
        }
        anim_.frames.insert(anim_.frames.begin() + at, frames.begin(), frames.end());
    });
    // The first inserted frame becomes the selection.
    select(at);
}

void TAnimatorForm::InsertClick()
{
    FileDialogRequest request;
    request.filter = pictureFilter();
    request.fileName = settings_.openFolder;
    request.multiple = true;
    std::vector<GifFrame> frames;
    // Each picture becomes RGBA and then a frame reduced by the colour depth method chosen on the
    // Options tab; a cancelled dialog gives no files, and insertFrames then does nothing.
    for (const QString &path : ui().openFiles(request))
        frames.push_back(frameFromPicture(toRgbaPicture(readPicture(path)), reduction()));
    insertFrames(std::move(frames));
}

void TAnimatorForm::CopyClick()
{
    const GifFrame *f = current();
    if (!f)
        return;
    // The copy is a whole animation of one frame, sized to that frame and moved to 0,0, so a paste
    // inserts it at the screen's corner.
    GifAnimation one;
    one.width = f->width;
    one.height = f->height;
    one.frames = {*f};
    one.frames[0].left = one.frames[0].top = 0;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kGifMime), QByteArray::fromStdString(encodeGif(one)));
    // A plain image goes along as well, for programs that cannot read the GIF format.
    data->setImageData(toImage(frameToPicture(*f)));
    // The clipboard takes ownership of `data`.
    QApplication::clipboard()->setMimeData(data);
}

void TAnimatorForm::CutClick()
{
    if (!current())
        return;
    // CopyClick leaves the selection alone, so DeleteClick removes the same frame that was copied.
    CopyClick();
    DeleteClick();
}

void TAnimatorForm::PasteClick()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    // The GIF format is tried first; every frame in it is inserted with its own offset.
    if (data->hasFormat(QString::fromLatin1(kGifMime))) {
        try {
            insertFrames(decodeGif(data->data(QString::fromLatin1(kGifMime)).toStdString()).frames);
            return;
        } catch (const GifCodecError &) {
            // not ours after all: the picture beside it may still do
        }
    }
    // Otherwise a plain image becomes one frame through the current colour depth method.
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            insertFrames({frameFromPicture(toRgbaPicture(image), reduction())});
    }
}

void TAnimatorForm::DeleteClick()
{
    if (!current())
        return;
    const int at = selected_;
    change([&] { anim_.frames.erase(anim_.frames.begin() + at); });
    // The frame that moved into the deleted one's place is selected, or else the new last one;
    // deleting index 2 of 3 selects 1, and deleting the only frame gives select(-1), which leaves
    // no selection.
    select(std::min(at, int(anim_.frames.size()) - 1));
}

void TAnimatorForm::MoveUpClick()
{
    if (!current() || selected_ == 0)
        return;
    const int at = selected_;
    // The selection follows the moved frame; the first frame cannot move up.
    change([&] { std::swap(anim_.frames[std::size_t(at)], anim_.frames[std::size_t(at - 1)]); });
    select(at - 1);
}

void TAnimatorForm::MoveDownClick()
{
    // The last frame cannot move down.
    if (!current() || selected_ + 1 >= int(anim_.frames.size()))
        return;
    const int at = selected_;
    change([&] { std::swap(anim_.frames[std::size_t(at)], anim_.frames[std::size_t(at + 1)]); });
    select(at + 1);
}

void TAnimatorForm::GrayscaleClick()
{
    if (!current())
        return;
    // makeGrayscale is given the whole animation; a selected frame is only required to exist.
    change([&] { makeGrayscale(anim_); });
    // Selecting again refreshes the palette window with the changed colours.
    select(selected_);
}

void TAnimatorForm::PreviewClick()
{
    if (anim_.frames.empty())
        return;
    // The preview receives the animation as it is at this moment.
    TPreviewForm preview(anim_, this);
    ui().exec(&preview);
}

void TAnimatorForm::AboutClick() { ui().message(QStringLiteral("VQ GIF Animator"), caption()); }

void TAnimatorForm::PaletteClick()
{
    if (!palette_ || !current())
        return;
    // select keeps the palette window in step with later selections while it stays visible.
    palette_->setColours(current()->palette);
    palette_->show();
    palette_->raise();
}

void TAnimatorForm::done(int result)
{
    // When askToSave returns false the dialog stays open and done is not passed on.
    if (askToSave())
        QDialog::done(result);
}

void GifAnimator1Click(TPaletteForm *palette, QWidget *parent)
{
    // The form is destroyed on return, and its destructor hands the palette window back to its
    // former parent.
    TAnimatorForm form(palette, parent);
    ui().exec(&form);
}

} // namespace vq
