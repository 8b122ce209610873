/*
 * Implements the generic tag dialog that a DialogRow describes. The constructor stacks a grey
 * strip, an optional group of radio choices, a grid of field editors and flat Ok and Cancel
 * buttons. The radios decide which choice-owned fields are visible. Field texts are read through
 * the editors and encoded for the active document, and composed passes them with the checked
 * choice to composeDialog. On OK, the path of the row or of its chosen radio decides whether the
 * text goes through TagBuilder, a parked copy or the Memo1 channel.
 */
#include "insert/tag_dialog.h"

#include "app/error_dialog.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/text_codec.h"
#include "insert/field_editor.h"
#include "widgets/dialog_look.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vq {

namespace {

QString q(const std::string &s) { return QString::fromStdString(s); }

QPushButton *flatButton(const QString &text, const std::string &name)
{
    // Every dialog button gets this flat look, a minimum width of 80 and the object name the row
    // gives it.
    auto *b = new QPushButton(text);
    b->setObjectName(q(name));
    b->setFlat(true);
    b->setMinimumWidth(80);
    // Flat, yet still recognisable as buttons.
    b->setStyleSheet("QPushButton { border: 1px solid palette(mid); border-radius: 2px;"
                     " padding: 4px 12px; background: transparent; }"
                     "QPushButton:hover { background: palette(midlight); }"
                     "QPushButton:pressed { background: palette(mid); }"
                     "QPushButton:default { border-color: palette(dark); }"
                     "QPushButton:focus { border-color: palette(highlight); }");
    return b;
}

} // namespace

TagDialog *TagDialog::create(const DialogRow &row, ShellPort *shell)
{
    // The instance is registered as its class's latest before it is returned, so latest() finds it
    // even before it runs.
    auto *d = new TagDialog(row, shell);
    LatestInstance<TagDialog>::set(d, q(row.className));
    return d;
}

void TagDialog::run(const DialogRow &row, ShellPort *shell) { ui().exec(create(row, shell)); }

TagDialog *TagDialog::latest(std::string_view className)
{
    return LatestInstance<TagDialog>::get(
        QString::fromUtf8(className.data(), qsizetype(className.size())));
}

// row_ is kept as a reference, so the DialogRow must outlive the dialog. Each Field's def also
// points into row.fields.
TagDialog::TagDialog(const DialogRow &row, ShellPort *shell)
    : QDialog(shell ? shell->widget() : nullptr,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      row_(row), shell_(shell)
{
    setObjectName(q(row.className));
    setWindowTitle(q(row.caption));

    strip_ = new QLabel(q(row.strip));
    strip_->setObjectName("StripLabel");
    strip_->setStyleSheet("QLabel { background: #808080; color: white; font-weight: bold;"
                          " padding: 8px 10px; }");

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 6);
    body->setSpacing(8);
    // The choice group appears only when the row has choices.
    if (!row.choices.empty())
        body->addWidget(buildChoices());
    // The field panel takes a stretch factor of 1, so tall fields receive the extra height.
    body->addWidget(buildFields(), 1);

    ok_ = flatButton(tr("&Ok"), row.okName);
    cancel_ = flatButton(tr("&Cancel"), row.cancelName);
    // Ok is the default button, so Enter triggers it. Cancel only rejects and never tells the
    // editors they were accepted.
    ok_->setDefault(true);
    QHBoxLayout *buttons = makeButtonRow({ok_, cancel_});
    buttons->setContentsMargins(12, 4, 12, 10);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(strip_);
    outer->addLayout(body, 1);
    outer->addLayout(buttons);
    setMinimumWidth(400);

    connect(ok_, &QPushButton::clicked, this, [this] { guarded([this] { okClick(); }); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Must run after buildChoices and buildFields, since it reads radios_ and fields_. With radio
    // 0 checked, it hides the fields owned by the other choices.
    choiceToggled();
}

// The destructor is defined here, where FieldEditor is a complete type, so the unique_ptr members
// can delete their editors.
TagDialog::~TagDialog() = default;

QWidget *TagDialog::buildFields()
{
    auto *panel = new QWidget;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 240);
    int row = 0;
    for (const FieldDef &f : row_.fields) {
        // The editor is given a key that joins the class name and the field name with a dot.
        Field field{&f, makeFieldEditor(f, q(row_.className + "." + f.name)), nullptr, nullptr,
                    nullptr};
        // viewer_ keeps the last file viewer editor found, and viewerMemo reads through it.
        if (auto *viewer = dynamic_cast<FileViewerEditor *>(field.editor.get()))
            viewer_ = viewer;
        QWidget *widget = field.editor->widget();
        widget->setObjectName(q(f.name));
        // Memo and file viewer fields count as tall: their label aligns to the top and their row
        // stretches.
        const bool tall = f.kind == FieldKind::Memo || f.kind == FieldKind::FileViewer;
        if (!f.label.empty()) {
            field.label = new QLabel(q(f.label));
            field.label->setBuddy(widget);
            // A long label wraps instead of pushing every field to the right.
            if (field.label->sizeHint().width() > LabelWidth) {
                field.label->setWordWrap(true);
                field.label->setFixedWidth(LabelWidth);
            }
            grid->addWidget(field.label, row, 0,
                            tall ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignVCenter | Qt::AlignLeft);
        }
        // A tall field without a label spans three columns from column 0.
        if (f.label.empty() && tall) {
            grid->addWidget(widget, row, 0, 1, 3); // a lone memo takes the width
        } else if (!f.suffix.empty()) {
            // The unit stands right beside its field, not at the far edge.
            field.suffix = new QLabel(q(f.suffix));
            auto *withUnit = new QHBoxLayout;
            withUnit->setSpacing(4);
            withUnit->addWidget(widget, 1);
            withUnit->addWidget(field.suffix);
            withUnit->addStretch(1);
            grid->addLayout(withUnit, row, 1);
        } else {
            grid->addWidget(widget, row, 1);
        }
        // Only tall rows take extra height.
        grid->setRowStretch(row, tall ? 1 : 0);
        ++row;
        // A note gets its own row below its field, so row advances twice for that field.
        if (!f.note.empty()) {
            field.note = new QLabel(q(f.note));
            field.note->setStyleSheet("color: palette(mid);");
            grid->addWidget(field.note, row++, 1);
        }
        fields_.push_back(std::move(field));
    }
    addHook(grid);
    return panel;
}

QWidget *TagDialog::buildChoices()
{
    auto *box = new QGroupBox(q(row_.choiceLabel));
    auto *grid = new QGridLayout(box);
    // One column per choice, up to two: 1 choice gives 1 column, 5 choices give 2.
    const int columns = row_.choices.size() > 2 ? 2 : int(row_.choices.size());
    for (std::size_t i = 0; i < row_.choices.size(); ++i) {
        const ChoiceDef &c = row_.choices[i];
        auto *r = new QRadioButton(q(c.caption));
        r->setObjectName(q(c.name));
        r->setChecked(i == 0);
        // Down the columns, as the radios are numbered.
        const int perColumn = int(row_.choices.size() + columns - 1) / columns;
        grid->addWidget(r, int(i) % perColumn, int(i) / perColumn);
        // Each change toggles two radios, so choiceToggled runs twice. It recomputes from the
        // checked state, so the second run changes nothing.
        connect(r, &QRadioButton::toggled, this, [this] { choiceToggled(); });
        radios_.push_back(r);
    }
    return box;
}

void TagDialog::choiceToggled()
{
    if (row_.choices.empty())
        return;
    // Fields named by any choice are shown only while their choice is checked.
    const ChoiceDef &current = row_.choices[std::size_t(choice())];
    for (const Field &f : fields_) {
        // A field owned by no choice is skipped and keeps whatever visibility it has.
        bool owned = false;
        for (const ChoiceDef &c : row_.choices)
            owned =
                owned || std::find(c.shows.begin(), c.shows.end(), f.def->name) != c.shows.end();
        if (!owned)
            continue;
        const bool show = std::find(current.shows.begin(), current.shows.end(), f.def->name) !=
                          current.shows.end();
        // The label and suffix may be null, and a null widget is skipped.
        for (QWidget *w : {static_cast<QWidget *>(f.label), f.editor->widget(),
                           static_cast<QWidget *>(f.suffix)})
            if (w)
                w->setVisible(show);
    }
}

// Returns 0 when no radio is checked or the row has no radios.
int TagDialog::choice() const
{
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (radios_[i]->isChecked())
            return int(i);
    return 0;
}

QRadioButton *TagDialog::radio(int index) const
{
    // An out-of-range index gives nullptr instead of failing.
    return index >= 0 && index < int(radios_.size()) ? radios_[std::size_t(index)] : nullptr;
}

const TagDialog::Field *TagDialog::findField(std::string_view name) const
{
    // A linear search that returns the first field with the name. field, label, suffix, fieldText
    // and setFieldText all rely on it.
    for (const Field &f : fields_)
        if (f.def->name == name)
            return &f;
    return nullptr;
}

QWidget *TagDialog::field(std::string_view name) const
{
    const Field *f = findField(name);
    return f ? f->editor->widget() : nullptr;
}

QLabel *TagDialog::label(std::string_view name) const
{
    const Field *f = findField(name);
    return f ? f->label : nullptr;
}

QLabel *TagDialog::suffix(std::string_view name) const
{
    const Field *f = findField(name);
    return f ? f->suffix : nullptr;
}

std::string TagDialog::fieldText(std::string_view name) const
{
    const Field *f = findField(name);
    if (!f)
        throw std::out_of_range("no field named " + std::string(name));
    // Field text becomes bytes of the document it goes into.
    return f->editor->text(
        [this](const QString &t) { return shell_ ? shell_->encodeForActive(t) : textToBytes(t); });
}

void TagDialog::setFieldText(std::string_view name, const QString &text)
{
    const Field *f = findField(name);
    // An unknown name throws out_of_range, just as in fieldText.
    if (!f)
        throw std::out_of_range("no field named " + std::string(name));
    f->editor->setText(text);
}

TPlusMemo *TagDialog::viewerMemo() const { return viewer_ ? &viewer_->memo() : nullptr; }

FieldTexts TagDialog::fieldTexts() const
{
    FieldTexts texts;
    // Every field is read, hidden ones included, so composeDialog receives the texts of all
    // choices.
    for (const Field &f : fields_)
        texts.emplace(f.def->name, fieldText(f.def->name));
    return texts;
}

std::string TagDialog::composed() const { return composeDialog(row_, fieldTexts(), choice()); }

void TagDialog::okClick()
{
    // Every editor records its acceptance first, even when there is no shell.
    for (const Field &f : fields_)
        f.editor->accepted();
    if (shell_) {
        // Without radios the row's path decides. With radios, the checked choice's path decides.
        const bool viaField = row_.choices.empty()
                                  ? row_.path == OkPath::Field
                                  : row_.choices[std::size_t(choice())].path == OkPath::Field;
        // The parked text is composed before the builder runs, because the Parked path of build
        // reads parkedText.
        if (row_.choices.empty() && row_.path == OkPath::Parked)
            parked_ = composed();
        // The builder serves the builder path and ignores the radios of the other one.
        if (!row_.builder.empty() && (!row_.choices.empty() || !viaField))
            TagBuilder(*shell_, row_).build(*this);
        // The Field path hands the composed text to the Memo1 channel instead of inserting it.
        if (viaField)
            shell_->channel(ShellChannel::Memo1).setText(composed());
    }
    accept();
}

TagBuilder::TagBuilder(ShellPort &shell, const DialogRow &row)
    : DialogBuilder(shell, QString::fromStdString(row.className)), row_(row)
{}

void TagBuilder::build(const TagDialog &dialog) const
{
    // A parked row inserts the text okClick stored, not a fresh composition.
    if (row_.path == OkPath::Parked) {
        shell_.insertIntoActive(dialog.parkedText());
        return;
    }
    // Only a radio whose path is Builder inserts here.
    if (!row_.choices.empty() && row_.choices[std::size_t(dialog.choice())].path != OkPath::Builder)
        return; // that radio goes through the insertion field
    shell_.insertIntoActive(dialog.composed());
}

void TagDialog::showEvent(QShowEvent *event)
{
    // Centring comes after the base show, once the dialog's size is known.
    QDialog::showEvent(event);
    centreOnParent(this);
}

} // namespace vq
