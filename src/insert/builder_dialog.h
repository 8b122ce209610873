#pragma once
// The frame of the insertion dialogs that are more than one table row: the family's look (tool
// window, grey strip, "&Ok" and "&Cancel"), field texts as bytes of the active document, and
// the builder that inserts a dialog's composed text.
#include "app/builders.h"
#include "app/shell_ports.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vq {

class BuilderDialog : public QDialog {
    Q_OBJECT
public:
    QLabel *strip() const { return strip_; }
    QPushButton *okButton() const { return ok_; }
    QPushButton *cancelButton() const { return cancel_; }

protected:
    BuilderDialog(ShellPort *shell, const QString &className, const QString &caption,
                  const QString &stripText, const QString &okName = QStringLiteral("Button1"),
                  const QString &cancelName = QStringLiteral("Button2"));
    // Where the dialog puts its fields, between the strip and the buttons.
    QVBoxLayout *body() const { return body_; }
    std::string encode(const QString &text) const;
    // "&Ok": errors reach the error dialog and leave the dialog open.
    virtual void okClick() = 0;
    void showEvent(QShowEvent *event) override;

    ShellPort *shell_;

private:
    QLabel *strip_;
    QVBoxLayout *body_;
    QPushButton *ok_, *cancel_;
};

// A builder that inserts its dialog's composed() text at the active document's caret.
template <class Dialog>
class ComposedBuilder final : public DialogBuilder<Dialog> {
public:
    using DialogBuilder<Dialog>::DialogBuilder;
    void build(const Dialog &dialog) const override
    {
        this->shell_.insertIntoActive(dialog.composed());
    }
};

} // namespace vq
