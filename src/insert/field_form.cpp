/*
 * Lays out fields in a grid of three-column groups: label, field, and a gap before the next group.
 * Each added field gets an editor from makeFieldEditor and is kept in fields_ by its definition's
 * component name, so callers later read or set it by that name. Widgets added with addRow are
 * placed but not recorded. Lookups scan fields_ in insertion order and throw when a name is
 * absent, so has is the check to make first.
 */
#include "insert/field_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <stdexcept>

namespace vq {

namespace {
QString q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

FieldForm::FieldForm(QString historyPrefix, FieldEncoder encode, QWidget *parent)
    : QWidget(parent), historyPrefix_(std::move(historyPrefix)), encode_(std::move(encode)),
      grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(6);
    // Column 1 is the first group's field column and takes the spare width.
    grid_->setColumnStretch(1, 1);
}

void FieldForm::startColumn()
{
    // The first call moves from label 0 and field 1 to label 3 and field 4, with column 2 as the
    // 16-pixel gap; rows restart at the top.
    column_ += 3; // label, field and a gap
    row_ = 0;
    grid_->setColumnMinimumWidth(column_ - 1, 16);
    grid_->setColumnStretch(column_ + 1, 1);
}

// Returns the current row, then moves on to the next.
int FieldForm::nextRow() { return row_++; }

FieldForm::~FieldForm() = default;

QWidget *FieldForm::make(const FieldDef &f)
{
    // The history key joins prefix and name with a dot: prefix "P" and field "Edit1" give
    // "P.Edit1". The label stays null unless addField sets it.
    Field field{f.name, makeFieldEditor(f, historyPrefix_ + '.' + q(f.name)), nullptr};
    QWidget *w = field.editor->widget();
    w->setObjectName(q(f.name));
    fields_.push_back(std::move(field));
    return w;
}

void FieldForm::addField(const FieldDef &f, const FieldDef *unit)
{
    const int row = nextRow();
    QWidget *w = make(f);
    const bool tall = f.kind == FieldKind::Memo;
    if (!f.label.empty()) {
        auto *label = new QLabel(q(f.label));
        label->setBuddy(w);
        grid_->addWidget(label, row, column_, tall ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignLeft);
        // back() is still this field because a unit field is made only further down; making it
        // earlier would attach the label to the unit.
        fields_.back().label = label;
    }
    if (!unit && f.suffix.empty()) {
        grid_->addWidget(w, row, column_ + 1);
    } else {
        // The unit stands right beside its value, not at the far edge.
        auto *line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(w, 1);
        if (unit) {
            // The unit joins fields_ under its own name but gets no label, so label() returns null
            // for it.
            QWidget *u = make(*unit);
            u->setMinimumWidth(70);
            line->addWidget(u);
        } else {
            // The stretch beside it must not squeeze the value out of sight ("100" of "%").
            w->setMinimumWidth(std::max(w->minimumWidth(), 70));
            line->addWidget(new QLabel(q(f.suffix)));
            line->addStretch(1);
        }
        grid_->addLayout(line, row, column_ + 1);
    }
    // A memo row takes the spare height; other rows keep their natural height.
    grid_->setRowStretch(row, tall ? 1 : 0);
}

void FieldForm::addRow(const QString &label, QWidget *widget)
{
    const int row = nextRow();
    if (!label.isEmpty()) {
        auto *l = new QLabel(label);
        l->setBuddy(widget);
        grid_->addWidget(l, row, column_);
    }
    // This widget is not added to fields_, so has, field and text never find it.
    grid_->addWidget(widget, row, column_ + 1);
}

const FieldForm::Field &FieldForm::find(std::string_view name) const
{
    // With repeated names, the first one added wins.
    for (const Field &f : fields_)
        if (f.name == name)
            return f;
    throw std::out_of_range("no field named " + std::string(name));
}

bool FieldForm::has(std::string_view name) const
{
    return std::any_of(fields_.begin(), fields_.end(),
                       [name](const Field &f) { return f.name == name; });
}

QWidget *FieldForm::field(std::string_view name) const { return find(name).editor->widget(); }

QLabel *FieldForm::label(std::string_view name) const { return find(name).label; }

std::string FieldForm::text(std::string_view name) const
{
    return find(name).editor->text(encode_);
}

void FieldForm::setText(std::string_view name, const QString &text)
{
    find(name).editor->setText(text);
}

FieldTexts FieldForm::texts() const
{
    FieldTexts t;
    for (const Field &f : fields_)
        t.emplace(f.name, f.editor->text(encode_));
    return t;
}

void FieldForm::accepted()
{
    // Of the editors makeFieldEditor creates, only the AutoCombo kind acts on this, by remembering
    // its text.
    for (const Field &f : fields_)
        f.editor->accepted();
}

} // namespace vq
