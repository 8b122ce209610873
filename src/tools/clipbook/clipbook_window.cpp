/*
 * Opens the ClipBook as a free-standing window that deletes itself when closed. Its text is loaded
 * from the clipbook file when the window is built. Either insert button sends the whole text or
 * the selection to the shell's Memo1 channel with CR LF line ends. Save writes the whole edit box
 * back, and Close saves nothing.
 */
#include "tools/clipbook/clipbook_window.h"

#include "app/error_dialog.h"
#include "app/shell_ports.h"
#include "tools/clipbook/clipbook_file.h"
#include "widgets/dialog_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

TClipBook::TClipBook(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("ClipBook");
    setDialogLook(this, QStringLiteral("ClipBook"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName("Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setMinimumSize(460, 260);
    guarded([this] { Memo1->setPlainText(loadClipbook()); });

    InsertAllButton = makeDialogButton(QStringLiteral("Insert All"), "InsertAllButton");
    InsertSelectedButton =
        makeDialogButton(QStringLiteral("Insert Selected"), "InsertSelectedButton");
    SaveButton = makeDialogButton(QStringLiteral("Save"), "SaveButton");
    CloseButton = makeDialogButton(QStringLiteral("Close"), "CloseButton");
    connect(InsertAllButton, &QPushButton::clicked, this, [this] { InsertAllClick(); });
    connect(InsertSelectedButton, &QPushButton::clicked, this, [this] { InsertSelectedClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {InsertAllButton, InsertSelectedButton, SaveButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    QVBoxLayout *body =
        addStripAndBody(this, QStringLiteral("Insert text from the ClipBook into the document..."));
    body->addWidget(Memo1, 1);
    body->addLayout(buttons);
    centreOnParent(this);
}

void TClipBook::insert(const QString &text)
{
    // An empty text, such as Insert Selected with nothing selected, sends nothing.
    if (text.isEmpty())
        return;
    QString crlf = text;
    crlf.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    shell_.channel(ShellChannel::Memo1).setText(shell_.encodeForActive(crlf));
}

void TClipBook::InsertAllClick() { insert(Memo1->toPlainText()); }

void TClipBook::InsertSelectedClick() { insert(Memo1->textCursor().selectedText()); }

void TClipBook::SaveClick()
{
    guarded([this] { saveClipbook(Memo1->toPlainText()); });
}

// The window is allocated with new and not kept. WA_DeleteOnClose frees it on Close, and each call
// opens another window.
TClipBook *ClipBook1Click(ShellPort &shell)
{
    auto *window = new TClipBook(shell);
    window->show();
    return window;
}

} // namespace vq
