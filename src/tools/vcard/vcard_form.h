#pragma once
// "VCard Creator": the card's fields on five tabs, with menus to start a new card, open and
// save ".vcf" files and insert a link to the saved file into the active document.
#include "tools/vcard/ms_vcard.h"

#include <QDialog>
#include <QHash>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QTabWidget;

namespace vq {

class ShellPort;

class TvCardForm : public QDialog {
    Q_OBJECT
public:
    explicit TvCardForm(ShellPort &shell);

    TmsVCard msVCard1;
    QMenuBar *MainMenu1;
    QTabWidget *PageControl1;
    QLineEdit *FamilyNameEdit, *GivenNameEdit, *AdditionalNamesEdit, *PrefixEdit, *SuffixEdit,
        *FormattedNameEdit;
    QLineEdit *POAddress1Edit, *ExtendedAddress1Edit, *Street1Edit, *Locality1Edit, *Region1Edit,
        *PostalCode1Edit, *Country1Edit;
    QLineEdit *POAddress2Edit, *ExtendedAddress2Edit, *Street2Edit, *Locality2Edit, *Region2Edit,
        *PostalCode2Edit, *Country2Edit;
    QLineEdit *NameEdit, *UnitEdit, *TitleEdit, *RoleEdit;
    QLineEdit *PhoneNumber1Edit, *PhoneNumber2Edit, *PhoneNumber3Edit;
    QComboBox *Email1ComboBox, *Email2ComboBox;
    QLineEdit *Email1Edit, *Email2Edit;
    QPlainTextEdit *CommentsMemo;
    QLineEdit *URL1Edit, *URL2Edit;

    // A type check box by its name, compared ignoring case ("Dom1CheckBox",
    // "Phone2MsgCheckBox"); null when there is none.
    QCheckBox *checkBox(const QString &name) const;

    void New1Click();
    void Open1Click();
    // False when no file was saved (cancelled or failed).
    bool SaveAs1Click();
    void SaveandasInsertasLink1Click();

    // Form -> card (cleared first) and card -> form.
    void FormToCard();
    void CardToForm();

private:
    QWidget *identificationTab();
    QWidget *homeTab();
    QWidget *workTab();
    QWidget *telecomTab();
    QWidget *otherTab();
    QWidget *addressBox(int n);
    QWidget *phoneBox(int n, QLineEdit *&number);
    QWidget *emailRow(int n, QComboBox *&type, QLineEdit *&address);
    void buildMenus();
    // PO address, extended, street, locality, region, postal code, country of address n.
    std::array<QLineEdit *, 7> addressEdits(int n) const;

    ShellPort &shell_;
    QString savedPath_;
    QHash<QString, QCheckBox *> checkBoxes_; // folded name -> box
};

// The 13 entries of the e-mail type lists and the type each stands for.
QStringList emailTypeCaptions();
TmsEmailType emailTypeOfEntry(int entry); // mseDefault for -1
int emailEntryOfType(TmsEmailType type);  // -1 for mseDefault

// Document › VCard...: a new, empty form, shown modally.
void VCard1Click(ShellPort &shell);

} // namespace vq
