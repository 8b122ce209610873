/*
 * Builds the text of an outgoing message. Header values are checked for line breaks, then kept as
 * printable ASCII or turned into UTF-8 base64 encoded words; the body text becomes
 * quoted-printable and attachments become base64 parts. composeMime is the entry point: it calls
 * mailbox and addressList for From, To and Cc, and cutSubject and encodedHeaderText for the
 * subject. It wraps text and attachments in a multipart/mixed body only when there is at least one
 * attachment. Bad input throws MailInputError, so no partial message is returned.
 */
#include "tools/mail/mime_message.h"

#include <QByteArray>
#include <QLocale>

namespace vq {

namespace {

const char *const Crlf = "\r\n";

// Throws rather than strips, so a CR or LF in a value can never start a new header line.
void refuseBreaks(const QString &text, const char *what)
{
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        throw MailInputError(std::string("A line break in ") + what + " is not allowed.");
}

// True only for characters from space to tilde; an empty string passes. Anything else goes through
// encodedWords.
bool isPlainHeaderText(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    // "=?" would read as the start of an encoded word.
    return !text.contains(QStringLiteral("=?"));
}

// One byte as a quoted-printable escape with upper-case hex: 0xE9 gives "=E9".
std::string hex2(unsigned char c)
{
    static const char digits[] = "0123456789ABCDEF";
    return {'=', digits[c >> 4], digits[c & 15]};
}

// Encoded words of at most 75 characters, never splitting a UTF-8 sequence.
std::string encodedWords(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string head = "=?UTF-8?B?", tail = "?=";
    constexpr qsizetype maxBytes = 45; // 60 base64 characters + 12 = 72
    std::string out;
    qsizetype i = 0;
    while (i < utf8.size()) {
        qsizetype n = std::min(maxBytes, utf8.size() - i);
        // Steps back while the byte at the cut is a UTF-8 continuation byte (10xxxxxx), so each
        // chunk ends on a whole character and may be up to three bytes short of 45.
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80)
            --n;
        // Words after the first go on a folded line: CR LF then a space continues the same header.
        if (!out.empty())
            out += "\r\n ";
        out += head + utf8.mid(i, n).toBase64().toStdString() + tail;
        i += n;
    }
    return out;
}

// Quotes the name when it holds any special such as a comma or dot, escaping " and \: Smith, J
// becomes "Smith, J". Callers pass only plain ASCII names, so the char cast keeps every character.
std::string quotedName(const QString &name)
{
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    bool needsQuotes = false;
    for (QChar c : name)
        needsQuotes = needsQuotes || specials.contains(c);
    if (!needsQuotes)
        return name.toStdString();
    std::string out = "\"";
    for (QChar c : name) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += char(c.unicode());
    }
    return out + '"';
}

std::string mailbox(const MailRecipient &r, const char *what)
{
    refuseBreaks(r.name, what);
    refuseBreaks(r.address, what);
    if (!isValidMailAddress(r.address))
        throw MailInputError(std::string("\"") + r.address.toStdString() +
                             "\" is not an e-mail address.");
    const std::string address = '<' + r.address.toStdString() + '>';
    // With no display name the bare address is written, without angle brackets.
    if (r.name.isEmpty())
        return r.address.toStdString();
    return (isPlainHeaderText(r.name) ? quotedName(r.name) : encodedWords(r.name)) + ' ' + address;
}

std::string addressList(const char *header, const QList<MailRecipient> &list, const char *what)
{
    std::string out = header;
    for (qsizetype i = 0; i < list.size(); ++i)
        out += (i ? ",\r\n " : " ") + mailbox(list[i], what);
    return out + Crlf;
}

std::string rfc2822Date(const QDateTime &date)
{
    // The C locale keeps day and month names in English whatever the user's locale.
    const QLocale c = QLocale::c();
    // The offset in minutes is split into hours and minutes with the sign kept apart: 330 gives
    // "+0530" and -90 gives "-0130".
    const int offset = date.offsetFromUtc() / 60;
    const int a = offset < 0 ? -offset : offset;
    return c.toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toStdString() +
           (offset < 0 ? '-' : '+') +
           QStringLiteral("%1%2")
               .arg(a / 60, 2, 10, QLatin1Char('0'))
               .arg(a % 60, 2, 10, QLatin1Char('0'))
               .toStdString();
}

// The file name parameter: quoted ASCII, or RFC 2231 for anything else.
std::string fileNameParameter(const char *parameter, const QString &name)
{
    if (isPlainHeaderText(name)) {
        std::string out = std::string(parameter) + "=\"";
        for (QChar c : name) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += char(c.unicode());
        }
        return out + '"';
    }
    // RFC 2231 extended form: "*=" marks it, UTF-8 is the charset, the language between the quotes
    // is empty, and unsafe bytes are percent-encoded.
    return std::string(parameter) + "*=UTF-8''" + name.toUtf8().toPercentEncoding().toStdString();
}

} // namespace

QString cutSubject(const QString &subject)
{
    // Counts characters, not UTF-16 units: a high surrogate with a unit after it advances by two
    // but counts once, so 255 emoji keep all 510 units.
    qsizetype units = 0;
    int characters = 0;
    while (units < subject.size() && characters < MaxSubjectLength) {
        units += subject[units].isHighSurrogate() && units + 1 < subject.size() ? 2 : 1;
        ++characters;
    }
    return subject.left(units);
}

std::string quotedPrintable(const QString &text)
{
    QString normal = text;
    // CR LF and lone CR both become LF, so each line is encoded alone and the lines are rejoined
    // with CR LF.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    std::string out;
    const QStringList lines = normal.split('\n');
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QByteArray bytes = lines[l].toUtf8();
        std::string line;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            const bool last = i + 1 == bytes.size();
            std::string piece;
            // Printable ASCII other than "=" stays as it is. A space or tab stays unless it ends
            // the line, where it becomes =20 or =09. Every other byte, UTF-8 included, is
            // hex-encoded.
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
                piece = std::string(1, char(c));
            else
                piece = hex2(c);
            // Soft break: no encoded line longer than 76 characters.
            if (line.size() + piece.size() > 75) {
                // Pieces are never split, so an =XY escape stays whole; the line holds at most 75
                // characters, which makes at most 76 with the "=".
                out += line + "=\r\n";
                line.clear();
            }
            line += piece;
        }
        out += line;
        if (l + 1 < lines.size())
            out += Crlf;
    }
    return out;
}

std::string encodedHeaderText(const QString &text)
{
    return isPlainHeaderText(text) ? text.toStdString() : encodedWords(text);
}

std::string base64Lines(const std::string &bytes)
{
    // The whole attachment is encoded at once, then cut into 76-character lines, each ended by CR
    // LF.
    const QByteArray all = QByteArray::fromStdString(bytes).toBase64();
    std::string out;
    for (qsizetype i = 0; i < all.size(); i += 76)
        out += all.mid(i, 76).toStdString() + Crlf;
    return out;
}

std::string composeMime(const MailMessage &m, const QDateTime &date, const std::string &boundary,
                        const std::string &messageId)
{
    // The full subject is checked before cutting, so a break past the 255th character still fails.
    refuseBreaks(m.subject, "the subject");
    std::string h = "From: " + mailbox(m.from, "the sender") + Crlf;
    if (!m.to.isEmpty())
        h += addressList("To:", m.to, "a recipient");
    if (!m.cc.isEmpty())
        h += addressList("Cc:", m.cc, "a recipient");
    h += "Subject: " + encodedHeaderText(cutSubject(m.subject)) + Crlf;
    h += "Date: " + rfc2822Date(date) + Crlf;
    h += "Message-ID: <" + messageId + '>' + Crlf;
    h += std::string("MIME-Version: 1.0") + Crlf;
    if (m.receipt)
        h += "Disposition-Notification-To: " + mailbox(m.from, "the sender") + Crlf;

    const std::string textPart =
        std::string("Content-Type: text/plain; charset=UTF-8\r\n"
                    "Content-Transfer-Encoding: quoted-printable\r\n\r\n") +
        quotedPrintable(m.text) + Crlf;
    // Without attachments the text part's headers follow the message headers directly, giving a
    // single-part message.
    if (m.attachments.empty())
        return h + textPart;

    std::string body = "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n" +
                       "This is a multi-part message in MIME format.\r\n";
    // Each part opens with "--" plus the boundary, and the text part comes first; the closing
    // delimiter adds "--" after the boundary.
    body += "--" + boundary + Crlf + textPart;
    for (const MailAttachment &a : m.attachments) {
        refuseBreaks(a.fileName, "an attachment name");
        body += "--" + boundary + Crlf;
        body += "Content-Type: application/octet-stream; " + fileNameParameter("name", a.fileName) +
                Crlf;
        body += std::string("Content-Transfer-Encoding: base64") + Crlf;
        body += "Content-Disposition: attachment; " + fileNameParameter("filename", a.fileName) +
                Crlf + Crlf;
        body += base64Lines(a.bytes);
    }
    return h + body + "--" + boundary + "--" + Crlf;
}

} // namespace vq
