#pragma once
// The FTP Settings dialog: the user's FTP account, kept in the main window's ControlStore2,
// and an invisible FTP control that sends single files with that account.
#include <QDialog>

class QCheckBox;

namespace vq {

class ControlStore;
class DragDropFtp;
class StoreEdit;

class TFTPSettings : public QDialog {
    Q_OBJECT
public:
    TFTPSettings(ControlStore *store, QWidget *parent);

    StoreEdit *Password;
    StoreEdit *LoginName;
    StoreEdit *Host;
    QCheckBox *Tls; // kept under "FTP TLS", off unless stored on
    DragDropFtp *DragDropFtp1;

    // The account upload: `path` under its own name into the login folder. Reports how it
    // went in message boxes; true when every file arrived.
    bool uploadFile(const QString &path);
    // The same for "upload.htm" in the program folder.
    bool uploadTransferFile();
    static QString transferFile();
    bool uploadInProgress() const;

private:
    QString lastError_;
};

} // namespace vq
