#pragma once
// One dialog for the three homepage wizards: the form's fields on their tabs, "&Ok" and
// "&Cancel". Each use is a new dialog with empty fields.
#include <QDialog>

#include <string>
#include <vector>

class QPushButton;

namespace vq {

class ShellPort;

namespace templates {
struct WizardForm;
}

class TWizard : public QDialog {
    Q_OBJECT
public:
    explicit TWizard(const templates::WizardForm &form, QWidget *parent = nullptr);

    // The field's editor, in the form's field order.
    QWidget *field(int index) const { return fields_[size_t(index)]; }
    QString text(int index) const;
    QPushButton *OkBtn;
    QPushButton *CancelBtn;

private:
    std::vector<QWidget *> fields_;
};

// Runs the wizard; on "&Ok" its page replaces the active document's text.
void runWizard(const templates::WizardForm &form, ShellPort &shell);

} // namespace vq
