/*
 * Binds a document window's FTP menu items and runs "Transfer to Internet": it refuses an unsaved
 * document or a running upload, writes the document's whole text to the transfer file, and has the
 * settings form upload it.
 */
#include "site/transfer_commands.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "editor/plus_memo.h"
#include "site/ftp_settings_form.h"
#include "site/ftp_upload_form.h"

#include <QFile>
#include <QPointer>

namespace vq {

void transferToInternet(DocumentPort &doc, TFTPSettings &settings)
{
    if (doc.untitled()) {
        ui().message(QStringLiteral("You must save your document first!"),
                     QStringLiteral("Velquint 5"));
        return;
    }
    // The file must not change under an upload that is still sending it.
    if (settings.uploadInProgress()) {
        ui().message(QStringLiteral("File upload in progress!"), QStringLiteral("Velquint 5"));
        return;
    }
    doc.memo().SelectAll();
    try {
        // Replaced whole each time: it holds exactly the current text.
        writeFileAtomically(QFile::encodeName(TFTPSettings::transferFile()).toStdString(),
                            doc.memo().Text());
    } catch (const FileError &e) {
        ui().message(QString::fromLocal8Bit(e.what()), QStringLiteral("Velquint 5"),
                     MessageKind::Error);
        return;
    }
    settings.uploadTransferFile();
}

void attachTransferCommands(DocumentPort &doc, TFTPSettings *settings)
{
    // The QPointer turns null if the settings form is destroyed, and the commands then do nothing.
    QPointer<TFTPSettings> account(settings);
    QWidget *parent = doc.widget();
    doc.menus().on("FTP1", [parent] {
        // A fresh modal FTP window each time, destroyed when exec returns.
        TFtpUpload window(parent);
        ui().exec(&window);
    });
    doc.menus().on("FTPSettings1", [account] {
        if (account)
            ui().exec(account);
    });
    // The document is captured by reference, so it must outlive its popup menu.
    doc.popupMenus().on("UploadThissite1", [&doc, account] {
        if (account)
            transferToInternet(doc, *account);
    });
}

} // namespace vq
