/*
 * Runs the HTML compressor from a modal dialog. Edit1, which has a browse button, names the source
 * and Edit2 names the target. Each Com&press click loads, compresses and saves with a fresh
 * compressor, and it reports failures, an empty source and success. The dialog stays open after a
 * compress, so files can be done one after another; Cancel closes it.
 */
#include "tools/compressor/compressor_dialog.h"

#include "app/error_dialog.h"
#include "app/product.h"
#include "app/ui_services.h"
#include "tools/compressor/html_compressor.h"
#include "widgets/dialog_look.h"
#include "widgets/file_lookup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {
// Pairs of a description and its ';'-separated patterns, all joined by '|', for Edit1's browse
// button.
const char *const kSourceFilter =
    "HTML files|*.html;*.htm;*.shtml;*.chtml;*.asp;*.cfm;*.dhtml;*.dhtm;*.phtml;*.phtm;*.ephtml;"
    "*.ephtm|All files (*.*)|*.*";
}

TCompressor::TCompressor(QWidget *parent) : QDialog(parent)
{
    setObjectName("Compressor");
    setDialogLook(this, QStringLiteral("HTML Compressor"));
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    Edit1 = new FileLookup;
    Edit1->setObjectName("Edit1");
    Edit1->button()->setObjectName("SpeedButton1");
    Edit1->setFilter(QString::fromLatin1(kSourceFilter));
    // The browse button passes the filter, the current text and "html" to chooseOneFile.
    Edit1->chooser = [](const QString &filter, const QString &current) {
        return chooseOneFile(filter, current, QStringLiteral("html"));
    };
    Edit2 = new QLineEdit;
    Edit2->setObjectName("Edit2");

    CompressBtn = makeDialogButton(QStringLiteral("Com&press"), "CompressBtn");
    Button1 = makeDialogButton(QStringLiteral("&Cancel"), "Button1");
    connect(CompressBtn, &QPushButton::clicked, this, [this] { CompressBtnClick(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout *buttons = makeButtonRow({CompressBtn, Button1});

    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Compress you HTML Files up to 20%"));
    body->addWidget(new QLabel(QStringLiteral("Source File:")));
    body->addWidget(Edit1);
    body->addSpacing(4);
    body->addWidget(new QLabel(QStringLiteral("Target File:")));
    body->addWidget(Edit2);
    body->addSpacing(8);
    body->addLayout(buttons);
    setMinimumWidth(420);
    centreOnParent(this);
}

void TCompressor::CompressBtnClick()
{
    const QString caption = QString::fromLatin1(product::name);
    THTMLCompressor compressor;
    // A load failure is shown through reportError with the compressor's last error, and nothing is
    // written.
    if (!compressor.LoadFromFile(Edit1->text().toStdString())) {
        reportError(*compressor.lastError());
        return;
    }
    // An empty source is refused with a message before Compress runs, so the target file is left
    // alone.
    if (compressor.loadedSize() == 0) {
        ui().message(QStringLiteral("The source file is empty: no target file was written."),
                     caption);
        return;
    }
    compressor.Compress();
    if (!compressor.SaveToFile(Edit2->text().toStdString())) {
        reportError(*compressor.lastError());
        return;
    }
    // Reports the source size against the compressed size, both read from the compressor after the
    // save.
    ui().message(QStringLiteral("Compressed from %1 to %2 bytes.")
                     .arg(compressor.loadedSize())
                     .arg(compressor.compressedSize()),
                 caption);
}

void HTMLCompressor1Click(QWidget *parent)
{
    // Each menu use makes a new dialog with empty fields and runs it modally.
    TCompressor dialog(parent);
    ui().exec(&dialog);
}

} // namespace vq
