#pragma once
// The address book window behind "...": pick entries for To and Cc, add and delete entries.
// And the small list that asks which of several entries a typed name meant.
#include "tools/mail/address_book.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vq {

class AddressBookDialog : public QDialog {
    Q_OBJECT
public:
    AddressBookDialog(AddressBook &book, const QStringList &to, const QStringList &cc,
                      QWidget *parent);

    QListWidget *EntryList, *ToList, *CcList;
    QLineEdit *NameEdit, *AddressEdit;
    QPushButton *ToButton, *CcButton, *AddButton, *DeleteButton;

    QStringList to() const;
    QStringList cc() const;
    void addEntry();
    void deleteEntry();

private:
    void showBook();
    void pick(QListWidget *into);
    AddressBook &book_;
};

// Runs the address book over `to` and `cc` (typed names); on OK they hold the chosen ones and
// the book is saved. True on OK.
bool chooseFromAddressBook(AddressBook &book, QStringList &to, QStringList &cc, QWidget *parent);

// Which of `candidates` `typed` meant; nothing when cancelled.
std::optional<int> chooseRecipient(const QString &typed, const QList<MailRecipient> &candidates,
                                   QWidget *parent);

} // namespace vq
