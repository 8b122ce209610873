/*
 * Builds the "VCard Creator" dialog and moves data between its controls and its card, msVCard1.
 * FormToCard and CardToForm pair each control with one field. The type check boxes are found again
 * by names built from the file's type names, so their names, captions and bit positions must share
 * one order. The file menu loads into and saves from msVCard1; saving can also put an HTML link to
 * the file into the shell's Memo1 channel.
 */
#include "tools/vcard/vcard_form.h"

#include "app/error_dialog.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "widgets/dialog_look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vq {

namespace {

struct EmailEntry {
    const char *caption;
    TmsEmailType type;
};
// The web-mail entry is a generic name; it stands for INTERNET like "Internet" after it.
const EmailEntry EmailEntries[] = {{"AOL", mseAOL},           {"AppleLink", mseAppleLink},
                                   {"AT&T Mail", mseATTMail}, {"CompuServe", mseCompuserve},
                                   {"eWorl", mseeWorld},      {"Web Mail", mseInternet},
                                   {"IBM Mail", mseIBM},      {"Internet", mseInternet},
                                   {"MCI Mail", mseMCI},      {"PowerShare", msePowerShare},
                                   {"Prodigy", mseProdigy},   {"Telex", mseTelex},
                                   {"X.400 Service", mseX400}};

// In enumeration order. A caption's index is also the bit it sets and the type whose name goes
// into its box's object name.
const char *const AddressCaptions[AddressTypeCount] = {"Domestic", "International", "Postal",
                                                       "Parcel",   "Home",          "Work"};
const char *const PhoneCaptions[PhoneTypeCount] = {
    "Preferred", "Work", "Home",  "Voice", "Fax",  "Messaging", "Cellular",
    "Pager",     "BBS",  "Modem", "Car",   "ISDN", "Video"};

// "PREF" -> "Pref": the names read as the form's other names do.
QString nameCase(const char *fileName)
{
    // An empty name such as mseDefault's stays empty, because left(1) of "" is "".
    const QString s = QString::fromLatin1(fileName).toLower();
    return s.left(1).toUpper() + s.mid(1);
}

QString addressBoxName(TmsAddressType t, int n)
{
    // Example: msaDomestic, 1 gives "DOM" -> "Dom" + "1" + "CheckBox" = "Dom1CheckBox".
    return nameCase(addressTypeName(t)) + QString::number(n) + QStringLiteral("CheckBox");
}

QString phoneBoxName(TmsPhoneType t, int n)
{
    // Example: mstMessaging, 2 gives "Phone" + "2" + "Msg" + "CheckBox" = "Phone2MsgCheckBox".
    return QStringLiteral("Phone") + QString::number(n) + nameCase(phoneTypeName(t)) +
           QStringLiteral("CheckBox");
}

QLineEdit *edit(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMinimumWidth(180);
    return e;
}

QFormLayout *form()
{
    auto *f = new QFormLayout;
    // Lets the fields widen with the dialog instead of keeping their size hint.
    f->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return f;
}

const QString VcfFilterOpen = QStringLiteral("vCard file (*.vcf)|*.vcf|Any file (*.*)|*.*");
const QString VcfFilterSave = QStringLiteral("vCard file (*.vcf)|*.vcf|Any files (*.*)|*.*");

} // namespace

QStringList emailTypeCaptions()
{
    QStringList out;
    for (const EmailEntry &e : EmailEntries)
        out << QString::fromUtf8(e.caption);
    return out;
}

TmsEmailType emailTypeOfEntry(int entry)
{
    // -1 (nothing chosen) and any index past the 13 entries both give mseDefault.
    return entry < 0 || entry >= int(std::size(EmailEntries)) ? mseDefault
                                                              : EmailEntries[entry].type;
}

int emailEntryOfType(TmsEmailType type)
{
    for (int i = 0; i < int(std::size(EmailEntries)); ++i)
        if (EmailEntries[i].type == type)
            return i;
    // mseDefault has no entry, so the combo box shows no selection for it.
    return -1;
}

TvCardForm::TvCardForm(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("vCardForm");
    setDialogLook(this, QStringLiteral("VCard Creator"));
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName("PageControl1");
    // All the tabs are built before the loop below, so findChildren sees every type check box.
    PageControl1->addTab(identificationTab(), QStringLiteral("Identification"));
    PageControl1->addTab(homeTab(), QStringLiteral("Home"));
    PageControl1->addTab(workTab(), QStringLiteral("Work"));
    PageControl1->addTab(telecomTab(), QStringLiteral("Telecommunications"));
    PageControl1->addTab(otherTab(), QStringLiteral("Other"));
    for (QCheckBox *box : PageControl1->findChildren<QCheckBox *>())
        checkBoxes_.insert(box->objectName().toLower(), box);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    // Must come before setMenuBar, because MainMenu1 is created here.
    buildMenus();
    layout->setMenuBar(MainMenu1);
    layout->addWidget(PageControl1);
    centreOnParent(this);
}

void TvCardForm::buildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    QMenu *file = MainMenu1->addMenu(QStringLiteral("&File"));
    file->setObjectName("File1");
    // Every item goes into the File menu, gets the given object name and runs its slot on this
    // dialog.
    const auto add = [&](const char *name, const QString &caption, auto slot) {
        QAction *a = file->addAction(caption, this, slot);
        a->setObjectName(QLatin1String(name));
    };
    add("New1", QStringLiteral("&New"), [this] { New1Click(); });
    add("Open1", QStringLiteral("&Open..."), [this] { Open1Click(); });
    add("SaveAs1", QStringLiteral("Save &As..."), [this] { SaveAs1Click(); });
    add("SaveandasInsertasLink1", QStringLiteral("Save and as Insert as Link"),
        [this] { SaveandasInsertasLink1Click(); });
    file->addSeparator();
    add("Close1", QStringLiteral("&Close"), [this] { close(); });
    // The Options menu is added with no items.
    MainMenu1->addMenu(QStringLiteral("Options"))->setObjectName("Options1");
}

QWidget *TvCardForm::identificationTab()
{
    auto *page = new QWidget;
    QFormLayout *f = form();
    f->addRow(QStringLiteral("Family name:"), FamilyNameEdit = edit("FamilyNameEdit"));
    f->addRow(QStringLiteral("Given name:"), GivenNameEdit = edit("GivenNameEdit"));
    f->addRow(QStringLiteral("Additional names:"),
              AdditionalNamesEdit = edit("AdditionalNamesEdit"));
    f->addRow(QStringLiteral("Prefix:"), PrefixEdit = edit("PrefixEdit"));
    f->addRow(QStringLiteral("Suffix:"), SuffixEdit = edit("SuffixEdit"));
    f->addRow(QStringLiteral("Formatted name:"), FormattedNameEdit = edit("FormattedNameEdit"));
    page->setLayout(f);
    return page;
}

QWidget *TvCardForm::addressBox(int n)
{
    auto *box = new QGroupBox(QStringLiteral("Address %1").arg(n));
    QFormLayout *f = form();
    const auto name = [n](const char *stem) {
        // Example: "Street#Edit" with n = 2 becomes "Street2Edit".
        return QByteArray(stem).replace('#', QByteArray::number(n));
    };
    // Any n other than 1 fills the second address's members. The order here must match stems,
    // labels and addressEdits.
    QLineEdit **fields[] = {n == 1 ? &POAddress1Edit : &POAddress2Edit,
                            n == 1 ? &ExtendedAddress1Edit : &ExtendedAddress2Edit,
                            n == 1 ? &Street1Edit : &Street2Edit,
                            n == 1 ? &Locality1Edit : &Locality2Edit,
                            n == 1 ? &Region1Edit : &Region2Edit,
                            n == 1 ? &PostalCode1Edit : &PostalCode2Edit,
                            n == 1 ? &Country1Edit : &Country2Edit};
    const char *stems[] = {"POAddress#Edit", "ExtendedAddress#Edit", "Street#Edit", "Locality#Edit",
                           "Region#Edit",    "PostalCode#Edit",      "Country#Edit"};
    const char *labels[] = {"PO address:", "Extended address:", "Street:", "Locality:",
                            "Region:",     "Postal code:",      "Country:"};
    for (int i = 0; i < 7; ++i) {
        *fields[i] = edit(name(stems[i]).constData());
        f->addRow(QString::fromLatin1(labels[i]), *fields[i]);
    }
    auto *types = new QGridLayout;
    for (std::size_t t = 0; t < AddressTypeCount; ++t) {
        auto *c = new QCheckBox(QString::fromLatin1(AddressCaptions[t]));
        c->setObjectName(addressBoxName(TmsAddressType(t), n));
        // Three per row: the six types fill two rows, for example t = 4 (Home) lands at row 1,
        // column 1.
        types->addWidget(c, int(t) / 3, int(t) % 3);
    }
    f->addRow(types);
    box->setLayout(f);
    return box;
}

QWidget *TvCardForm::homeTab()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->addWidget(addressBox(1));
    row->addWidget(addressBox(2));
    return page;
}

QWidget *TvCardForm::workTab()
{
    auto *page = new QWidget;
    QFormLayout *f = form();
    f->addRow(QStringLiteral("Organisation:"), NameEdit = edit("NameEdit"));
    f->addRow(QStringLiteral("Unit:"), UnitEdit = edit("UnitEdit"));
    f->addRow(QStringLiteral("Job title:"), TitleEdit = edit("TitleEdit"));
    f->addRow(QStringLiteral("Role:"), RoleEdit = edit("RoleEdit"));
    page->setLayout(f);
    return page;
}

QWidget *TvCardForm::phoneBox(int n, QLineEdit *&number)
{
    auto *box = new QGroupBox(QStringLiteral("Phone %1").arg(n));
    auto *grid = new QGridLayout(box);
    // Written through the reference, so the caller's member points at this edit.
    number = edit(QStringLiteral("PhoneNumber%1Edit").arg(n).toLatin1().constData());
    grid->addWidget(new QLabel(QStringLiteral("Number:")), 0, 0);
    // Spans six columns so it lines up above the type boxes.
    grid->addWidget(number, 0, 1, 1, 6);
    for (std::size_t t = 0; t < PhoneTypeCount; ++t) {
        auto *c = new QCheckBox(QString::fromLatin1(PhoneCaptions[t]));
        c->setObjectName(phoneBoxName(TmsPhoneType(t), n));
        // Seven per row from grid row 1: t = 7 (Pager) lands at row 2, column 0, and the 13 types
        // fill two rows.
        grid->addWidget(c, 1 + int(t) / 7, int(t) % 7);
    }
    return box;
}

QWidget *TvCardForm::emailRow(int n, QComboBox *&type, QLineEdit *&address)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    type = new QComboBox;
    type->setObjectName(QStringLiteral("Email%1ComboBox").arg(n));
    type->addItems(emailTypeCaptions());
    // No type is chosen at first; an untouched box reads back as mseDefault.
    type->setCurrentIndex(-1);
    type->setMinimumContentsLength(12);
    address = edit(QStringLiteral("Email%1Edit").arg(n).toLatin1().constData());
    h->addWidget(new QLabel(QStringLiteral("Email %1:").arg(n)));
    h->addWidget(type);
    h->addWidget(address, 1);
    return row;
}

QWidget *TvCardForm::telecomTab()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(phoneBox(1, PhoneNumber1Edit));
    v->addWidget(phoneBox(2, PhoneNumber2Edit));
    v->addWidget(phoneBox(3, PhoneNumber3Edit));
    v->addWidget(emailRow(1, Email1ComboBox, Email1Edit));
    v->addWidget(emailRow(2, Email2ComboBox, Email2Edit));
    // Keeps the rows at the top when the page is taller than they are.
    v->addStretch();
    return page;
}

QWidget *TvCardForm::otherTab()
{
    auto *page = new QWidget;
    QFormLayout *f = form();
    CommentsMemo = new QPlainTextEdit;
    CommentsMemo->setObjectName("CommentsMemo");
    f->addRow(QStringLiteral("Comments:"), CommentsMemo);
    f->addRow(QStringLiteral("URL 1:"), URL1Edit = edit("URL1Edit"));
    f->addRow(QStringLiteral("URL 2:"), URL2Edit = edit("URL2Edit"));
    page->setLayout(f);
    return page;
}

std::array<QLineEdit *, 7> TvCardForm::addressEdits(int n) const
{
    // Same order as the stems in addressBox and the field arrays in FormToCard and CardToForm. Any
    // n other than 1 gives the second address.
    if (n == 1)
        return {POAddress1Edit, ExtendedAddress1Edit, Street1Edit, Locality1Edit,
                Region1Edit,    PostalCode1Edit,      Country1Edit};
    return {POAddress2Edit, ExtendedAddress2Edit, Street2Edit, Locality2Edit,
            Region2Edit,    PostalCode2Edit,      Country2Edit};
}

QCheckBox *TvCardForm::checkBox(const QString &name) const
{
    // value() gives null for a name with no box.
    return checkBoxes_.value(name.toLower());
}

void TvCardForm::FormToCard()
{
    // Cleared first, so any field this method does not set is left at its default rather than kept
    // from an earlier card.
    msVCard1.Clear();
    TmsNameRec &n = msVCard1.Identification.Name;
    // Braced in TmsNameRec's member order: family, given, additional, prefix, suffix.
    n = {FamilyNameEdit->text(), GivenNameEdit->text(), AdditionalNamesEdit->text(),
         PrefixEdit->text(), SuffixEdit->text()};
    msVCard1.Identification.FormattedName = FormattedNameEdit->text();

    TmsAddressRec *addresses[] = {&msVCard1.DeliveryInfo.Address1, &msVCard1.DeliveryInfo.Address2};
    for (int a = 0; a < 2; ++a) {
        TmsAddressRec &r = *addresses[a];
        QString *to[] = {&r.POAddress, &r.ExtendedAddress, &r.Street, &r.Locality,
                         &r.Region,    &r.PostalCode,      &r.Country};
        const auto edits = addressEdits(a + 1);
        for (int i = 0; i < 7; ++i)
            *to[i] = edits[i]->text();
        for (std::size_t t = 0; t < AddressTypeCount; ++t)
            r.Attributes.set(t, checkBox(addressBoxName(TmsAddressType(t), a + 1))->isChecked());
    }

    TmsTelecomInfo &tel = msVCard1.TelecomInfo;
    TmsPhoneRec *phones[] = {&tel.Phone1, &tel.Phone2, &tel.Phone3};
    QLineEdit *numbers[] = {PhoneNumber1Edit, PhoneNumber2Edit, PhoneNumber3Edit};
    for (int p = 0; p < 3; ++p) {
        phones[p]->Number = numbers[p]->text();
        for (std::size_t t = 0; t < PhoneTypeCount; ++t)
            phones[p]->Attributes.set(t,
                                      checkBox(phoneBoxName(TmsPhoneType(t), p + 1))->isChecked());
    }
    tel.Email1 = {emailTypeOfEntry(Email1ComboBox->currentIndex()), Email1Edit->text()};
    tel.Email2 = {emailTypeOfEntry(Email2ComboBox->currentIndex()), Email2Edit->text()};

    TmsBusinessInfo &work = msVCard1.BusinessInfo;
    work.Company = {NameEdit->text(), UnitEdit->text()};
    work.Title = TitleEdit->text();
    work.Role = RoleEdit->text();

    TmsExplanatoryInfo &other = msVCard1.ExplanatoryInfo;
    const QString comment = CommentsMemo->toPlainText();
    // An empty memo leaves Comment empty instead of holding one empty line. Example: "a\nb"
    // becomes ["a", "b"], and CardToForm joins it back the same way.
    if (!comment.isEmpty())
        other.Comment = comment.split(QLatin1Char('\n'));
    other.URL1 = URL1Edit->text();
    other.URL2 = URL2Edit->text();
}

void TvCardForm::CardToForm()
{
    const TmsNameRec &n = msVCard1.Identification.Name;
    FamilyNameEdit->setText(n.FamilyName);
    GivenNameEdit->setText(n.GivenName);
    AdditionalNamesEdit->setText(n.AdditionalNames);
    PrefixEdit->setText(n.Prefix);
    SuffixEdit->setText(n.Suffix);
    FormattedNameEdit->setText(msVCard1.Identification.FormattedName);

    const TmsAddressRec *addresses[] = {&msVCard1.DeliveryInfo.Address1,
                                        &msVCard1.DeliveryInfo.Address2};
    for (int a = 0; a < 2; ++a) {
        const TmsAddressRec &r = *addresses[a];
        const QString *from[] = {&r.POAddress, &r.ExtendedAddress, &r.Street, &r.Locality,
                                 &r.Region,    &r.PostalCode,      &r.Country};
        const auto edits = addressEdits(a + 1);
        for (int i = 0; i < 7; ++i)
            edits[i]->setText(*from[i]);
        for (std::size_t t = 0; t < AddressTypeCount; ++t)
            checkBox(addressBoxName(TmsAddressType(t), a + 1))->setChecked(r.Attributes.test(t));
    }

    const TmsTelecomInfo &tel = msVCard1.TelecomInfo;
    const TmsPhoneRec *phones[] = {&tel.Phone1, &tel.Phone2, &tel.Phone3};
    QLineEdit *numbers[] = {PhoneNumber1Edit, PhoneNumber2Edit, PhoneNumber3Edit};
    for (int p = 0; p < 3; ++p) {
        numbers[p]->setText(phones[p]->Number);
        for (std::size_t t = 0; t < PhoneTypeCount; ++t)
            checkBox(phoneBoxName(TmsPhoneType(t), p + 1))
                ->setChecked(phones[p]->Attributes.test(t));
    }
    // mseDefault gives -1, which clears the selection.
    Email1ComboBox->setCurrentIndex(emailEntryOfType(tel.Email1.EmailType));
    Email1Edit->setText(tel.Email1.Address);
    Email2ComboBox->setCurrentIndex(emailEntryOfType(tel.Email2.EmailType));
    Email2Edit->setText(tel.Email2.Address);

    const TmsBusinessInfo &work = msVCard1.BusinessInfo;
    NameEdit->setText(work.Company.Name);
    UnitEdit->setText(work.Company.AUnit);
    TitleEdit->setText(work.Title);
    RoleEdit->setText(work.Role);

    const TmsExplanatoryInfo &other = msVCard1.ExplanatoryInfo;
    // Every control is set, so nothing from the previous card remains on the form.
    CommentsMemo->setPlainText(other.Comment.join(QLatin1Char('\n')));
    URL1Edit->setText(other.URL1);
    URL2Edit->setText(other.URL2);
}

void TvCardForm::New1Click()
{
    // Clears the card, then shows the empty card on the form.
    msVCard1.Clear();
    CardToForm();
}

void TvCardForm::Open1Click()
{
    // Only the first chosen file is loaded.
    const QStringList chosen = ui().openFiles(
        {QStringLiteral("Open vCard file"), QString(), VcfFilterOpen, QStringLiteral("vcf")});
    if (chosen.isEmpty())
        return;
    // A file that cannot be read leaves the form as it was.
    guarded([&] {
        // Loaded into a local card. If LoadFromFile throws, msVCard1 is never assigned and
        // CardToForm never runs.
        TmsVCard card;
        card.LoadFromFile(chosen.first());
        msVCard1 = card;
        CardToForm();
    });
}

bool TvCardForm::SaveAs1Click()
{
    const std::optional<QString> path = ui().saveFile(
        {QStringLiteral("Save vCard file"), savedPath_, VcfFilterSave, QStringLiteral("vcf")});
    if (!path)
        return false;
    // The card is rebuilt from the form even if saving then fails.
    FormToCard();
    bool saved = false;
    guarded([&] {
        msVCard1.SaveToFile(*path);
        // Both are set only after SaveToFile returns, so a failed save keeps the old path and
        // returns false.
        savedPath_ = *path;
        saved = true;
    });
    return saved;
}

void TvCardForm::SaveandasInsertasLink1Click()
{
    // No link is inserted when the dialog was cancelled or the save failed.
    if (!SaveAs1Click())
        return;
    // The link points at the path just saved, encoded for the active document before it goes into
    // Memo1.
    shell_.channel(ShellChannel::Memo1)
        .setText(shell_.encodeForActive(QStringLiteral("<A HREF=\"") + savedPath_ +
                                        QStringLiteral("\">My Visit-Card</A>")));
}

void VCard1Click(ShellPort &shell)
{
    // A new form each time, on the stack, so it is destroyed once the modal run ends.
    TvCardForm form(shell);
    ui().exec(&form);
}

} // namespace vq
