/*
 * The DHTML animation dialog has a text field, a list of effects and Min/Max choices. On Ok, it
 * writes the generated animation code into the shell's Memo1 channel. show creates and displays a
 * new dialog each time, and the dialog deletes itself when closed.
 */
#include "scripts/animation_dialog.h"

#include "app/error_dialog.h"
#include "app/shell_ports.h"
#include "base/text_codec.h"
#include "scripts/dhtml_animation.h"
#include "widgets/dialog_look.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

TAnimation::TAnimation(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("TAnimation");
    setDialogLook(this, tr("DHTML Animation"));
    // The dialog is deleted when closed, so the pointer show returns is valid only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    Memo1 = new QLineEdit;
    Memo1->setObjectName("Memo1");
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName("ComboBox1");
    // The effects are listed in the order animationEffects gives them.
    for (const std::string &e : animationEffects())
        ComboBox1->addItem(QString::fromStdString(e));
    Min = new QRadioButton(tr("Min"));
    Min->setObjectName("Min");
    Max = new QRadioButton(tr("Max"));
    Max->setObjectName("Max");

    auto *form = new QFormLayout;
    form->addRow(tr("Text to animate:"), Memo1);
    form->addRow(tr("Choose Animation"), ComboBox1);
    auto *scope = new QHBoxLayout;
    scope->addWidget(Min);
    scope->addWidget(Max);
    scope->addStretch(1);
    form->addRow(QString(), scope);
    auto *note = new QLabel(
        tr("If this code is in your document select \"Min\" if not then select \"Max\""));
    note->setWordWrap(true);
    form->addRow(QString(), note);

    auto *ok = makeDialogButton(tr("&Ok"), "Button1");
    auto *cancel = makeDialogButton(tr("&Cancel"), "Button2");
    // Ok runs okClick through guarded; Cancel only closes.
    connect(ok, &QPushButton::clicked, this, [this] { guarded([this] { okClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    QHBoxLayout *buttons = makeButtonRow({ok, cancel});

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->addLayout(form);
    body->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(makeDialogStrip(tr("Insert a text animation - works only with IE...")));
    outer->addLayout(body);
    setMinimumWidth(420);
}

TAnimation *TAnimation::show(ShellPort &shell)
{
    auto *w = new TAnimation(shell);
    w->QDialog::show();
    centreOnParent(w);
    return w;
}

void TAnimation::okClick()
{
    // Max is tested first, so it wins if both read as checked; with neither checked the scope is
    // None.
    const AnimationScope scope = Max->isChecked()   ? AnimationScope::WithEngine
                                 : Min->isChecked() ? AnimationScope::Paragraph
                                                    : AnimationScope::None;
    // With no choice made, Ok does nothing and the dialog stays open.
    if (scope == AnimationScope::None)
        return;
    // The effect name goes through textToBytes and the typed text through the active document's
    // encoding. The generated code replaces the channel's text.
    shell_.channel(ShellChannel::Memo1)
        .setText(animationText(textToBytes(ComboBox1->currentText()),
                               shell_.encodeForActive(Memo1->text()), scope));
    // Closing here also deletes the dialog.
    close();
}

} // namespace vq
