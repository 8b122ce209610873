/*
 * Builds the modeless find and replace dialogs from plain widgets in a grid, then fixes the
 * keyboard tab order. Their buttons only emit signals (findNext, replace, replaceAll) and do no
 * searching. The accessors read the fields and checkboxes at the moment a signal is handled, so
 * whoever receives the signal decides what to search for and how.
 */
#include "app/find_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Tab walks the fields first, then the options, then the buttons, whatever the grid's order.
void tabInOrder(std::initializer_list<QWidget *> widgets)
{
    // Chains each widget to the next: for A, B, C it calls setTabOrder(A, B), then setTabOrder(B,
    // C); a list of one or none sets nothing.
    QWidget *previous = nullptr;
    for (QWidget *w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace

TFindDialog::TFindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("FindDialog1");
    setWindowTitle(tr("Find"));
    FindEdit = new QLineEdit;
    FindEdit->setObjectName("FindEdit");
    auto *label = new QLabel(tr("Fi&nd what:"));
    label->setBuddy(FindEdit);
    WholeWord = new QCheckBox(tr("Match &whole word only"));
    MatchCase = new QCheckBox(tr("Match &case"));
    Up = new QRadioButton(tr("&Up"));
    Down = new QRadioButton(tr("&Down"));
    // Up and Down share the direction box as parent, so checking one unchecks the other; Down is
    // the starting choice.
    Down->setChecked(true);
    auto *direction = new QGroupBox(tr("Direction"));
    auto *dirLayout = new QHBoxLayout(direction);
    dirLayout->addWidget(Up);
    dirLayout->addWidget(Down);
    FindNextButton = new QPushButton(tr("&Find Next"));
    FindNextButton->setObjectName("FindNextButton");
    FindNextButton->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"));
    // The button only re-emits as the dialog's findNext signal.
    connect(FindNextButton, &QPushButton::clicked, this, &TFindDialog::findNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Find Next follows the field: enabled while it has text, disabled when it is empty.
    connect(FindEdit, &QLineEdit::textChanged, this,
            [this](const QString &t) { FindNextButton->setEnabled(!t.isEmpty()); });
    // Needed because the field starts empty and textChanged has not fired yet.
    FindNextButton->setEnabled(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    // The field spans columns 1 and 2 so that the direction box in the next row sits under its
    // right half.
    grid->addWidget(FindEdit, 0, 1, 1, 2);
    grid->addWidget(FindNextButton, 0, 3);
    auto *options = new QVBoxLayout;
    options->addWidget(WholeWord);
    options->addWidget(MatchCase);
    grid->addLayout(options, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2);
    // AlignTop keeps Cancel level with the top of the options row instead of centred beside the
    // taller direction box.
    grid->addWidget(cancel, 1, 3, Qt::AlignTop);
    tabInOrder({FindEdit, WholeWord, MatchCase, Up, Down, FindNextButton, cancel});
}

QString TFindDialog::findText() const { return FindEdit->text(); }
void TFindDialog::setFindText(const QString &text) { FindEdit->setText(text); }
// False means Up is checked, since the two buttons are exclusive.
bool TFindDialog::down() const { return Down->isChecked(); }
bool TFindDialog::wholeWord() const { return WholeWord->isChecked(); }
bool TFindDialog::matchCase() const { return MatchCase->isChecked(); }

TReplaceDialog::TReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("ReplaceDialog1");
    setWindowTitle(tr("Replace"));
    FindEdit = new QLineEdit;
    FindEdit->setObjectName("FindEdit");
    ReplaceEdit = new QLineEdit;
    ReplaceEdit->setObjectName("ReplaceEdit");
    auto *findLabel = new QLabel(tr("Fi&nd what:"));
    findLabel->setBuddy(FindEdit);
    auto *replaceLabel = new QLabel(tr("Re&place with:"));
    replaceLabel->setBuddy(ReplaceEdit);
    WholeWord = new QCheckBox(tr("Match &whole word only"));
    MatchCase = new QCheckBox(tr("Match &case"));
    ReplaceButton = new QPushButton(tr("&Replace"));
    ReplaceButton->setObjectName("ReplaceButton");
    // Replace is the default, so Enter in either field makes one replacement; unlike the find
    // dialog, these buttons stay enabled with an empty field.
    ReplaceButton->setDefault(true);
    ReplaceAllButton = new QPushButton(tr("Replace &All"));
    ReplaceAllButton->setObjectName("ReplaceAllButton");
    auto *cancel = new QPushButton(tr("Cancel"));
    connect(ReplaceButton, &QPushButton::clicked, this, &TReplaceDialog::replace);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &TReplaceDialog::replaceAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(FindEdit, 0, 1);
    grid->addWidget(ReplaceButton, 0, 2);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(ReplaceEdit, 1, 1);
    grid->addWidget(ReplaceAllButton, 1, 2);
    grid->addWidget(WholeWord, 2, 0, 1, 2);
    grid->addWidget(MatchCase, 3, 0, 1, 2);
    grid->addWidget(cancel, 3, 2);
    tabInOrder(
        {FindEdit, ReplaceEdit, WholeWord, MatchCase, ReplaceButton, ReplaceAllButton, cancel});
}

QString TReplaceDialog::findText() const { return FindEdit->text(); }
QString TReplaceDialog::replaceText() const { return ReplaceEdit->text(); }

} // namespace vq
