/*
 * Lays out the shared converter dialog: a caption strip, a grid of label-and-field rows starting
 * with the input file, and an Ok/Cancel row. Subclasses add rows with addRow or addWide and
 * implement OkBtnClick. The subclasses here wrap their work in convert, which shows a
 * GifCodecError as a coded message box, passes any other std::exception to reportError, and on a
 * normal return shows the success text.
 */
#include "tools/images/converter_dialog.h"

#include "app/error_dialog.h"
#include "app/product.h"
#include "app/ui_services.h"
#include "tools/images/gif_error.h"
#include "widgets/dialog_look.h"
#include "widgets/file_lookup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

std::optional<QString> chooseSaveFile(const QString &filter, const QString &current,
                                      const QString &suffix)
{
    FileDialogRequest request;
    request.fileName = current;
    request.filter = filter;
    request.defaultSuffix = suffix;
    // The suffix goes into the request as its default suffix, and whatever the save dialog
    // returns, path or none, is passed straight back.
    return ui().saveFile(request);
}

} // namespace

ImageConverterDialog::ImageConverterDialog(const QString &caption, const QString &inputFilter,
                                           QWidget *parent)
    : QDialog(parent)
{
    setDialogLook(this, caption);
    InputEdit = new FileLookup;
    InputEdit->setObjectName("InputEdit");
    InputEdit->button()->setText(QStringLiteral("&Browse..."));
    InputEdit->setFilter(inputFilter);
    // The default chooser picks one existing file; a subclass may wrap it, as the bitmap dialog
    // does.
    InputEdit->chooser = [](const QString &filter, const QString &current) {
        return chooseOneFile(filter, current);
    };
    OkBtn = makeDialogButton(QStringLiteral("&Ok"), "OkBtn");
    CancelBtn = makeDialogButton(QStringLiteral("&Cancel"), "CancelBtn");
    // OkBtnClick is virtual, so this reaches the subclass override; nothing here closes the dialog
    // when Ok is clicked.
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    rows_ = new QGridLayout;
    // Column 1 holds the fields and takes all the extra width.
    rows_->setColumnStretch(1, 1);
    addRow(QStringLiteral("Input File:"), InputEdit);
    QHBoxLayout *buttons = makeButtonRow({OkBtn, CancelBtn});
    QVBoxLayout *body = addStripAndBody(this, caption);
    body->addLayout(rows_);
    body->addSpacing(8);
    body->addLayout(buttons);
    setMinimumWidth(460);
}

void ImageConverterDialog::addRow(const QString &label, QWidget *field)
{
    // Each call places its widgets after the rows already in the grid, so rows stack in call
    // order.
    const int row = rows_->rowCount();
    rows_->addWidget(new QLabel(label), row, 0);
    rows_->addWidget(field, row, 1);
}

void ImageConverterDialog::addWide(QWidget *field)
{
    // Spans one row and both columns, starting at column 0.
    rows_->addWidget(field, rows_->rowCount(), 0, 1, 2);
}

FileLookup *ImageConverterDialog::makeTargetLookup(const QString &filter, const QString &suffix)
{
    auto *lookup = new FileLookup;
    lookup->setObjectName("OutputEdit");
    lookup->button()->setText(QStringLiteral("&Browse..."));
    lookup->setFilter(filter);
    // The suffix is captured by value, so it outlives the call that built the lookup.
    lookup->chooser = [suffix](const QString &f, const QString &current) {
        return chooseSaveFile(f, current, suffix);
    };
    return lookup;
}

void ImageConverterDialog::tell(const QString &text, bool failed)
{
    ui().message(text, QString::fromLatin1(product::name),
                 failed ? MessageKind::Error : MessageKind::Information);
}

void ImageConverterDialog::convert(const std::function<void()> &work, const QString &success,
                                   const QString &failure)
{
    try {
        // The order of handlers matters: GifCodecError is a std::runtime_error, so it must be
        // caught before std::exception.
        work();
    } catch (const GifCodecError &e) {
        tell(QStringLiteral("%1 = %2 [%3]")
                 .arg(failure)
                 .arg(e.code())
                 .arg(QString::fromStdString(e.text())),
             true);
        return;
    } catch (const std::exception &e) {
        reportError(e);
        return;
    }
    // Reached only when the work returns normally.
    tell(success);
}

} // namespace vq
