#pragma once
// Hands a finished message to an SMTP server over libcurl: STARTTLS, TLS or plain, an optional
// login, and time-outs for connecting and for a stalled transfer. A refused recipient fails the
// whole message, so nobody gets a mail the sender believes unsent.
#include "tools/mail/mail_account.h"

#include <string>
#include <vector>

namespace vq {

struct SmtpOutcome {
    bool ok = true;
    std::string reason; // libcurl's words for what went wrong
    explicit operator bool() const { return ok; }
};

SmtpOutcome sendSmtp(const MailAccount &account, const std::string &from,
                     const std::vector<std::string> &recipients, const std::string &message);

} // namespace vq
