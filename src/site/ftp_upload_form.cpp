/*
 * An FTP window whose account is typed for each use and not stored. It shows a DragDropFtp area
 * where dropped files are uploaded. The control's messages go to the status line, and error
 * messages also open a warning box. The buttons follow the control's stateChanged signal. While an
 * upload runs, Connect, Disconnect, Exit, Escape and window close all do nothing, so the dialog
 * cannot end under the transfer.
 */
#include "site/ftp_upload_form.h"

#include "app/error_dialog.h"
#include "app/ui_services.h"
#include "site/drag_drop_ftp.h"
#include "widgets/dialog_look.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QLineEdit *field(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A flat dialog button at least 90 pixels wide, so the three buttons line up.
QPushButton *flatButton(const QString &text, const char *name)
{
    QPushButton *b = makeDialogButton(text, QString::fromLatin1(name));
    b->setFlat(true);
    b->setMinimumWidth(90);
    return b;
}

} // namespace

TFtpUpload::TFtpUpload(QWidget *parent)
    : QDialog(parent), loginName(field("loginName")), Password(field("Password")),
      Directory(field("Directory")), Host(field("Host")),
      Tls(new QCheckBox(QStringLiteral("Secure connection (FTPS)"))),
      DragDropFtp1(new DragDropFtp(this)), StatusLine(new QLabel),
      ConnectButton(flatButton(QStringLiteral("Connect"), "ConnectButton")),
      DisconnectButton(flatButton(QStringLiteral("Disconnect"), "DisconnectButton")),
      ExitButton(flatButton(QStringLiteral("Exit"), "ExitButton"))
{
    setObjectName(QStringLiteral("FtpUpload"));
    setDialogLook(this, QStringLiteral("Ftp"));
    Password->setEchoMode(QLineEdit::Password);
    Tls->setObjectName(QStringLiteral("Tls"));
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setFrameShape(QFrame::StyledPanel);
    StatusLine->setFrameShadow(QFrame::Sunken);
    // Selectable, so a status or error text can be copied.
    StatusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    DragDropFtp1->setObjectName(QStringLiteral("DragDropFtp1"));
    DragDropFtp1->OnDisplayMessage = [this](DragDropFtp &, const QString &text, bool isError) {
        showMessage(text, isError);
    };
    connect(DragDropFtp1, &DragDropFtp::stateChanged, this, &TFtpUpload::updateButtons);
    // Only Connect runs inside guarded; Disconnect and Exit are connected directly.
    connect(ConnectButton, &QPushButton::clicked, this,
            [this] { guarded([this] { ConnectClick(); }); });
    connect(DisconnectButton, &QPushButton::clicked, this, &TFtpUpload::DisconnectClick);
    connect(ExitButton, &QPushButton::clicked, this, &TFtpUpload::ExitClick);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Login Name"), loginName);
    fields->addRow(QStringLiteral("Password"), Password);
    fields->addRow(QStringLiteral("Directory"), Directory);
    fields->addRow(QStringLiteral("Host"), Host);
    fields->addRow(QString(), Tls);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {ConnectButton, DisconnectButton, ExitButton})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(makeDialogStrip(QStringLiteral(
        "Start your file manager and drag all the files you want to upload over the FTP area.")));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    body->addLayout(fields);
    // Stretch 1: the FTP area gets all the extra height.
    body->addWidget(DragDropFtp1, 1);
    body->addWidget(StatusLine);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    resize(700, 520);
    // Sets the first button state; after this, stateChanged keeps it current.
    updateButtons();
    centreOnParent(this);
}

void TFtpUpload::showMessage(const QString &text, bool isError)
{
    StatusLine->setText(text);
    // An error is shown twice: on the status line and in a warning box.
    if (isError)
        ui().message(text, QStringLiteral("Ftp"), MessageKind::Warning);
}

void TFtpUpload::updateButtons()
{
    const bool idle = !DragDropFtp1->uploading();
    ConnectButton->setEnabled(idle);
    // Disconnect also needs an open connection; all three buttons are off during an upload.
    DisconnectButton->setEnabled(idle && DragDropFtp1->Connected());
    ExitButton->setEnabled(idle);
}

void TFtpUpload::ConnectClick()
{
    // Guards against a click that comes before updateButtons has disabled the button.
    if (DragDropFtp1->uploading())
        return;
    DragDropFtp1->LoginName = loginName->text();
    DragDropFtp1->Password = Password->text();
    DragDropFtp1->HostName = Host->text();
    // The remote folder is set only here; the FTP Settings dialog sets no RemoteDir.
    DragDropFtp1->RemoteDir = Directory->text();
    DragDropFtp1->Tls = Tls->isChecked();
    try {
        // Its result is not checked here; the buttons follow the control's stateChanged signal.
        DragDropFtp1->Connect();
    } catch (const FtpSettingsError &e) {
        showMessage(QString::fromUtf8(e.what()), true);
    }
}

void TFtpUpload::DisconnectClick()
{
    if (!DragDropFtp1->uploading())
        DragDropFtp1->Disconnect();
}

void TFtpUpload::ExitClick()
{
    if (DragDropFtp1->uploading())
        return;
    // Closes the connection before the dialog is accepted.
    DragDropFtp1->Disconnect();
    accept();
}

void TFtpUpload::reject()
{
    // Escape does nothing while an upload runs.
    if (!DragDropFtp1->uploading())
        QDialog::reject();
}

void TFtpUpload::closeEvent(QCloseEvent *event)
{
    // Closing the window is ignored while an upload runs.
    if (DragDropFtp1->uploading())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

} // namespace vq
