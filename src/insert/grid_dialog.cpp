#include "insert/grid_dialog.h"

#include "app/error_dialog.h"
#include "base/file_error.h"
#include "insert/builder_grid.h"
#include "panels/preview_html.h"
#include "widgets/spin_edit.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace vq {

namespace {
constexpr int kCellHeight = 25;
} // namespace

QString builderPreviewFile()
{
    // Made with the owner's rights only, so nobody else can plant a link under the fixed name.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/velquint-XXXXXX"));
    if (!folder.isValid())
        throw FileError::cannotCreate("velquint_preview.htm", folder.errorString().toStdString());
    return folder.filePath(QStringLiteral("velquint_preview.htm"));
}

GridDialog::GridDialog(ShellPort *shell, const QString &className, const QString &caption,
                       const QString &stripText, const QString &gridTab, int cellWidth)
    : BuilderDialog(shell, className, caption, stripText)
{
    StringGrid1 = new BuilderGrid(cellWidth, kCellHeight);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->showSize(1, 1);
    previewPage_ = new QWidget;
    previewPage_->setObjectName(QStringLiteral("PreviewPage"));
    new QVBoxLayout(previewPage_);
    previewPage_->layout()->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(StringGrid1, gridTab);
    PageControl1->addTab(previewPage_, tr("Preview"));
    PageControl1->setMinimumHeight(260);
    body()->addWidget(PageControl1, 1);
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { guarded([this] { writePreview(); }); });
}

void GridDialog::followCount(SpinEdit *count, bool columns)
{
    connect(count, &SpinEdit::textChanged, this, [this, columns](const QString &text) {
        // A text that is no integer yet (emptied while typing) leaves the grid as it is.
        const std::optional<int> n = gridCount(text.toStdString());
        if (!n)
            return;
        if (columns)
            StringGrid1->showSize(StringGrid1->shownRows(), *n);
        else
            StringGrid1->showSize(*n, StringGrid1->shownColumns());
    });
}

CellRows GridDialog::cells() const
{
    StringGrid1->commitEdit();
    CellRows rows;
    for (const std::vector<QString> &row : StringGrid1->shownCells()) {
        rows.emplace_back();
        for (const QString &cell : row)
            rows.back().push_back(encode(cell));
    }
    return rows;
}

void GridDialog::writePreview()
{
    // The engine is large: it starts only when a preview is first asked for.
    if (!PreviewHTML1) {
        PreviewHTML1 = new TPreviewHTML;
        previewPage_->layout()->addWidget(PreviewHTML1);
    }
    const QString file = builderPreviewFile();
    std::string text = composed();
    if (!text.ends_with("\r\n"))
        text += "\r\n"; // saved as lines, the last one ended too
    writeFileAtomically(file.toStdString(), text);
    PreviewHTML1->Navigate(file);
}

} // namespace vq
