/*
 * Escapes the addresses and titles read from browser records before they are written into link
 * markup.
 */
#include "tools/history/record_escaping.h"

namespace vq {

QString safeLinkAddress(const QString &address)
{
    QString out;
    out.reserve(address.size());
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        // E.g. a space becomes %20, '"' becomes %22 and DEL becomes %7F; characters above 0x7F
        // pass unchanged.
        if (u <= 0x20 || u == 0x7F || u == '"' || u == '<' || u == '>')
            out += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

QString safeLinkText(const QString &text)
{
    QString out = text;
    // '&' is replaced first, so the ampersands of the entities added afterwards are not escaped
    // again.
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

} // namespace vq
