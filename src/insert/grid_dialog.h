#pragma once
// What the table and list dialogs share: count fields that size an editable grid, a second tab
// that previews the text the builder would insert, and the preview file in a private folder
// of this run.
#include "insert/builder_dialog.h"
#include "insert/table_list.h"

class QTabWidget;

namespace vq {

class BuilderGrid;
class SpinEdit;
class TPreviewHTML;

class GridDialog : public BuilderDialog {
    Q_OBJECT
public:
    QTabWidget *PageControl1;
    BuilderGrid *StringGrid1;
    // The browser of the "Preview" tab, made on the first tab change.
    TPreviewHTML *previewHtml() const { return PreviewHTML1; }

    // The text the builder inserts.
    virtual std::string composed() const = 0;

protected:
    GridDialog(ShellPort *shell, const QString &className, const QString &caption,
               const QString &stripText, const QString &gridTab, int cellWidth);
    // Every change of `count` sets the grid's column (or row) count.
    void followCount(SpinEdit *count, bool columns);
    // The shown cells as bytes of the active document.
    CellRows cells() const;

private:
    void writePreview();

    QWidget *previewPage_;
    TPreviewHTML *PreviewHTML1 = nullptr;
};

// "velquint_preview.htm" in a folder only this run uses; throws FileError when that folder
// cannot be made.
QString builderPreviewFile();

} // namespace vq
