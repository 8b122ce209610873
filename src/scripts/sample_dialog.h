#pragma once
// A sample browser: a list of sample names, the chosen sample's file shown in an editor, and
// "&Insert", which hands the whole text to the builder button.
#include "app/builders.h"
#include "editor/plus_memo.h"
#include "scripts/script_samples.h"

#include <QDialog>

class QComboBox;
class TPlusMemoView;

namespace vq {

class ShellPort;

struct SampleKind {
    QString className, caption, strip, folder, builder;
    const std::vector<Sample> &(*samples)();
    bool staysOpen;
};
// "TJavaScriptSamples1" (modal, closes after inserting) and "TDHTML" (stays open).
const SampleKind &javaScriptSampleKind();
const SampleKind &dhtmlSampleKind();

class SampleDialog : public QDialog {
    Q_OBJECT
public:
    SampleDialog(const SampleKind &kind, ShellPort &shell);
    ~SampleDialog() override;
    // A new window as the latest of its kind: modal, or shown beside the documents.
    static SampleDialog *open(const SampleKind &kind, ShellPort &shell);

    const SampleKind &kind() const { return kind_; }
    QComboBox *ComboBox1;
    TPlusMemo PlusMemo1;
    // Loads the named sample; a missing or unreadable file throws and keeps the text.
    void choose(const QString &name);
    void insertClick();
    // Room for a sample's lines; the layout alone would ask for a small window.
    QSize sizeHint() const override { return {620, 440}; }

private:
    const SampleKind &kind_;
    ShellPort &shell_;
};

// Knap_Samp and Knap_DHTML: the latest sample window's whole text into the active document.
class SampleBuilder final : public DialogBuilder<SampleDialog> {
public:
    using DialogBuilder::DialogBuilder;
    void build(const SampleDialog &dialog) const override;
};

} // namespace vq
