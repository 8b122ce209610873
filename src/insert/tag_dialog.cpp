#include "insert/tag_dialog.h"

#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "app/ui_services.h"
#include "base/text_codec.h"
#include "editor/keyword_lists.h"
#include "editor/plus_memo.h"
#include "editor/plus_memo_view.h"
#include "widgets/auto_combo.h"
#include "widgets/color_lookup_edit.h"
#include "widgets/file_lookup.h"
#include "widgets/font_combo.h"
#include "widgets/spin_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace vq {

namespace {

QHash<QString, QPointer<TagDialog>> &latestInstances()
{
    static QHash<QString, QPointer<TagDialog>> h;
    return h;
}

QString q(const std::string &s) { return QString::fromStdString(s); }

// A memo shows LF; the document's text has CR LF.
std::string memoBytes(const std::string &lf)
{
    std::string out;
    out.reserve(lf.size() + 16);
    for (char c : lf) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

QString memoDisplay(std::string_view crlf)
{
    QString t = bytesToText(crlf);
    t.replace("\r\n", "\n");
    return t;
}

QPushButton *flatButton(const QString &text, const std::string &name)
{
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

TagDialog *TagDialog::create(const DialogRow &row, TFrameForm *frame)
{
    auto *d = new TagDialog(row, frame);
    QPointer<TagDialog> &slot = latestInstances()[q(row.className)];
    if (slot)
        slot->deleteLater(); // only the latest instance is ever read again
    slot = d;
    return d;
}

void TagDialog::run(const DialogRow &row, TFrameForm *frame)
{
    ui().exec(create(row, frame));
}

TagDialog *TagDialog::latest(std::string_view className)
{
    return latestInstances().value(QString::fromUtf8(className.data(), qsizetype(className.size())));
}

TagDialog::TagDialog(const DialogRow &row, TFrameForm *frame)
    : QDialog(frame, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), row_(row),
      frame_(frame)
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
    if (!row.choices.empty())
        body->addWidget(buildChoices());
    body->addWidget(buildFields(), 1);

    ok_ = flatButton(tr("&Ok"), row.okName);
    cancel_ = flatButton(tr("&Cancel"), row.cancelName);
    ok_->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 4, 12, 10);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(strip_);
    outer->addLayout(body, 1);
    outer->addLayout(buttons);
    setMinimumWidth(400);

    connect(ok_, &QPushButton::clicked, this, [this] { guarded([this] { okClick(); }); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    choiceToggled();
}

TagDialog::~TagDialog()
{
    delete viewer_; // the view follows the memo and must go first
}

QWidget *TagDialog::makeWidget(const FieldDef &f)
{
    const QString start = q(f.start);
    switch (f.kind) {
    case FieldKind::Edit: {
        auto *e = new QLineEdit(start);
        return e;
    }
    case FieldKind::Memo: {
        auto *m = new QPlainTextEdit;
        m->setPlainText(start);
        m->setTabChangesFocus(true);
        m->setMinimumHeight(80);
        return m;
    }
    case FieldKind::Combo: {
        auto *c = new QComboBox;
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr); // the text is exactly what is shown or typed
        for (const std::string &item : f.items)
            c->addItem(q(item));
        c->setCurrentIndex(-1);
        c->setEditText(start);
        c->setMaxVisibleItems(20);
        return c;
    }
    case FieldKind::AutoCombo: {
        auto *c = new AutoCombo(q(row_.className + "." + f.name));
        QStringList items;
        for (const std::string &item : f.items)
            items << q(item);
        c->setBaseItems(items);
        c->setEditText(start);
        return c;
    }
    case FieldKind::FontCombo:
        return new FontCombo;
    case FieldKind::SpinEdit: {
        auto *s = new SpinEdit;
        s->setRange(f.min, f.max);
        s->setText(start);
        s->setMaximumWidth(110);
        return s;
    }
    case FieldKind::FileLookup: {
        auto *l = new FileLookup;
        l->setFilter(q(f.filter));
        l->setText(start);
        l->chooser = [](const QString &filter, const QString &current) -> std::optional<QString> {
            const QStringList files = ui().openFiles({QString(), current, filter, QString(), false});
            if (files.isEmpty())
                return std::nullopt;
            return files.first();
        };
        return l;
    }
    case FieldKind::ColorLookup: {
        auto *c = new ColorLookupEdit;
        c->setText(start);
        c->picker = [](const QColor &initial) { return ui().color(initial); };
        return c;
    }
    case FieldKind::FileViewer: {
        viewerMemo_ = std::make_unique<TPlusMemo>();
        viewerMemo_->SetReadOnly(true);
        viewerMemo_->SetRuleSet(ruleSetB());
        viewer_ = new TPlusMemoView(*viewerMemo_);
        viewer_->setMinimumSize(520, 300);
        return viewer_;
    }
    }
    return nullptr;
}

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
        Field field{&f, makeWidget(f), nullptr, nullptr, nullptr};
        field.widget->setObjectName(q(f.name));
        const bool tall = f.kind == FieldKind::Memo || f.kind == FieldKind::FileViewer;
        if (!f.label.empty()) {
            field.label = new QLabel(q(f.label));
            field.label->setBuddy(field.widget);
            grid->addWidget(field.label, row, 0, tall ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignVCenter | Qt::AlignLeft);
        }
        if (f.label.empty() && tall)
            grid->addWidget(field.widget, row, 0, 1, 3); // a lone memo takes the width
        else
            grid->addWidget(field.widget, row, 1);
        if (!f.suffix.empty()) {
            field.suffix = new QLabel(q(f.suffix));
            grid->addWidget(field.suffix, row, 2);
        }
        grid->setRowStretch(row, tall ? 1 : 0);
        ++row;
        if (!f.note.empty()) {
            field.note = new QLabel(q(f.note));
            field.note->setStyleSheet("color: palette(mid);");
            grid->addWidget(field.note, row++, 1);
        }
        fields_.push_back(field);
    }
    addHook(grid);
    return panel;
}

QWidget *TagDialog::buildChoices()
{
    auto *box = new QGroupBox(q(row_.choiceLabel));
    auto *grid = new QGridLayout(box);
    const int columns = row_.choices.size() > 2 ? 2 : int(row_.choices.size());
    for (std::size_t i = 0; i < row_.choices.size(); ++i) {
        const ChoiceDef &c = row_.choices[i];
        auto *r = new QRadioButton(q(c.caption));
        r->setObjectName(q(c.name));
        r->setChecked(i == 0);
        // Down the columns, as the radios are numbered.
        const int perColumn = int(row_.choices.size() + columns - 1) / columns;
        grid->addWidget(r, int(i) % perColumn, int(i) / perColumn);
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
        bool owned = false;
        for (const ChoiceDef &c : row_.choices)
            owned = owned || std::find(c.shows.begin(), c.shows.end(), f.def->name) != c.shows.end();
        if (!owned)
            continue;
        const bool show =
            std::find(current.shows.begin(), current.shows.end(), f.def->name) != current.shows.end();
        for (QWidget *w : {static_cast<QWidget *>(f.label), f.widget, static_cast<QWidget *>(f.suffix)})
            if (w)
                w->setVisible(show);
    }
}

int TagDialog::choice() const
{
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (radios_[i]->isChecked())
            return int(i);
    return 0;
}

QRadioButton *TagDialog::radio(int index) const
{
    return index >= 0 && index < int(radios_.size()) ? radios_[std::size_t(index)] : nullptr;
}

const TagDialog::Field *TagDialog::findField(std::string_view name) const
{
    for (const Field &f : fields_)
        if (f.def->name == name)
            return &f;
    return nullptr;
}

QWidget *TagDialog::field(std::string_view name) const
{
    const Field *f = findField(name);
    return f ? f->widget : nullptr;
}

QLabel *TagDialog::label(std::string_view name) const
{
    const Field *f = findField(name);
    return f ? f->label : nullptr;
}

std::string TagDialog::fieldText(std::string_view name) const
{
    const Field *f = findField(name);
    if (!f)
        throw std::out_of_range("no field named " + std::string(name));
    QWidget *w = f->widget;
    // Field text becomes bytes of the document it goes into.
    auto encode = [this](const QString &t) {
        return frame_ ? frame_->encodeForActive(t) : textToBytes(t);
    };
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return memoBytes(encode(m->toPlainText()));
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return encode(e->text());
    if (auto *c = qobject_cast<QComboBox *>(w))
        return encode(c->currentText());
    if (auto *s = qobject_cast<SpinEdit *>(w))
        return encode(s->text());
    if (auto *l = qobject_cast<FileLookup *>(w))
        return encode(l->text());
    if (auto *c = qobject_cast<ColorLookupEdit *>(w))
        return encode(c->text());
    if (w == viewer_)
        return viewerMemo_->Text();
    return {};
}

void TagDialog::setFieldText(std::string_view name, const QString &text)
{
    const Field *f = findField(name);
    if (!f)
        throw std::out_of_range("no field named " + std::string(name));
    QWidget *w = f->widget;
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(memoDisplay(textToBytes(text)));
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
    else if (auto *s = qobject_cast<SpinEdit *>(w))
        s->setText(text);
    else if (auto *l = qobject_cast<FileLookup *>(w))
        l->setText(text);
    else if (auto *c = qobject_cast<ColorLookupEdit *>(w))
        c->setText(text);
}

FieldTexts TagDialog::fieldTexts() const
{
    FieldTexts texts;
    for (const Field &f : fields_)
        texts.emplace(f.def->name, fieldText(f.def->name));
    return texts;
}

std::string TagDialog::composed() const { return composeDialog(row_, fieldTexts(), choice()); }

void TagDialog::okClick()
{
    for (const Field &f : fields_)
        if (auto *a = qobject_cast<AutoCombo *>(f.widget))
            a->remember();
    if (frame_) {
        if (row_.choices.empty()) {
            switch (row_.path) {
            case OkPath::Builder:
                frame_->clickBuilder(q(row_.builder));
                break;
            case OkPath::Field:
                frame_->Memo1.setText(composed());
                break;
            case OkPath::Parked:
                parked_ = composed();
                frame_->clickBuilder(q(row_.builder));
                break;
            }
        } else {
            // The builder button serves the radios of the builder path and ignores the others;
            // the dialog itself sends the rest through the insertion field.
            if (!row_.builder.empty())
                frame_->clickBuilder(q(row_.builder));
            if (row_.choices[std::size_t(choice())].path == OkPath::Field)
                frame_->Memo1.setText(composed());
        }
    }
    accept();
}

void TagDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

} // namespace vq
