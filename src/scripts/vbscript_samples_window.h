#pragma once
// The VBScript samples: a list of 27 page features, any of which "&Insert" puts at the
// active document's caret; the window stays open beside the documents.
#include "app/builders.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace vq {

class ShellPort;

class TVBScript : public QDialog {
    Q_OBJECT
public:
    explicit TVBScript(ShellPort &shell);
    static TVBScript *open(ShellPort &shell);

    QTreeWidget *TreeView1;
    QPushButton *Button1, *Button2;
    // The selected sample's name; empty without a selection.
    QString selectedName() const;
    // Room for most of the list without scrolling.
    QSize sizeHint() const override { return {300, 460}; }

private:
    ShellPort &shell_;
};

// Knap_VB: the selected sample of the latest window, looked up by its exact name.
class VbSampleBuilder final : public DialogBuilder<TVBScript> {
public:
    using DialogBuilder::DialogBuilder;
    void build(const TVBScript &window) const override;
};

} // namespace vq
