#pragma once
// Insert > Channel...: writes a channel definition file into a folder chosen when the dialog
// first shows, then inserts a link to it.
#include "insert/builder_dialog.h"
#include "insert/channel_definition.h"

class QLineEdit;

namespace vq {

class FieldForm;

class TChannel : public BuilderDialog {
    Q_OBJECT
public:
    explicit TChannel(ShellPort *shell);
    FieldForm *fields() const { return fields_; }
    QLineEdit *Edit3; // the target folder, hidden
    ChannelFields channelFields() const;

protected:
    void okClick() override;
    void showEvent(QShowEvent *event) override;

private:
    void chooseFolder();
    FieldForm *fields_;
    bool folderAsked_ = false;
};

// "knap_channel": the link to the file goes in at the caret.
class ChannelBuilder final : public DialogBuilder<TChannel> {
public:
    using DialogBuilder::DialogBuilder;
    void build(const TChannel &dialog) const override;
};

void showChannel(ShellPort &shell);

} // namespace vq
