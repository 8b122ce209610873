/*
 * Lays out the Document Weight tab in a single column and fills its result labels when Calculate
 * is pressed. The click runs SpeedButton69Click inside guarded. It refuses an untitled document
 * with a message, opens the saved file to read its size, and passes that size with the locale's
 * decimal point to documentWeight, then copies each string into its label. A failure to open
 * throws FileError before any label changes.
 */
#include "panels/document_weight_tab.h"

#include "app/error_dialog.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "panels/document_weight.h"

#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QToolButton>

namespace vq {

namespace {
// The object name is set only when one is given, so caption labels stay unnamed.
QLabel *label(const QString &text, const char *name = nullptr)
{
    auto *l = new QLabel(text);
    if (name)
        l->setObjectName(name);
    return l;
}
} // namespace

DocumentWeightTab::DocumentWeightTab(DocumentPort &doc) : doc_(doc)
{
    setObjectName("WeightTab");
    Dsize = label(QString(), "Dsize");
    DocKB = label(QString(), "DocKB");
    Dsize0 = label(QString(), "Dsize0");
    Dsize1 = label(QString(), "Dsize1");
    Dsize2 = label(QString(), "Dsize2");
    Label28 = label(QString(), "Label28");
    SpeedButton69 = new QToolButton;
    SpeedButton69->setObjectName("SpeedButton69");
    SpeedButton69->setText(QStringLiteral("Calculate..."));

    // The panel is narrow: each result goes on a line of its own under its caption.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(1);
    // Puts a result and its unit side by side; the trailing stretch keeps both at the left edge.
    auto valueWithUnit = [column](QLabel *value, const QString &unit) {
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(value);
        row->addWidget(label(unit));
        row->addStretch();
        column->addLayout(row);
    };
    column->addWidget(label(QStringLiteral("Document size")));
    valueWithUnit(Dsize, QStringLiteral("bytes"));
    valueWithUnit(DocKB, QStringLiteral("kb"));
    column->addSpacing(8);
    column->addWidget(label(QStringLiteral("Modem speed in sec.:")));
    // Each caption goes on its own line, with its result label indented under it.
    const std::pair<const char *, QLabel *> lines[] = {
        {"14.4 =", Dsize0}, {"28.8 =", Dsize1}, {"56.6 =", Dsize2}, {"ISDN =", Label28}};
    for (const auto &[caption, result] : lines) {
        column->addWidget(label(QString::fromLatin1(caption)));
        result->setIndent(12);
        column->addWidget(result);
    }
    for (QLabel *l : {Dsize, DocKB, Dsize0, Dsize1, Dsize2, Label28})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addSpacing(8);
    column->addWidget(SpeedButton69, 0, Qt::AlignLeft);
    column->addSpacing(8);
    QLabel *note = label(QStringLiteral(
        "Note that you must\nsave your document first\nin order to use this function"));
    note->setWordWrap(true);
    column->addWidget(note);
    column->addStretch();

    connect(SpeedButton69, &QToolButton::clicked, this,
            [this] { guarded([this] { SpeedButton69Click(); }); });
}

void DocumentWeightTab::SpeedButton69Click()
{
    // An untitled document has no file on disk to measure.
    if (doc_.untitled()) {
        ui().message(QStringLiteral("You must save your document first!"),
                     QStringLiteral("Velquint 5"));
        return;
    }
    // The file as saved: changes still in the editor do not count.
    const QString path = doc_.fileName();
    // A folder is rejected with its own message before any attempt to open it.
    if (QFileInfo(path).isDir())
        throw FileError::cannotOpen(path.toStdString(), "Is a directory.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError::cannotOpen(path.toStdString(), file.errorString().toStdString() + ".");
    // The size of the opened file, not of the editor text. Example: 12345 bytes in a German locale
    // gives "12,3450002670288" in DocKB.
    const DocumentWeight w =
        documentWeight(std::uint64_t(file.size()), QLocale().decimalPoint().toStdString());
    Dsize->setText(QString::fromStdString(w.bytes));
    DocKB->setText(QString::fromStdString(w.kb));
    Dsize0->setText(QString::fromStdString(w.modem144));
    Dsize1->setText(QString::fromStdString(w.modem288));
    Dsize2->setText(QString::fromStdString(w.modem566));
    Label28->setText(QString::fromStdString(w.isdn));
}

} // namespace vq
