#pragma once
// The address book behind name resolution: "Name <address>" lines in "addressbook.vql" in the
// program folder.
#include "tools/mail/mail_address.h"

#include <QList>
#include <QString>

namespace vq {

class AddressBook {
public:
    QList<MailRecipient> entries;

    static QString defaultPath();
    // A missing file is an empty book; lines that are no "Name <address>" are skipped.
    // Throws FileError when the file is there but cannot be read.
    void load(const QString &path = defaultPath());
    // Atomic; throws FileError.
    void save(const QString &path = defaultPath()) const;

    // The entries a typed name stands for: those whose name or address equals it (ignoring
    // case), else those whose name contains it.
    QList<MailRecipient> find(const QString &typed) const;
};

} // namespace vq
