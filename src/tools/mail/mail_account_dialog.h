#pragma once
// The mail account: server, port, security, login and sender. OK keeps it in the store.
#include "tools/mail/mail_account.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace vq {

class MailAccountDialog : public QDialog {
    Q_OBJECT
public:
    MailAccountDialog(const MailAccount &account, QWidget *parent);

    QLineEdit *ServerEdit, *UserEdit, *PasswordEdit, *SenderNameEdit, *SenderAddressEdit,
        *CAFileEdit;
    QSpinBox *PortEdit;
    QComboBox *SecurityCombo;

    MailAccount account() const;
};

// Runs the dialog; on OK the account is stored and `account` updated. True on OK.
bool editMailAccount(MailAccount &account, QWidget *parent);

} // namespace vq
