/*
 * Modal dialog that takes free text from a plain text box and, on Ok, sends it to the shell's
 * Memo1 channel encoded for the active document; Cancel closes it without sending anything.
 */
#include "tags/xml_text_dialog.h"

#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "widgets/dialog_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

Txmltext::Txmltext(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("Txmltext");
    setDialogLook(this, QStringLiteral("XML Text"));
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName("Memo1");
    Memo1->setMinimumSize(340, 160);
    Button1 = makeDialogButton(QStringLiteral("&Ok"), "Button1");
    Button2 = makeDialogButton(QStringLiteral("&Cancel"), "Button2");
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout *buttons = makeButtonRow({Button1, Button2});
    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Insert a Text"));
    body->addWidget(Memo1, 1);
    body->addLayout(buttons);
    centreOnParent(this);
}

void Txmltext::Button1Click()
{
    // Lines of a document end with CR LF.
    QString text = Memo1->toPlainText();
    // For example, "a\nb" becomes "a\r\nb"; text without a line break passes through unchanged.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The channel gets the text only on Ok, before accept closes the dialog.
    shell_.channel(ShellChannel::Memo1).setText(shell_.encodeForActive(text));
    accept();
}

void showXmlText(ShellPort &shell)
{
    auto *dialog = new Txmltext(shell);
    ui().exec(dialog);
    // deleteLater frees the dialog once control is back in the event loop after exec returns.
    dialog->deleteLater();
}

} // namespace vq
