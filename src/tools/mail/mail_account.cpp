/*
 * Loads and saves MailAccount in the DataStore under Velquint 5 / Mail, one value per field, and
 * tells whether an account is enough to send.
 */
#include "tools/mail/mail_account.h"

#include "store/data_store.h"
#include "tools/mail/mail_address.h"

namespace vq {

namespace {

DataStore accountStore()
{
    DataStore s;
    s.Registry.Path = QStringLiteral("Velquint 5");
    s.Registry.Section = QStringLiteral("Mail");
    s.ErrorStr.clear();
    return s;
}

} // namespace

bool MailAccount::complete() const
{
    // The port must fit 1 to 65535 and the sender address must pass isValidMailAddress; user and
    // password may be empty.
    return !server.trimmed().isEmpty() && port > 0 && port < 65536 &&
           isValidMailAddress(senderAddress);
}

MailAccount MailAccount::load()
{
    const DataStore s = accountStore();
    MailAccount a;
    a.server = s.ReadString(QStringLiteral("Server"));
    // A missing or non-positive stored port keeps the default 587.
    if (const int port = s.ReadInteger(QStringLiteral("Port")); port > 0)
        a.port = port;
    const int security = s.ReadInteger(QStringLiteral("Security"));
    // Maps the stored integer back to the enum: 1 is Tls, 2 is None, and 0 or any other value is
    // StartTls.
    a.security = security == Tls ? Tls : security == None ? None : StartTls;
    a.user = s.ReadString(QStringLiteral("User"));
    a.password = s.ReadString(QStringLiteral("Password"));
    a.senderName = s.ReadString(QStringLiteral("SenderName"));
    a.senderAddress = s.ReadString(QStringLiteral("SenderAddress"));
    a.caFile = s.ReadString(QStringLiteral("CAFile"));
    return a;
}

void MailAccount::save() const
{
    const DataStore s = accountStore();
    s.WriteString(QStringLiteral("Server"), server);
    s.WriteInteger(QStringLiteral("Port"), port);
    // Written as the enum's integer, which load maps back. timeoutSeconds is not stored, so it
    // holds its default after load.
    s.WriteInteger(QStringLiteral("Security"), security);
    s.WriteString(QStringLiteral("User"), user);
    s.WriteString(QStringLiteral("Password"), password);
    s.WriteString(QStringLiteral("SenderName"), senderName);
    s.WriteString(QStringLiteral("SenderAddress"), senderAddress);
    s.WriteString(QStringLiteral("CAFile"), caFile);
}

} // namespace vq
