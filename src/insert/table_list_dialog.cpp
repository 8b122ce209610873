/*
 * Defines two grid dialogs that share one pattern: a FieldForm placed above the GridDialog's body,
 * count spin fields that followCount ties to the grid, a composed() built from the form's texts
 * plus cells(), and an okClick. Ttable writes every cell through composeTable. TList writes each
 * row's first cell as an item through composeList, with the type taken from whichever combo
 * matches the checked radio. On OK the form records its acceptance, the builder runs if there is a
 * shell, and the dialog closes.
 */
#include "insert/table_list_dialog.h"

#include "insert/builder_grid.h"
#include "insert/field_form.h"
#include "widgets/spin_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

namespace {
constexpr int kTableCellWidth = 80;
constexpr int kListCellWidth = 733;
} // namespace

Ttable::Ttable(ShellPort *shell)
    : GridDialog(shell, QStringLiteral("Ttable"), QStringLiteral("Table"),
                 QStringLiteral("Insert a Table"), QStringLiteral("Table"), kTableCellWidth)
{
    // The encoder lambda captures this, so field texts are encoded by this dialog's encode.
    fields_ = new FieldForm(
        QStringLiteral("Ttable"), [this](const QString &t) { return encode(t); }, this);
    fields_->addField(spin("Edit1", "How many cols ?", "1"));
    fields_->addField(spin("Edit2", "How many rows ?", "1"));
    fields_->addField(spin("border", "Border"));
    fields_->addField(spin("width", "Width", "100").withSuffix("%"));
    fields_->startColumn();
    fields_->addField(spin("cellpadding", "Cellpadding"));
    fields_->addField(spin("cellspacing", "Cellspacing"));
    fields_->addField(
        combo("align", "Align",
              {"TOP", "MIDDLE", "RIGHT", "LEFT", "TEXTTOP", "BASELINE", "ABSMIDDLE", "ABSBOTTOM"}));
    fields_->addField(colorLookup("color", "Color"));
    body()->insertWidget(0, fields_);
    // Edit1, labelled for columns, is passed with true, and Edit2, labelled for rows, with false.
    // qobject_cast yields null if the widget is not a SpinEdit.
    followCount(qobject_cast<SpinEdit *>(fields_->field("Edit1")), true);
    followCount(qobject_cast<SpinEdit *>(fields_->field("Edit2")), false);
    resize(640, 520);
}

std::string Ttable::composed() const
{
    // Every attribute text goes into composeTable as the form returns it, and cells() supplies the
    // rows.
    const TableFields f{.border = fields_->text("border"),
                        .align = fields_->text("align"),
                        .width = fields_->text("width"),
                        .cellpadding = fields_->text("cellpadding"),
                        .cellspacing = fields_->text("cellspacing"),
                        .color = fields_->text("color")};
    return composeTable(f, cells());
}

void Ttable::okClick()
{
    fields_->accepted();
    if (shell_)
        TableBuilder(*shell_).build(*this);
    accept();
}

TList::TList(ShellPort *shell)
    : GridDialog(shell, QStringLiteral("TList"), QStringLiteral("List"),
                 QStringLiteral("Insert a List"), QStringLiteral("List"), kListCellWidth)
{
    fields_ = new FieldForm(
        QStringLiteral("TList"), [this](const QString &t) { return encode(t); }, this);
    fields_->addField(spin("Edit1", "How many Items do you want ?", "1"));
    // Ordered is checked from the start, so a new list starts with the ordered type combo shown.
    RadioButton1 = new QRadioButton(QStringLiteral(" Ordered"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Unordered"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto *kinds = new QWidget;
    auto *kindLine = new QHBoxLayout(kinds);
    kindLine->setContentsMargins(0, 0, 0, 0);
    kindLine->addWidget(RadioButton1);
    kindLine->addWidget(RadioButton2);
    kindLine->addStretch(1);
    // The two radios share one parent widget, so they are auto-exclusive, and they sit on a row
    // without a label.
    fields_->addRow(QString(), kinds);
    // Both type combos carry the label "Type", and kindToggled keeps only one of them visible.
    fields_->addField(combo("ComboBox1", "Type", {"1", "a", "A", "i", "I"}));
    fields_->addField(combo("ComboBox2", "Type", {"disc", "square ", "circle"}));
    body()->insertWidget(0, fields_);
    followCount(qobject_cast<SpinEdit *>(fields_->field("Edit1")), false);
    // Only RadioButton1 is connected. Switching between two exclusive radios toggles both of them,
    // so this one signal sees every change.
    connect(RadioButton1, &QRadioButton::toggled, this, &TList::kindToggled);
    // Called once so the visibility matches the checked radio before any toggle happens.
    kindToggled();
    resize(790, 480);
}

void TList::kindToggled()
{
    const bool ordered = RadioButton1->isChecked();
    for (const char *name : {"ComboBox1", "ComboBox2"}) {
        // The true outcomes are ComboBox1 while ordered and ComboBox2 while unordered. The other
        // combo and its label are hidden.
        const bool show = ordered == (std::string_view(name) == "ComboBox1");
        fields_->field(name)->setVisible(show);
        fields_->label(name)->setVisible(show);
    }
}

std::string TList::composed() const
{
    const bool ordered = RadioButton1->isChecked();
    std::vector<std::string> items;
    // Only the first cell of each row is used. An empty row gives an empty item, so the item count
    // still equals the row count.
    for (std::vector<std::string> &row : cells())
        items.push_back(row.empty() ? std::string() : std::move(row.front()));
    // The type comes from the combo that belongs to the checked kind, the same one kindToggled
    // shows.
    return composeList({ordered, fields_->text(ordered ? "ComboBox1" : "ComboBox2")}, items);
}

void TList::okClick()
{
    fields_->accepted();
    if (shell_)
        ListBuilder(*shell_).build(*this);
    accept();
}

// Each command opens a new dialog through execAsLatest.
void showTableEditor(ShellPort &shell) { execAsLatest(new Ttable(&shell)); }
void showListEditor(ShellPort &shell) { execAsLatest(new TList(&shell)); }

} // namespace vq
