/*
 * Implements TEmail. Logon loads the stored account and the address book and may ask OnLogonUI to
 * complete the account. ResolveName turns one typed name into a recipient. SendMail resolves every
 * typed name, reads the attachments, composes the MIME text and hands it to sendSmtp. SendMail
 * refuses to run before a successful Logon, and every failure goes through fail, which also
 * reports it to OnMapiError.
 */
#include "tools/mail/email.h"

#include "base/file_error.h"
#include "tools/mail/mime_message.h"
#include "tools/mail/smtp_client.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>

namespace vq {

namespace {

// The upper limit in bytes for reading each attachment, 64 MiB.
constexpr std::int64_t MaxAttachment = 64 * 1024 * 1024;

std::string randomHex()
{
    // A 64-bit value from the system generator in hexadecimal, so up to 16 digits with no leading
    // zeros.
    return QString::number(QRandomGenerator::system()->generate64(), 16).toStdString();
}

} // namespace

QString attachmentFileName(const QString &path, bool truncate)
{
    QString name = QFileInfo(path).fileName();
    // Example with truncation: quarterlyreport.xlsx has its first dot at index 15. It is cut to
    // start 8 characters before the dot, giving lyreport.xlsx, then to its last 12 characters,
    // giving yreport.xlsx. Any leading dots left by the cut are removed.
    if (!truncate || name.size() <= 12)
        return name;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot > 8)
        name = name.mid(dot - 8);
    if (name.size() > 12)
        name = name.right(12);
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name;
}

MailResult TEmail::fail(int code, const QString &reason)
{
    if (OnMapiError)
        OnMapiError(code, reason);
    return {false, code, reason, {}};
}

MailResult TEmail::Logon()
{
    // A second Logon does nothing and does not reload the account or the book.
    if (loggedOn_)
        return {};
    Account = MailAccount::load();
    try {
        Book.load();
    } catch (const FileError &) {
        Book.entries.clear(); // names then resolve as addresses only
    }
    // The account is checked again after the callback, because the callback may return true
    // without completing it.
    if (!Account.complete() && !(OnLogonUI && OnLogonUI(Account)))
        return fail(MailLogonFailure, QStringLiteral("No mail account is set up."));
    if (!Account.complete())
        return fail(MailLogonFailure, QStringLiteral("The mail account is not complete."));
    loggedOn_ = true;
    return {};
}

std::optional<MailRecipient> TEmail::ResolveName(const QString &typed, int *code)
{
    if (auto r = recipientFromTyped(typed))
        return r;
    const QList<MailRecipient> found = Book.find(typed);
    if (found.size() == 1)
        return found.first();
    if (found.size() > 1 && OnChooseRecipient)
        if (const std::optional<int> i = OnChooseRecipient(typed, found);
            i && *i >= 0 && *i < found.size())
            return found[*i];
    // code is set only on failure. No book match gives MailUnknownRecipient; several matches with
    // no choice made give MailAmbiguousRecipient.
    if (code)
        *code = found.isEmpty() ? MailUnknownRecipient : MailAmbiguousRecipient;
    return std::nullopt;
}

MailResult TEmail::SendMail()
{
    if (!loggedOn_)
        return fail(MailLogonFailure, QStringLiteral("Not logged on."));
    MailMessage m;
    m.from = {Account.senderName, Account.senderAddress};
    QList<MailRecipient> bcc;
    QStringList unresolved;
    int code = 0;
    // Each typed name that resolves is rewritten in place to its display form. code keeps the code
    // of the last name that failed.
    for (auto [names, out] : {std::pair{&Recipient, &m.to}, {&CC, &m.cc}, {&Bcc, &bcc}})
        for (QString &name : *names) {
            if (const auto r = ResolveName(name, &code)) {
                *out << *r;
                name = r->display();
            } else {
                unresolved << name;
            }
        }
    if (!unresolved.isEmpty()) {
        MailResult r =
            fail(code, QStringLiteral("No address found for: ") + joinRecipientNames(unresolved));
        r.unresolved = unresolved;
        return r;
    }
    std::vector<std::string> envelope;
    // Bcc recipients join the SMTP envelope but are never put in the MailMessage, so they do not
    // appear in the headers.
    for (const auto *list : {&m.to, &m.cc, &bcc})
        for (const MailRecipient &r : *list)
            envelope.push_back(r.address.toStdString());
    if (envelope.empty())
        return fail(MailUnknownRecipient, QStringLiteral("The message has no recipients."));

    try {
        for (const QString &path : Attachment) {
            if (!QFileInfo(path).isFile())
                return fail(MailAttachmentNotFound,
                            QStringLiteral("The attachment \"%1\" is missing.").arg(path));
            ReadOptions options;
            options.maxBytes = MaxAttachment;
            m.attachments.push_back(
                {attachmentFileName(path, TruncAttFN), readWholeFile(path.toStdString(), options)});
        }
        m.subject = Subject;
        m.text = Text;
        m.receipt = Acknowledge;
        // The domain for the generated id is the sender address after its first '@'.
        const std::string domain = Account.senderAddress.section('@', 1).toStdString();
        const std::string message =
            composeMime(m, QDateTime::currentDateTime(), "=_vq_" + randomHex() + randomHex(),
                        randomHex() + '.' + randomHex() + '@' + domain);
        const SmtpOutcome sent =
            sendSmtp(Account, Account.senderAddress.toStdString(), envelope, message);
        if (!sent)
            return fail(MailFailure, QString::fromStdString(sent.reason));
    } catch (const std::exception &e) { // FileError, MailInputError
        return fail(MailFailure, QString::fromStdString(e.what()));
    }
    return {};
}

} // namespace vq
