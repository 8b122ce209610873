/*
 * Runs the quick mail window. The constructor builds the fields, hooks TEmail's account and
 * recipient callbacks to dialogs, and logs on. Each non-spontaneous show empties the form. Send
 * copies the fields into Email1, calls SendMail and closes the window on success. Attachments
 * exist only as list items whose data holds the full path. Check Names and the address book
 * buttons rewrite the To and Cc fields in place. The account button stores a new account and logs
 * on again so that it takes effect.
 */
#include "tools/mail/mail_form.h"

#include "app/error_dialog.h"
#include "app/ui_services.h"
#include "tools/mail/address_book_dialog.h"
#include "tools/mail/mail_account_dialog.h"
#include "widgets/dialog_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// The tooltip shared by the To and Cc fields.
const QString NamesHint = QStringLiteral("Type recipients' names, separated by semicolons");

QPushButton *toolButton(const QString &text, const QString &hint, const char *name)
{
    QPushButton *b = makeDialogButton(text, QLatin1String(name));
    b->setToolTip(hint);
    return b;
}

// The error box, then the normal cursor again.
void showMailError(const QString &message, const QString &reason)
{
    // Popped before the box opens, so a wait cursor left from sending does not stay over it.
    QApplication::restoreOverrideCursor();
    ui().showError(message, reason);
}

} // namespace

TfrmMail::TfrmMail(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmMail");
    setWindowTitle(QStringLiteral("New Message - Quick Mail"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);

    btnSend = toolButton(QStringLiteral("&Send"), QStringLiteral("Send Mail"), "btnSend");
    BtnAttach =
        toolButton(QStringLiteral("&Attach..."), QStringLiteral("Attach Files"), "BtnAttach");
    btnDeleteAttach = toolButton(QStringLiteral("&Remove"), QStringLiteral("Delete Attachment"),
                                 "btnDeleteAttach");
    // Disabled until an attachment is selected; the selection handler and showAttachments keep it
    // in step.
    btnDeleteAttach->setEnabled(false);
    btnCheckNames =
        toolButton(QStringLiteral("Check &Names"), QStringLiteral("Check Names"), "btnCheckNames");
    btnAccount =
        toolButton(QStringLiteral("A&ccount..."), QStringLiteral("Mail Account"), "btnAccount");
    chkAcknowledge = new QCheckBox(QStringLiteral("&Delivery receipt requested"));
    chkAcknowledge->setObjectName("chkAcknowledge");

    const auto field = [](const char *name, const QString &hint) {
        auto *e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        e->setToolTip(hint);
        return e;
    };
    txtRecipient = field("txtRecipient", NamesHint);
    txtCC = field("txtCC", NamesHint);
    txtSubject = field("txtSubject", QStringLiteral("Type the subject for this messge"));
    const auto bookButton = [](const char *name) {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Address Book"));
        return b;
    };
    btnRecip = bookButton("btnRecip");
    btnCC = bookButton("btnCC");

    MessageText = new QTextEdit;
    MessageText->setObjectName("MessageText");
    // Plain text only, matching toPlainText when the message is sent.
    MessageText->setAcceptRichText(false);
    buildTextMenu();
    lvAttachments = new QListWidget;
    lvAttachments->setObjectName("lvAttachments");
    lvAttachments->setViewMode(QListView::IconMode);
    lvAttachments->setIconSize(QSize(32, 32));
    lvAttachments->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvAttachments->setResizeMode(QListView::Adjust);
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName("Splitter1");
    Splitter1->addWidget(MessageText);
    Splitter1->addWidget(lvAttachments);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setChildrenCollapsible(false);

    connect(btnSend, &QPushButton::clicked, this, [this] { btnSendClick(); });
    connect(BtnAttach, &QPushButton::clicked, this, [this] { BtnAttachClick(); });
    connect(btnDeleteAttach, &QPushButton::clicked, this, [this] { btnDeleteAttachClick(); });
    connect(btnCheckNames, &QPushButton::clicked, this, [this] { btnCheckNamesClick(); });
    connect(btnAccount, &QPushButton::clicked, this, [this] { btnAccountClick(); });
    connect(btnRecip, &QToolButton::clicked, this, [this] { btnRecipClick(); });
    // Both book buttons open the same dialog, which edits To and Cc together.
    connect(btnCC, &QToolButton::clicked, this, [this] { btnRecipClick(); });
    // The checkbox writes Email1 directly; btnSendClick does not read it again.
    connect(chkAcknowledge, &QCheckBox::clicked, this,
            [this](bool on) { Email1.Acknowledge = on; });
    connect(lvAttachments, &QListWidget::itemSelectionChanged, this,
            [this] { btnDeleteAttach->setEnabled(!lvAttachments->selectedItems().isEmpty()); });

    auto *tools = new QHBoxLayout;
    for (QPushButton *b : {btnSend, BtnAttach, btnDeleteAttach, btnCheckNames})
        tools->addWidget(b);
    tools->addSpacing(12);
    tools->addWidget(chkAcknowledge);
    tools->addStretch();
    tools->addWidget(btnAccount);
    auto *heads = new QGridLayout;
    heads->addWidget(new QLabel(QStringLiteral("To:")), 0, 0);
    heads->addWidget(btnRecip, 0, 1);
    heads->addWidget(txtRecipient, 0, 2);
    heads->addWidget(new QLabel(QStringLiteral("Cc:")), 1, 0);
    heads->addWidget(btnCC, 1, 1);
    heads->addWidget(txtCC, 1, 2);
    heads->addWidget(new QLabel(QStringLiteral("Subject:")), 2, 0);
    heads->addWidget(txtSubject, 2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(heads);
    layout->addWidget(Splitter1, 1);
    resize(620, 460);
    centreOnParent(this);

    // The callbacks are set before Logon so a missing account can be entered right away.
    // editMailAccount also saves what is entered.
    Email1.OnLogonUI = [this](MailAccount &account) { return editMailAccount(account, this); };
    Email1.OnChooseRecipient = [this](const QString &typed, const QList<MailRecipient> &found) {
        return chooseRecipient(typed, found, this);
    };
    // A failed logon is only reported: the window still opens, and Send tries Logon again.
    if (const MailResult logon = Email1.Logon(); !logon)
        showMailError(QStringLiteral("MAPI Logon failed."), logon.reason);
}

TfrmMail::~TfrmMail() { Email1.Logoff(); }

void TfrmMail::buildTextMenu()
{
    MessageText->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MessageText, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        // Cut, Copy and Font need a selection; Paste needs text on the clipboard.
        const bool selected = MessageText->textCursor().hasSelection();
        menu.addAction(QStringLiteral("Cu&t"), MessageText, &QTextEdit::cut)->setEnabled(selected);
        menu.addAction(QStringLiteral("&Copy"), MessageText, &QTextEdit::copy)
            ->setEnabled(selected);
        menu.addAction(QStringLiteral("&Paste"), MessageText, &QTextEdit::paste)
            ->setEnabled(!QApplication::clipboard()->text().isEmpty());
        menu.addAction(QStringLiteral("&Font..."), this,
                       [this] {
                           // An empty result from the font dialog leaves the font unchanged;
                           // otherwise the chosen font applies to the selected text.
                           if (const auto font = ui().font(MessageText->currentFont()))
                               MessageText->setCurrentFont(*font);
                       })
            ->setEnabled(selected);
        menu.exec(MessageText->mapToGlobal(at));
    });
}

void TfrmMail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example a restore. Only shows started
    // by the program reset the form.
    if (event->spontaneous())
        return;
    txtRecipient->clear();
    txtCC->clear();
    txtSubject->clear();
    MessageText->clear();
    lvAttachments->clear();
    // Hides the emptied attachment list and disables Remove.
    showAttachments();
    // After the clearing, or the preset would be lost.
    txtRecipient->setText(preset_);
    (preset_.isEmpty() ? txtRecipient : static_cast<QWidget *>(txtSubject))->setFocus();
}

void TfrmMail::showAttachments()
{
    lvAttachments->setVisible(lvAttachments->count() > 0);
    btnDeleteAttach->setEnabled(!lvAttachments->selectedItems().isEmpty());
}

void TfrmMail::btnSendClick()
{
    const QStringList to = splitRecipientNames(txtRecipient->text());
    const QStringList cc = splitRecipientNames(txtCC->text());
    // No mail system of ours has a send dialog to fall back on.
    if (to.isEmpty() && cc.isEmpty()) {
        ui().message(QStringLiteral("There must be at least one name in the To or CC box."),
                     QStringLiteral("Velquint 5"), MessageKind::Warning);
        return;
    }
    // Logon is retried here so a window whose first logon failed can still send once the account
    // is fixed.
    if (!Email1.loggedOn()) {
        if (const MailResult logon = Email1.Logon(); !logon) {
            showMailError(QStringLiteral("MAPI Sendmail failed."), logon.reason);
            return;
        }
    }
    Email1.Recipient = to;
    Email1.CC = cc;
    // Bcc is always cleared, because this window has no Bcc field.
    Email1.Bcc.clear();
    Email1.Subject = txtSubject->text();
    Email1.Text = MessageText->toPlainText();
    Email1.Attachment.clear();
    // Uses the full path stored by addAttachment, not the file name shown in the list.
    for (int i = 0; i < lvAttachments->count(); ++i)
        Email1.Attachment << lvAttachments->item(i)->data(Qt::UserRole).toString();
    // The wait cursor covers only SendMail, which resolves names and talks to the server. A
    // recipient chooser can open while the wait cursor is set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MailResult sent = Email1.SendMail();
    QApplication::restoreOverrideCursor();
    if (!sent) {
        showMailError(QStringLiteral("MAPI Sendmail failed."), sent.reason);
        return;
    }
    // Success closes the dialog with Accepted. On failure the dialog stays open with everything
    // typed.
    accept();
}

void TfrmMail::btnRecipClick()
{
    QStringList to = splitRecipientNames(txtRecipient->text());
    QStringList cc = splitRecipientNames(txtCC->text());
    // Cancel leaves both fields as they were. On OK both are rewritten, joined with ';' and no
    // blanks.
    if (!chooseFromAddressBook(Email1.Book, to, cc, this))
        return;
    txtRecipient->setText(joinRecipientNames(to));
    txtCC->setText(joinRecipientNames(cc));
}

void TfrmMail::checkNames(QLineEdit *field)
{
    // An empty field stays untouched; otherwise it is rebuilt from the names that resolve.
    if (field->text().isEmpty())
        return;
    QStringList resolved;
    // A name that ResolveName cannot place, or whose chooser is cancelled, is dropped from the
    // field. Each resolved name becomes its display form.
    for (const QString &name : splitRecipientNames(field->text()))
        if (const auto r = Email1.ResolveName(name))
            resolved << r->display();
    field->setText(joinRecipientNames(resolved));
}

void TfrmMail::btnCheckNamesClick()
{
    checkNames(txtRecipient);
    checkNames(txtCC);
}

void TfrmMail::addAttachment(const QString &path)
{
    const QFileInfo info(path);
    auto *item = new QListWidgetItem(QFileIconProvider().icon(info), info.fileName());
    // The absolute path goes in UserRole for sending and into the tooltip, while the item shows
    // only the file name.
    item->setData(Qt::UserRole, info.absoluteFilePath());
    item->setToolTip(info.absoluteFilePath());
    lvAttachments->addItem(item);
    showAttachments();
}

void TfrmMail::BtnAttachClick()
{
    // Only regular files are added, and the same file may be added twice.
    for (const QString &path : ui().openFiles({QStringLiteral("Attach Files"), QString(),
                                               QStringLiteral("All Files (*.*)|*.*"), QString()}))
        if (QFileInfo(path).isFile())
            addAttachment(path);
}

void TfrmMail::btnDeleteAttachClick()
{
    // Deleting the items removes them from the list; showAttachments then hides an empty list.
    qDeleteAll(lvAttachments->selectedItems());
    showAttachments();
}

void TfrmMail::btnAccountClick()
{
    // Edits a copy, which editMailAccount saves on OK. Logoff makes the next Logon run again, so
    // Logon reloads the new account from the store through MailAccount::load.
    MailAccount account = Email1.Account;
    if (editMailAccount(account, this)) {
        Email1.Logoff();
        Email1.Logon();
    }
}

void QuickEmail1Click(QWidget *parent, const QString &to)
{
    // Modal: the form lives on this stack frame and is destroyed, which logs off, when exec
    // returns.
    TfrmMail form(parent);
    form.presetRecipient(to);
    ui().exec(&form);
}

} // namespace vq
