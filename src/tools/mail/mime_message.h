#pragma once
// The message as it travels: headers with RFC 2047 words for anything not ASCII, the text as
// UTF-8 quoted-printable with CR LF breaks, attachments in base64.
#include "tools/mail/mail_address.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

namespace vq {

// Input that would forge headers or that names no usable file; the message is not made.
class MailInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MailAttachment {
    QString fileName;  // as the recipient sees it
    std::string bytes; // the file's contents
};

struct MailMessage {
    MailRecipient from;
    QList<MailRecipient> to, cc; // Bcc recipients travel in the envelope only
    QString subject;
    QString text;
    std::vector<MailAttachment> attachments;
    bool receipt = false; // ask for a read receipt (Disposition-Notification-To)
};

inline constexpr int MaxSubjectLength = 255;
// The subject cut at 255 characters (never inside a surrogate pair).
QString cutSubject(const QString &subject);

// The whole message, CR LF throughout. `boundary` must not occur in the message (callers pass
// a random one; "=_" cannot occur in quoted-printable or base64). Throws MailInputError for a
// CR or LF in the subject, a name, an address or an attachment name.
std::string composeMime(const MailMessage &message, const QDateTime &date,
                        const std::string &boundary, const std::string &messageId);

// The pieces, for the tests and the curious.
std::string quotedPrintable(const QString &text);
std::string encodedHeaderText(const QString &text); // RFC 2047 when needed
std::string base64Lines(const std::string &bytes);

} // namespace vq
