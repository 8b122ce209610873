/*
 * Builds the collect dialogs from two field forms that share one encoder: entry fields in a group
 * with an Add button, and a single unwrapped memo below them. Add appends the entry's text to the
 * memo and empties the entry fields. Ok inserts composed() at the active document's caret when
 * there is a shell.
 */
#include "insert/collect_dialog.h"

#include "app/error_dialog.h"
#include "base/text_codec.h"
#include "insert/field_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

CollectDialog::CollectDialog(ShellPort *shell, const QString &className, const QString &caption,
                             const QString &stripText, const QString &okName,
                             const QString &cancelName, const QString &addText,
                             const std::string &memoName, const std::vector<FieldDef> &entryFields)
    : BuilderDialog(shell, className, caption, stripText, okName, cancelName), memoName_(memoName)
{
    const FieldEncoder encoder = [this](const QString &t) { return encode(t); };
    fields_ = new FieldForm(className, encoder);
    for (const FieldDef &f : entryFields) {
        fields_->addField(f);
        entryNames_.push_back(f.name);
    }
    add_ = new QPushButton(addText);
    add_->setObjectName(QStringLiteral("Add"));
    connect(add_, &QPushButton::clicked, this, [this] { guarded([this] { addClick(); }); });
    auto *addLine = new QHBoxLayout;
    addLine->addStretch(1);
    addLine->addWidget(add_);
    auto *entry = new QGroupBox;
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addWidget(fields_);
    entryLayout->addLayout(addLine);
    body()->addWidget(entry);

    memo_ = new FieldForm(className, encoder);
    memo_->addField(memo(memoName));
    auto *edit = qobject_cast<QPlainTextEdit *>(memo_->field(memoName));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setMinimumHeight(150);
    body()->addWidget(memo_, 1);
    resize(500, 460);
}

std::string CollectDialog::collected() const { return memo_->text(memoName_); }

void CollectDialog::addClick()
{
    std::string text = collected();
    // An entry starts on a line of its own, also after a hand-edited last line.
    if (!text.empty() && !text.ends_with("\r\n"))
        text += "\r\n";
    text += entryText();
    // The memo is rewritten as a whole from the bytes. The caret then moves to its end, so the new
    // entry is in view.
    memo_->setText(memoName_, bytesToText(text));
    for (const std::string &name : entryNames_)
        fields_->setText(name, QString());
    auto *edit = qobject_cast<QPlainTextEdit *>(memo_->field(memoName_));
    edit->moveCursor(QTextCursor::End);
}

void CollectDialog::okClick()
{
    fields_->accepted();
    // Without a shell nothing is inserted, but the dialog still closes as accepted.
    if (shell_)
        shell_->insertIntoActive(composed());
    accept();
}

} // namespace vq
