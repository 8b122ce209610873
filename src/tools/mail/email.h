#pragma once
// The mail services the quick e-mail window works with: log on (an account that can send),
// resolve typed names to addresses, and send the message over SMTP.
#include "tools/mail/address_book.h"
#include "tools/mail/mail_account.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vq {

// The codes reported to OnMapiError, numbered as the mail services have always numbered them.
enum MailErrorCode {
    MailFailure = 2,
    MailLogonFailure = 3,
    MailAttachmentNotFound = 11,
    MailUnknownRecipient = 14,
    MailAmbiguousRecipient = 21
};

struct MailResult {
    bool ok = true;
    int code = 0;
    QString reason;         // what went wrong, for the error dialog's details
    QStringList unresolved; // typed names that stand for no address
    explicit operator bool() const { return ok; }
};

class TEmail {
public:
    QStringList Recipient, CC, Bcc;
    QString Subject; // cut at 255 characters when sent
    QString Text;
    QStringList Attachment; // full paths
    bool Acknowledge = false;
    // Shortens attachment names to 8.3-like names; off, since it mangles long names.
    bool TruncAttFN = false;

    MailAccount Account;
    AddressBook Book;

    // Asked when the stored account cannot send: may complete (and keep) it; true to go on.
    std::function<bool(MailAccount &)> OnLogonUI;
    // Asked when a typed name matches several book entries: the index chosen, or nothing.
    std::function<std::optional<int>(const QString &, const QList<MailRecipient> &)>
        OnChooseRecipient;
    std::function<void(int code, const QString &reason)> OnMapiError;

    bool loggedOn() const { return loggedOn_; }
    // Loads the account and the address book; true when the account can send.
    MailResult Logon();
    void Logoff() { loggedOn_ = false; }

    // The recipient a typed name stands for: an address itself, or one entry of the book.
    std::optional<MailRecipient> ResolveName(const QString &typed, int *code = nullptr);

    // Resolves every name first: with one unresolved name nothing is sent. The resolved
    // display names then replace the typed ones.
    MailResult SendMail();

private:
    MailResult fail(int code, const QString &reason);
    bool loggedOn_ = false;
};

// The attachment's name as sent (shortened when `truncate` is set).
QString attachmentFileName(const QString &path, bool truncate);

} // namespace vq
