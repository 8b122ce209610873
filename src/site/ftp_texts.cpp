/*
 * Pure helpers that turn sizes, outcomes, times and file names into the texts the FTP control
 * shows; none of them keeps state except the shared MIME database.
 */
#include "site/ftp_texts.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace vq::ftp_text {

QString groupedThousands(std::int64_t value)
{
    // Groups digits from the right. For 1234567, inserts go at 4 and then at 1, giving
    // "1,234,567". For 999 the start index is 0, so the loop never runs.
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, ',');
    return value < 0 ? '-' + digits : digits;
}

QString transferCompleted(std::int64_t bytes, int files)
{
    return QStringLiteral("Transfer completed (%1 bytes in %2 files)")
        .arg(groupedThousands(bytes))
        .arg(files);
}

QString reason(const FtpOutcome &outcome)
{
    // A timeout keeps its reason but is marked as one: "timed out: <reason>".
    if (outcome.timedOut)
        return QStringLiteral("timed out: ") + QString::fromStdString(outcome.reason);
    return QString::fromStdString(outcome.reason);
}

QString failure(const QString &what, const FtpOutcome &outcome)
{
    // A positive reply means the server answered, and its code takes the place of the reason, e.g.
    // "Could not delete a.htm (FTP Error 550)".
    if (outcome.reply > 0)
        return QStringLiteral("%1 (FTP Error %2)").arg(what).arg(outcome.reply);
    return QStringLiteral("%1 (%2)").arg(what, reason(outcome));
}

QString listingDate(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const QLocale locale;
    // The server's time as it came: the long format without its time zone.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    // Removes each run of 't' and the blanks before it, e.g. "h:mm:ss AP t" becomes "h:mm:ss AP",
    // so no zone is appended.
    const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return locale.toString(time.date(), QLocale::ShortFormat) + ' ' +
           locale.toString(time.time(), timeFormat);
}

QString typeName(const std::string &name, bool folder)
{
    // Built once and reused by every call.
    static const QMimeDatabase mime;
    if (folder)
        return mime.mimeTypeForName(QStringLiteral("inode/directory")).comment();
    const QString fileName = QString::fromStdString(name);
    const QList<QMimeType> types = mime.mimeTypesForFileName(fileName);
    // Takes the first type matched by the name's pattern.
    if (!types.isEmpty())
        return types.first().comment();
    const qsizetype dot = fileName.lastIndexOf('.');
    // Fallback: "a.htm" gives "HTM File"; no dot, or a trailing dot, gives "File".
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1).toUpper();
    return extension.isEmpty() ? QStringLiteral("File") : extension + QStringLiteral(" File");
}

} // namespace vq::ftp_text
