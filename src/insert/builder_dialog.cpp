/*
 * Lays out the shared frame of the builder dialogs: the strip on top, a stretching body for the
 * subclass's fields, and an Ok/Cancel row. Ok runs the subclass's okClick inside guarded, while
 * Cancel rejects at once. encode turns field text into bytes for the active document through the
 * shell, or through textToBytes when there is no shell.
 */
#include "insert/builder_dialog.h"

#include "app/error_dialog.h"
#include "app/shell_ports.h"
#include "base/text_codec.h"
#include "widgets/dialog_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

BuilderDialog::BuilderDialog(ShellPort *shell, const QString &className, const QString &caption,
                             const QString &stripText, const QString &okName,
                             const QString &cancelName)
    : QDialog(shell ? shell->widget() : nullptr), shell_(shell)
{
    setObjectName(className);
    setDialogLook(this, caption);
    strip_ = makeDialogStrip(stripText);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(12, 10, 12, 6);
    body_->setSpacing(8);
    ok_ = makeDialogButton(tr("&Ok"), okName);
    cancel_ = makeDialogButton(tr("&Cancel"), cancelName);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { guarded([this] { okClick(); }); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout *buttons = makeButtonRow({ok_, cancel_});
    buttons->setContentsMargins(12, 4, 12, 10);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(strip_);
    outer->addLayout(body_, 1);
    outer->addLayout(buttons);
}

std::string BuilderDialog::encode(const QString &text) const
{
    return shell_ ? shell_->encodeForActive(text) : textToBytes(text);
}

void BuilderDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is centred on every show, after the base handler has run.
    centreOnParent(this);
}

} // namespace vq
