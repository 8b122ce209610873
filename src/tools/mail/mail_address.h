#pragma once
// Recipients as the user types them: names separated by ";", each an address, a
// "Name <address>" pair, a "[address]" (used as typed), or a name to look up in the address book.
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

struct MailRecipient {
    QString name; // shown and written in the header; may be empty
    QString address;
    bool operator==(const MailRecipient &) const = default;
    // "Name <address>", or the address alone without a name.
    QString display() const;
};

// Split at every ";", each piece trimmed, empty pieces dropped.
QStringList splitRecipientNames(const QString &field);
// The field again: joined with ";" and no blanks.
QString joinRecipientNames(const QStringList &names);

// A plain mailbox: local@domain without blanks, controls, quotes, brackets or a second "@",
// a domain of dot-separated labels. Deliberately strict: what it accepts goes into headers.
bool isValidMailAddress(const QString &address);

// The typed text as a recipient when it names an address itself; nothing for a bare name.
std::optional<MailRecipient> recipientFromTyped(const QString &typed);

} // namespace vq
