/*
 * Shows a MailAccount as editable fields and builds a new one from them. editMailAccount runs the
 * dialog and stores the result on OK.
 */
#include "tools/mail/mail_account_dialog.h"

#include "app/error_dialog.h"
#include "app/ui_services.h"
#include "widgets/dialog_look.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vq {

MailAccountDialog::MailAccountDialog(const MailAccount &a, QWidget *parent) : QDialog(parent)
{
    setObjectName("MailAccountDialog");
    setDialogLook(this, QStringLiteral("Mail Account"));
    // Each text field starts with the account's value and a minimum width of 260.
    const auto edit = [](const char *name, const QString &text) {
        auto *e = new QLineEdit(text);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(260);
        return e;
    };
    ServerEdit = edit("ServerEdit", a.server);
    PortEdit = new QSpinBox;
    PortEdit->setObjectName("PortEdit");
    // QSpinBox clamps a stored port outside 1 to 65535 into that range when the value is set.
    PortEdit->setRange(1, 65535);
    PortEdit->setValue(a.port);
    SecurityCombo = new QComboBox;
    SecurityCombo->setObjectName("SecurityCombo");
    // The item order matches the Security enum (StartTls, Tls, None), so index and enum value
    // convert directly both ways.
    SecurityCombo->addItems(
        {QStringLiteral("STARTTLS"), QStringLiteral("TLS"), QStringLiteral("None")});
    SecurityCombo->setCurrentIndex(a.security);
    UserEdit = edit("UserEdit", a.user);
    PasswordEdit = edit("PasswordEdit", a.password);
    PasswordEdit->setEchoMode(QLineEdit::Password);
    SenderNameEdit = edit("SenderNameEdit", a.senderName);
    SenderAddressEdit = edit("SenderAddressEdit", a.senderAddress);
    CAFileEdit = edit("CAFileEdit", a.caFile);
    // An empty field means the system's certificates, as the placeholder says.
    CAFileEdit->setPlaceholderText(QStringLiteral("the system's certificates"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("SMTP server:"), ServerEdit);
    fields->addRow(QStringLiteral("Port:"), PortEdit);
    fields->addRow(QStringLiteral("Security:"), SecurityCombo);
    fields->addRow(QStringLiteral("User name:"), UserEdit);
    fields->addRow(QStringLiteral("Password:"), PasswordEdit);
    fields->addRow(QStringLiteral("Your name:"), SenderNameEdit);
    fields->addRow(QStringLiteral("Your e-mail address:"), SenderAddressEdit);
    fields->addRow(QStringLiteral("Trusted certificates:"), CAFileEdit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QVBoxLayout *body =
        addStripAndBody(this, QStringLiteral("The account your mail is sent through"));
    body->addLayout(fields);
    body->addWidget(buttons);
    centreOnParent(this);
}

MailAccount MailAccountDialog::account() const
{
    // Built from a fresh MailAccount, so timeoutSeconds is the default 30 rather than the caller's
    // value.
    MailAccount a;
    // Server, sender address and certificate file are trimmed; user, password and sender name are
    // kept as typed.
    a.server = ServerEdit->text().trimmed();
    a.port = PortEdit->value();
    a.security = MailAccount::Security(SecurityCombo->currentIndex());
    a.user = UserEdit->text();
    a.password = PasswordEdit->text();
    a.senderName = SenderNameEdit->text();
    a.senderAddress = SenderAddressEdit->text().trimmed();
    a.caFile = CAFileEdit->text().trimmed();
    return a;
}

bool editMailAccount(MailAccount &account, QWidget *parent)
{
    MailAccountDialog dialog(account, parent);
    if (ui().exec(&dialog) != QDialog::Accepted)
        return false;
    // The caller's account is replaced before the save is attempted.
    account = dialog.account();
    guarded([&] { account.save(); });
    return true;
}

} // namespace vq
