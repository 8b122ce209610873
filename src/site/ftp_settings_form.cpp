/*
 * Edits the FTP account kept in the ControlStore and uploads single files with it. The login,
 * password and host fields are bound to store keys, while the TLS flag is read and written by
 * hand. A hidden DragDropFtp does the transfer. uploadFile copies the fields into it, connects and
 * starts the upload, then waits in a nested event loop for uploadFinished before it reports the
 * result and disconnects. Error texts from the control arrive through OnDisplayMessage into
 * lastError_, which is cleared before each upload and added to the "could not start" message.
 */
#include "site/ftp_settings_form.h"

#include "app/error_dialog.h"
#include "app/ui_services.h"
#include "base/program_folders.h"
#include "site/drag_drop_ftp.h"
#include "store/store_controls.h"
#include "widgets/dialog_look.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Title for this file's message boxes, except "Upload complete", which is shown with an empty
// title.
const QString Caption = QStringLiteral("Velquint 5");

// Makes an edit bound to `key` in `store`; setStore comes before Loaded(), so the key is already
// known when Loaded() runs.
StoreEdit *accountField(const char *name, ControlStore *store, const char *key)
{
    auto *edit = new StoreEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setStore(store, QString::fromLatin1(key));
    edit->Loaded();
    return edit;
}

} // namespace

TFTPSettings::TFTPSettings(ControlStore *store, QWidget *parent)
    : QDialog(parent), Password(accountField("Password", store, "FTP Password")),
      LoginName(accountField("LoginName", store, "FTP Login Name")),
      Host(accountField("Host", store, "FTP Host Name")),
      Tls(new QCheckBox(QStringLiteral("Secure connection (FTPS)"))),
      DragDropFtp1(new DragDropFtp(this))
{
    setObjectName(QStringLiteral("FTPSettings"));
    setDialogLook(this, QStringLiteral("FTP Settings"));
    // Masked: the account's password is nobody's business who looks at the screen.
    Password->setEchoMode(QLineEdit::Password);
    Tls->setObjectName(QStringLiteral("Tls"));
    // Not a bound check box: that would make its state the store's default for every
    // missing flag, and this store's default is on.
    const QString tlsKey = QStringLiteral("FTP TLS");
    // Checked only when there is a store and the stored text is exactly "1"; a missing key, any
    // other text or a null store leaves it off.
    Tls->setChecked(store && store->ReadString(tlsKey) == QLatin1String("1"));
    connect(Tls, &QCheckBox::toggled, this,
            [store = QPointer<ControlStore>(store), tlsKey](bool on) {
                if (store)
                    guarded([&] {
                        store->WriteString(tlsKey, on ? QStringLiteral("1") : QStringLiteral("0"));
                    });
            });
    // Never shown: here it only carries out uploadFile's transfers.
    DragDropFtp1->hide();
    DragDropFtp1->OnDisplayMessage = [this](DragDropFtp &, const QString &text, bool isError) {
        // Only error texts are kept, and a later one replaces an earlier one; status texts are
        // dropped.
        if (isError)
            lastError_ = text;
    };

    auto *group = new QGroupBox;
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Password"), Password);
    form->addRow(QStringLiteral("Login Name"), LoginName);
    form->addRow(QStringLiteral("Host Name"), Host);
    form->addRow(QString(), Tls);
    auto *ok = makeDialogButton(QStringLiteral("&Ok"), QStringLiteral("Button1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(makeDialogStrip(
        QStringLiteral("In order to use \"Upload this site\". Please field these forms out.")));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    body->addWidget(group);
    body->addWidget(ok, 0, Qt::AlignRight);
    layout->addLayout(body);
    setMinimumWidth(360);
    centreOnParent(this);
}

QString TFTPSettings::transferFile()
{
    return ProgramFolders::homeFile(QStringLiteral("upload.htm"));
}

bool TFTPSettings::uploadInProgress() const { return DragDropFtp1->uploading(); }

bool TFTPSettings::uploadTransferFile() { return uploadFile(transferFile()); }

bool TFTPSettings::uploadFile(const QString &path)
{
    DragDropFtp &ftp = *DragDropFtp1;
    // One transfer at a time: the control holds a single set of account fields and a single
    // upload.
    if (ftp.uploading()) {
        ui().message(QStringLiteral("File upload in progress!"), Caption);
        return false;
    }
    const QFileInfo file(path);
    // Checked before connecting, so a missing or unreadable path never opens a connection.
    if (!file.isFile() || !file.isReadable()) {
        ui().message(QStringLiteral("Could not upload %1 (not a readable file)").arg(path), Caption,
                     MessageKind::Warning);
        return false;
    }
    // Copied at every upload, so field edits made since the last upload take effect.
    ftp.LoginName = LoginName->text();
    ftp.Password = Password->text();
    ftp.HostName = Host->text();
    ftp.Tls = Tls->isChecked();
    // Keeps an error from an earlier upload out of this upload's message.
    lastError_.clear();
    bool connected = false;
    try {
        connected = ftp.Connect();
    } catch (const FtpSettingsError &e) {
        // A settings error still disconnects, which leaves the control idle for the next try.
        ftp.Disconnect();
        ui().message(QString::fromUtf8(e.what()), Caption, MessageKind::Warning);
        return false;
    }
    // UploadFiles takes its list as text with each path ending in CRLF; this list has a single
    // line.
    if (!connected || !ftp.UploadFiles(path + QStringLiteral("\r\n"))) {
        ui().message(QStringLiteral("Could not start upload - Please check the FTP Settings") +
                         (lastError_.isEmpty() ? QString() : "\n\n" + lastError_),
                     Caption, MessageKind::Warning);
        ftp.Disconnect();
        return false;
    }
    // The window stays responsive while the worker sends the file.
    if (ftp.uploading()) {
        QEventLoop wait;
        connect(&ftp, &DragDropFtp::uploadFinished, &wait, &QEventLoop::quit);
        // The nested loop keeps handling events until uploadFinished. A second call that arrives
        // meanwhile stops at the uploading check above.
        wait.exec();
    }
    const auto &failures = ftp.uploadFailures();
    if (failures.empty()) {
        ui().message(QStringLiteral("Upload complete"), QString());
    } else {
        QString text = QStringLiteral("Upload failed:");
        // One line per failed file, e.g. "Upload failed:" then "upload.htm: <reason>".
        for (const UploadFailure &f : failures)
            text += QStringLiteral("\n%1: %2").arg(f.name, f.reason);
        ui().message(text, Caption, MessageKind::Warning);
    }
    // Reached on both success and failure, so every connection opened here is closed.
    ftp.Disconnect();
    return failures.empty();
}

} // namespace vq
