/*
 * Builds and runs one modal dialog for any script assistant row. The constructor lays out the
 * row's fields as field editors, then the optional item group with its Add button and list memo,
 * the optional note, and the Reload, OK and Cancel buttons. Field values are read back by name
 * through fieldText, which encodes each text for the active document via the shell, and
 * composeAssistant turns them into the output. OK hands that text on by the row's Handoff path and
 * accepts. row_ and each Field's def point into the row, so the row must outlive the dialog.
 */
#include "scripts/assistant_dialog.h"

#include "app/error_dialog.h"
#include "app/latest_instance.h"
#include "app/shell_ports.h"
#include "insert/field_editor.h"
#include "widgets/dialog_look.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace vq {

namespace {
// Every std::string from the row reaches Qt through this; QString::fromStdString reads it as
// UTF-8.
QString q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

AssistantDialog::AssistantDialog(const AssistantRow &row, ShellPort &shell, QWidget *parent)
    : QDialog(parent ? parent : shell.widget()), row_(row), shell_(shell),
      counter_(row.add ? row.add->counterStart : 0)
{
    setObjectName(q(row.className));
    setDialogLook(this, q(row.caption));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 6);
    auto *form = new QFormLayout;
    form->setHorizontalSpacing(8);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The group's list memo is skipped here and placed later, under the group, in its own form
    // that takes the stretch.
    for (const FieldDef &f : row.fields)
        if (!row.add || f.name != row.add->list)
            addField(form, f);
    body->addLayout(form);
    if (row.add) {
        auto *group = new QGroupBox;
        auto *groupForm = new QFormLayout(group);
        groupForm->setHorizontalSpacing(8);
        groupForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        for (const FieldDef &f : row.add->fields)
            addField(groupForm, f);
        // Add, Reload and OK all run their handler through guarded.
        add_ = makeDialogButton(q(row.add->button), "SpeedButton1");
        connect(add_, &QPushButton::clicked, this, [this] { guarded([this] { addClick(); }); });
        groupForm->addRow(QString(), add_);
        body->addWidget(group);
        auto *listForm = new QFormLayout;
        listForm->setHorizontalSpacing(8);
        listForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        // Only the list memo lands here; stretch factor 1 lets it grow when the dialog is resized.
        for (const FieldDef &f : row.fields)
            if (f.name == row.add->list)
                addField(listForm, f);
        body->addLayout(listForm, 1);
    }
    if (!row.note.empty()) {
        auto *note = new QLabel(q(row.note));
        note->setWordWrap(true);
        body->addWidget(note);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 4, 12, 10);
    // Only DhtmlChannel rows get the Reload button, since only their OK reads output_.
    if (row.reloads()) {
        reload_ = makeDialogButton(tr("Reload your script"), "SpeedButton3");
        connect(reload_, &QPushButton::clicked, this,
                [this] { guarded([this] { reloadClick(); }); });
        buttons->addWidget(reload_);
    }
    buttons->addStretch(1);
    ok_ = makeDialogButton(tr("&Ok"), "Button1");
    auto *cancel = makeDialogButton(tr("&Cancel"), "Button2");
    ok_->setDefault(true);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    connect(ok_, &QPushButton::clicked, this, [this] { guarded([this] { okClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Top to bottom: the strip, the stretching body, then the button row.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(makeDialogStrip(q(row.strip)));
    outer->addLayout(body, 1);
    outer->addLayout(buttons);
    setMinimumWidth(440);
}

AssistantDialog::~AssistantDialog() = default;

void AssistantDialog::run(const AssistantRow &row, ShellPort &shell)
{
    execAsLatest(new AssistantDialog(row, shell), q(row.className));
}

void AssistantDialog::addField(QFormLayout *form, const FieldDef &def)
{
    // Each editor is keyed as class and field joined by a dot, e.g. "TDHTML_Bookmark.Edit1". An
    // unlabelled memo spans the whole form row, but other unlabelled fields keep an empty label
    // column, like Edit2 beside the URL prefix.
    Field f{&def, makeFieldEditor(def, q(row_.className + "." + def.name))};
    QWidget *w = f.editor->widget();
    w->setObjectName(q(def.name));
    if (def.label.empty() && (def.kind == FieldKind::Memo))
        form->addRow(w);
    else
        form->addRow(q(def.label), w);
    // Moved in, because Field owns its editor through a unique_ptr.
    fields_.push_back(std::move(f));
}

// Linear search where the first field with the name wins. Returns nullptr when absent, which
// showEvent's qobject_cast passes through as nullptr.
QWidget *AssistantDialog::field(std::string_view name) const
{
    for (const Field &f : fields_)
        if (f.def->name == name)
            return f.editor->widget();
    return nullptr;
}

// The editor gets a callback that encodes text through shell_.encodeForActive. An unknown name
// throws std::out_of_range rather than returning an empty string.
std::string AssistantDialog::fieldText(std::string_view name) const
{
    for (const Field &f : fields_)
        if (f.def->name == name)
            return f.editor->text([this](const QString &t) { return shell_.encodeForActive(t); });
    throw std::out_of_range("no field named " + std::string(name));
}

void AssistantDialog::setFieldText(std::string_view name, const QString &text)
{
    for (const Field &f : fields_)
        if (f.def->name == name)
            return f.editor->setText(text);
    throw std::out_of_range("no field named " + std::string(name));
}

FieldTexts AssistantDialog::texts(const std::vector<FieldDef> &defs) const
{
    FieldTexts t;
    for (const FieldDef &d : defs)
        t.emplace(d.name, fieldText(d.name));
    return t;
}

std::string AssistantDialog::composed() const { return composeAssistant(row_, texts(row_.fields)); }

void AssistantDialog::addClick()
{
    const AddGroup &group = *row_.add;
    ++counter_;
    const std::string line = addGroupLine(group, texts(group.fields), counter_);
    // Each entry is a line of the list; a multi-line entry keeps its inner break.
    setFieldText(group.list, q(appendLine(fieldText(group.list), line)));
    for (const std::string &name : group.resets)
        for (const FieldDef &d : group.fields)
            if (d.name == name)
                setFieldText(name, q(d.start));
}

// Only output_ changes here; the DHTML channel is written by okClick.
void AssistantDialog::reloadClick() { output_ = composed(); }

void AssistantDialog::okClick()
{
    // DhtmlChannel first refreshes output_ as Reload would. InsertionField writes the composed
    // text to the Memo1 channel. ScriptEditor passes it to onScript, and drops it when no receiver
    // is set. The dialog is accepted on every path.
    switch (row_.path) {
    case Handoff::DhtmlChannel: {
        reloadClick();
        Channel &channel = shell_.channel(ShellChannel::DHTML_Memo);
        channel.setText(output_);
        // Emptied at once, so the same script confirmed again inserts again.
        channel.clear();
        break;
    }
    case Handoff::InsertionField: shell_.channel(ShellChannel::Memo1).setText(composed()); break;
    case Handoff::ScriptEditor:
        if (onScript)
            onScript(composed());
        break;
    }
    accept();
}

// Only on the first show is the URL-prefix combo reset to its first item and the dialog centred.
// Later shows keep the user's choice and position. A missing or non-combo prefix field gives
// nullptr from qobject_cast and is skipped.
void AssistantDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!shown_ && !row_.urlPrefix.empty())
        if (auto *prefix = qobject_cast<QComboBox *>(field(row_.urlPrefix)))
            prefix->setCurrentIndex(0);
    if (!shown_)
        centreOnParent(this);
    shown_ = true;
}

} // namespace vq
