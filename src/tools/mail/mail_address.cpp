/*
 * Parses and checks recipients as the user types them. It splits and joins the ;-separated field,
 * runs a strict address check built from per-character and per-label tests, and provides
 * recipientFromTyped, which accepts an address, a [address] or a Name <address>.
 */
#include "tools/mail/mail_address.h"

namespace vq {

QString MailRecipient::display() const
{
    // A name equal to the address is also dropped, so the address is not shown twice.
    return name.isEmpty() || name == address ? address
                                             : name + QStringLiteral(" <") + address + '>';
}

QStringList splitRecipientNames(const QString &field)
{
    QStringList names;
    // Example: ' a; ;b ' gives a and b.
    for (const QString &piece : field.split(QLatin1Char(';'))) {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString joinRecipientNames(const QStringList &names) { return names.join(QLatin1Char(';')); }

namespace {

bool isAtomChar(QChar c)
{
    // Only printable ASCII above space counts, minus the listed specials.
    if (c.unicode() > 0x7E || c.unicode() <= 0x20)
        return false;
    return !QStringLiteral("\"(),:;<>@[\\]").contains(c);
}

bool isDomainLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    for (QChar c : label)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != '-')
            return false;
    return true;
}

} // namespace

bool isValidMailAddress(const QString &address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    // The last '@' splits the local part from the domain. An '@' in first or last position, or an
    // address over 254 characters, fails.
    if (at <= 0 || at == address.size() - 1 || address.size() > 254)
        return false;
    const QStringView local = QStringView(address).first(at);
    const QStringView domain = QStringView(address).sliced(at + 1);
    if (local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.contains(QStringLiteral("..")))
        return false;
    for (QChar c : local)
        if (!isAtomChar(c))
            return false;
    // An empty label from a leading, trailing or doubled dot fails isDomainLabel.
    for (QStringView label : domain.split(QLatin1Char('.')))
        if (!isDomainLabel(label))
            return false;
    return true;
}

std::optional<MailRecipient> recipientFromTyped(const QString &typed)
{
    QString text = typed.trimmed();
    // "[address]" is taken as typed, without its brackets.
    const qsizetype open = text.indexOf(QLatin1Char('['));
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    // The first '[' and the first ']' are removed wherever they stand, and then the rest is
    // trimmed.
    if (open >= 0 && close >= 0) {
        text.remove(close, 1);
        text.remove(open, 1);
        text = text.trimmed();
    }
    if (isValidMailAddress(text))
        return MailRecipient{QString(), text};
    // "Name <address>"
    if (text.endsWith(QLatin1Char('>'))) {
        const qsizetype lt = text.lastIndexOf(QLatin1Char('<'));
        const QString address = text.mid(lt + 1, text.size() - lt - 2).trimmed();
        QString name = text.left(lt).trimmed();
        // One pair of surrounding double quotes is stripped from the name.
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
            name = name.mid(1, name.size() - 2);
        // lt below zero means there was no '<'. The name may not carry CR or LF, because it goes
        // into a header.
        if (lt >= 0 && isValidMailAddress(address) && !name.contains(QLatin1Char('\r')) &&
            !name.contains(QLatin1Char('\n')))
            return MailRecipient{name, address};
    }
    return std::nullopt;
}

} // namespace vq
