/*
 * Reads and writes the address book as one recipient per line and looks typed names up in it. load
 * and save go through the file helpers, which throw FileError. find works only on the entries held
 * in memory.
 */
#include "tools/mail/address_book.h"

#include "base/file_error.h"
#include "base/program_folders.h"
#include "editor/document_codec.h"

#include <QFileInfo>

namespace vq {

QString AddressBook::defaultPath()
{
    return ProgramFolders::homeFile(QStringLiteral("addressbook.vql"));
}

void AddressBook::load(const QString &path)
{
    // The book is cleared first, so a missing file leaves it empty rather than holding the
    // previous entries.
    entries.clear();
    if (!QFileInfo::exists(path))
        return;
    ReadOptions options;
    options.maxBytes = 16 * 1024 * 1024;
    const std::string bytes = readWholeFile(path.toStdString(), options);
    const QString text = DocumentCodec(DocumentCodec::detect(bytes)).decode(bytes);
    // trimmed() also drops the '\r' that save writes before each '\n'. Lines that
    // recipientFromTyped rejects, blank ones included, are skipped.
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (const auto r = recipientFromTyped(line.trimmed()))
            entries << *r;
}

void AddressBook::save(const QString &path) const
{
    QString text;
    for (const MailRecipient &r : entries)
        text += r.display() + QStringLiteral("\r\n");
    writeFileAtomically(path.toStdString(), text.toUtf8().toStdString());
}

QList<MailRecipient> AddressBook::find(const QString &typed) const
{
    const QString t = typed.trimmed();
    QList<MailRecipient> exact, partial;
    if (t.isEmpty())
        return exact;
    for (const MailRecipient &r : entries) {
        if (r.name.compare(t, Qt::CaseInsensitive) == 0 ||
            r.address.compare(t, Qt::CaseInsensitive) == 0)
            exact << r;
        else if (r.name.contains(t, Qt::CaseInsensitive))
            partial << r;
    }
    // Exact matches win outright: with entries named Ann and Ann Lee, typing ann returns only Ann.
    // Partial matches are tried against the name, never the address.
    return exact.isEmpty() ? partial : exact;
}

} // namespace vq
