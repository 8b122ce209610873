/*
 * Builds the address book window over a book passed by reference. Entries are shown as display()
 * lines, copied into the To and Cc lists, added from the two edits and deleted from the book, and
 * showBook redraws the entry list after each change. chooseFromAddressBook runs the window on a
 * copy of the book and keeps that copy only on OK, saving it when its entries changed.
 * chooseRecipient is a separate single-choice list for a typed name that several entries match.
 */
#include "tools/mail/address_book_dialog.h"

#include "app/error_dialog.h"
#include "app/ui_services.h"
#include "widgets/dialog_look.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Makes a named list that allows several selected rows; chooseRecipient narrows it to a single
// selection afterwards.
QListWidget *list(const char *name, const QStringList &items)
{
    auto *l = new QListWidget;
    l->setObjectName(QLatin1String(name));
    l->addItems(items);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

// Returns the rows' texts in list order, which is what to() and cc() hand back.
QStringList texts(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// Deletes the selected entries of a list on Delete.
void removeSelected(QListWidget *l) { qDeleteAll(l->selectedItems()); }

} // namespace

AddressBookDialog::AddressBookDialog(AddressBook &book, const QStringList &to,
                                     const QStringList &cc, QWidget *parent)
    : QDialog(parent), book_(book)
{
    setObjectName("AddressBookDialog");
    setDialogLook(this, QStringLiteral("Address Book"));
    EntryList = list("EntryList", {});
    ToList = list("ToList", to);
    CcList = list("CcList", cc);
    NameEdit = new QLineEdit;
    NameEdit->setObjectName("NameEdit");
    NameEdit->setPlaceholderText(QStringLiteral("Name"));
    AddressEdit = new QLineEdit;
    AddressEdit->setObjectName("AddressEdit");
    AddressEdit->setPlaceholderText(QStringLiteral("E-mail address"));
    ToButton = makeDialogButton(QStringLiteral("To ->"), "ToButton");
    CcButton = makeDialogButton(QStringLiteral("Cc ->"), "CcButton");
    AddButton = makeDialogButton(QStringLiteral("Add"), "AddButton");
    DeleteButton = makeDialogButton(QStringLiteral("Delete"), "DeleteButton");
    auto *removeTo = makeDialogButton(QStringLiteral("Remove"), "RemoveToButton");
    auto *removeCc = makeDialogButton(QStringLiteral("Remove"), "RemoveCcButton");
    // To and Cc both append the selected entries' display lines; pick does not skip lines that are
    // already there.
    connect(ToButton, &QPushButton::clicked, this, [this] { pick(ToList); });
    connect(CcButton, &QPushButton::clicked, this, [this] { pick(CcList); });
    connect(AddButton, &QPushButton::clicked, this, [this] { addEntry(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { deleteEntry(); });
    // The Remove buttons act only on the To or Cc list, never on the book.
    connect(removeTo, &QPushButton::clicked, this, [this] { removeSelected(ToList); });
    connect(removeCc, &QPushButton::clicked, this, [this] { removeSelected(CcList); });
    // Fills EntryList, whose rows must mirror book_.entries in the same order, because deleteEntry
    // maps selected rows to entry indices.
    showBook();

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Addresses:")), 0, 0);
    // The entry list spans rows 1 to 4, so it sits beside both the To row (1) and the Cc row (3).
    grid->addWidget(EntryList, 1, 0, 4, 1);
    grid->addWidget(ToButton, 1, 1);
    grid->addWidget(ToList, 1, 2);
    grid->addWidget(removeTo, 1, 3, Qt::AlignTop);
    grid->addWidget(CcButton, 3, 1);
    grid->addWidget(CcList, 3, 2);
    grid->addWidget(removeCc, 3, 3, Qt::AlignTop);
    auto *entry = new QHBoxLayout;
    entry->addWidget(NameEdit);
    entry->addWidget(AddressEdit);
    entry->addWidget(AddButton);
    entry->addWidget(DeleteButton);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Choose the recipients"));
    body->addLayout(grid);
    body->addLayout(entry);
    body->addWidget(buttons);
    centreOnParent(this);
}

void AddressBookDialog::showBook()
{
    EntryList->clear();
    for (const MailRecipient &r : book_.entries)
        EntryList->addItem(r.display());
}

void AddressBookDialog::pick(QListWidget *into)
{
    for (const QListWidgetItem *item : EntryList->selectedItems())
        into->addItem(item->text());
}

void AddressBookDialog::addEntry()
{
    const MailRecipient r{NameEdit->text().trimmed(), AddressEdit->text().trimmed()};
    // Angle brackets in the name are also refused, because the saved line Name <address> is read
    // back by splitting at its last '<'. An empty name is allowed and displays as the address
    // alone.
    if (!isValidMailAddress(r.address) || r.name.contains('<') || r.name.contains('>')) {
        ui().message(QStringLiteral("\"%1\" is not an e-mail address.").arg(r.address),
                     QStringLiteral("Velquint 5"), MessageKind::Warning);
        return;
    }
    // Only the book the dialog was given changes here; the file is written by
    // chooseFromAddressBook.
    book_.entries << r;
    NameEdit->clear();
    AddressEdit->clear();
    showBook();
}

void AddressBookDialog::deleteEntry()
{
    // Runs from the last row down, so removeAt does not shift the indices of rows still to be
    // checked.
    for (int i = EntryList->count() - 1; i >= 0; --i)
        if (EntryList->item(i)->isSelected())
            book_.entries.removeAt(i);
    showBook();
}

QStringList AddressBookDialog::to() const { return texts(ToList); }

QStringList AddressBookDialog::cc() const { return texts(CcList); }

bool chooseFromAddressBook(AddressBook &book, QStringList &to, QStringList &cc, QWidget *parent)
{
    // Works on a copy, so Cancel drops every add and delete made in the window.
    AddressBook edited = book;
    AddressBookDialog dialog(edited, to, cc, parent);
    if (ui().exec(&dialog) != QDialog::Accepted)
        return false;
    to = dialog.to();
    cc = dialog.cc();
    // Only a changed list is stored back and saved, and the save runs inside guarded.
    if (edited.entries != book.entries) {
        book = edited;
        guarded([&] { book.save(); });
    }
    return true;
}

std::optional<int> chooseRecipient(const QString &typed, const QList<MailRecipient> &candidates,
                                   QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("ChooseRecipientDialog");
    setDialogLook(&dialog, QStringLiteral("Check Names"));
    QStringList items;
    for (const MailRecipient &r : candidates)
        items << r.display();
    QListWidget *choices = list("RecipientList", items);
    choices->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row 0 starts selected, so pressing OK at once picks the first candidate. With no candidates
    // currentRow stays -1 and the result is empty.
    choices->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("\"%1\" matches more than one name:").arg(typed)));
    layout->addWidget(choices);
    layout->addWidget(buttons);
    centreOnParent(&dialog);
    if (ui().exec(&dialog) != QDialog::Accepted || choices->currentRow() < 0)
        return std::nullopt;
    return choices->currentRow();
}

} // namespace vq
