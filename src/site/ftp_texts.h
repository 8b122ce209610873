#pragma once
// The texts the FTP control shows: status lines, failures with the server's reply code, and
// the Date and Type columns of the remote file view.
#include "site/ftp_session.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace vq::ftp_text {

// "12,345"
QString groupedThousands(std::int64_t value);
// "Transfer completed (12,345 bytes in 7 files)"
QString transferCompleted(std::int64_t bytes, int files);
// "Could not delete a.htm" + " (FTP Error 550)", or the reason when no reply came.
QString failure(const QString &what, const FtpOutcome &outcome);
// The reason of a failure as one line: the server's reply, or what went wrong on the way.
QString reason(const FtpOutcome &outcome);
// The locale's short date and long time; empty for a time the server did not give.
QString listingDate(const QDateTime &time);
// The name of the kind of file from the MIME database; unknown kinds read "HTM File".
QString typeName(const std::string &name, bool folder);

} // namespace vq::ftp_text
