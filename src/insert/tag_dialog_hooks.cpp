// The few members that do more than fill fields: the picture preview, the applet's "&Add",
// the combobox's "New option...", and the file viewer's "Select file...".
#include "insert/tag_dialog.h"

#include "app/error_dialog.h"
#include "app/ui_services.h"
#include "base/text_codec.h"
#include "editor/plus_memo.h"
#include "widgets/file_lookup.h"
#include "widgets/spin_edit.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace vq {

namespace {
// Side in pixels of the square preview label. updatePreview fits pictures into a box 6 pixels
// smaller on each axis, 164 by 164.
constexpr int kPreviewSide = 170;
} // namespace

// Adds the one extra widget the row's hook asks for to a grid that already holds the fields.
// PicturePreview needs a field named URL. AppletAdd and NewOption need one named Memo1.
void TagDialog::addHook(QGridLayout *grid)
{
    switch (row_.hook) {
    case DialogHook::None: return;
    case DialogHook::PicturePreview: {
        preview_ = new QLabel;
        preview_->setObjectName("Panel1");
        preview_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        preview_->setAlignment(Qt::AlignCenter);
        preview_->setFixedSize(kPreviewSide, kPreviewSide);
        // The preview spans every row the grid has at this moment, so it must be added after all
        // fields. Column 2 gets a 4-pixel minimum width to keep the fields and the preview apart.
        grid->addWidget(preview_, 0, 3, grid->rowCount(), 1, Qt::AlignTop);
        grid->setColumnMinimumWidth(2, 4);
        auto *url = qobject_cast<FileLookup *>(field("URL"));
        // Every text change of the URL field, typed or browsed, reruns updatePreview with the new
        // path.
        connect(url, &FileLookup::textChanged, this, &TagDialog::updatePreview);
        return;
    }
    case DialogHook::AppletAdd:
    case DialogHook::NewOption: {
        // Both hooks use the same button in the same place; only the caption and the slot differ.
        const bool applet = row_.hook == DialogHook::AppletAdd;
        extra_ = new QPushButton(applet ? tr("&Add") : tr("New option..."));
        extra_->setObjectName("Button3");
        int row = 0, col = 0, rs = 0, cs = 0;
        // Of the four values, only Memo1's row is used, so the button sits top-aligned in column 2
        // on the memo's first row.
        grid->getItemPosition(grid->indexOf(field("Memo1")), &row, &col, &rs, &cs);
        grid->addWidget(extra_, row, 2, Qt::AlignTop);
        connect(extra_, &QPushButton::clicked, this,
                applet ? &TagDialog::addAppletLine : &TagDialog::addOption);
        return;
    }
    case DialogHook::FileViewer: {
        extra_ = new QPushButton(tr("Select file..."));
        extra_->setObjectName("Button3");
        // Using rowCount as the row index puts the button on a new row under every field.
        grid->addWidget(extra_, grid->rowCount(), 0, 1, 1, Qt::AlignLeft);
        // selectFile rethrows load failures, so it is run through guarded, unlike the other slots.
        connect(extra_, &QPushButton::clicked, this, [this] { guarded([this] { selectFile(); }); });
        return;
    }
    }
}

// Any running animation is stopped and scheduled for deletion before the path is examined. A path
// that is no picture therefore ends with an empty label.
void TagDialog::updatePreview(const QString &path)
{
    // Typing a path passes through many names that are no picture: those show nothing and
    // leave the size fields alone, without a word.
    if (movie_) {
        movie_->stop();
        movie_->deleteLater();
        movie_ = nullptr;
    }
    preview_->clear();
    // Empty paths, directories and missing files stop here with the label already cleared.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    if (!reader.canRead())
        return;
    // A reader that supports animation and reports any image count other than exactly 1 is treated
    // as animated.
    const bool animated = reader.supportsAnimation() && reader.imageCount() != 1;
    QSize size = reader.size();
    QImage first;
    // When the header gives no size, the first frame is decoded just to learn it. That image is
    // reused for the still preview below.
    if (!size.isValid()) {
        first = reader.read();
        if (first.isNull())
            return;
        size = first.size();
    }
    // The fields get the picture's natural size, overwriting whatever was typed, even when the
    // preview shows it smaller.
    qobject_cast<SpinEdit *>(field("Width"))->setText(QString::number(size.width()));
    qobject_cast<SpinEdit *>(field("Height"))->setText(QString::number(size.height()));

    const QSize box(kPreviewSide - 6, kPreviewSide - 6);
    // Pictures are only shrunk, never enlarged. For example, 400x200 fits the 164 box as 164x82,
    // while 100x50 stays 100x50.
    const QSize shown = size.width() > box.width() || size.height() > box.height()
                            ? size.scaled(box, Qt::KeepAspectRatio)
                            : size;
    if (animated) {
        // The movie is parented to the dialog, so it goes with the dialog if no later path
        // replaces it.
        movie_ = new QMovie(path, QByteArray(), this);
        movie_->setScaledSize(shown);
        preview_->setMovie(movie_);
        movie_->start();
        return;
    }
    // This is the usual case: the header gave the size, so nothing is decoded yet. A fresh reader
    // decodes straight at the shown size.
    if (first.isNull()) {
        QImageReader again(path);
        again.setScaledSize(shown); // also renders vector pictures at the shown size
        first = again.read();
    }
    // An image decoded at full size for lack of a header size is smoothly scaled here. One already
    // at the shown size passes unchanged.
    if (!first.isNull())
        preview_->setPixmap(QPixmap::fromImage(
            first.size() == shown
                ? first
                : first.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The whole memo text is rebuilt through appendLine, so a last line without a break gets CR LF
// before the new PARAM line. The caret is then put at the very end.
void TagDialog::addAppletLine()
{
    // Each PARAM line ends with CR LF, so the message follows the last one directly.
    auto *m = qobject_cast<QPlainTextEdit *>(field("Memo1"));
    setFieldText("Memo1",
                 bytesToText(appendLine(fieldText("Memo1"), R"(<PARAM NAME="" VALUE="">)")));
    m->moveCursor(QTextCursor::End);
}

void TagDialog::addOption()
{
    auto *m = qobject_cast<QPlainTextEdit *>(field("Memo1"));
    // Unlike addAppletLine, this inserts at the caret with a bare LF rather than appending a CR LF
    // line.
    m->textCursor().insertText("<OPTION VALUE=\"\">\n"); // replaces the selection
    // Focus goes back to the memo, since clicking the button took it.
    m->setFocus();
}

void TagDialog::selectFile()
{
    const QStringList files = ui().openFiles(
        {QString(), QString(),
         QString::fromLatin1(kFilterHtml.data(), qsizetype(kFilterHtml.size())), "htm", false});
    // A cancelled dialog gives an empty list and leaves the viewer as it was.
    if (files.isEmpty())
        return;
    // The viewer is writable only for the load. It ends read-only whether the load succeeds or
    // throws, and the exception still reaches the guarded wrapper set up in addHook.
    TPlusMemo &memo = *viewerMemo();
    memo.SetReadOnly(false);
    try {
        // Only the first selected file is loaded; its path is passed as UTF-8.
        memo.LoadFromFile(files.first().toStdString());
    } catch (...) {
        memo.SetReadOnly(true);
        throw;
    }
    memo.SetReadOnly(true);
}

} // namespace vq
