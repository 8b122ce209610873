#pragma once
// The FTP window: the user connects with an account of the moment, browses the remote folder
// and drops files on it to upload them. A new window for each use.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vq {

class DragDropFtp;

class TFtpUpload : public QDialog {
    Q_OBJECT
public:
    explicit TFtpUpload(QWidget *parent = nullptr);

    QLineEdit *loginName;
    QLineEdit *Password;
    QLineEdit *Directory;
    QLineEdit *Host;
    QCheckBox *Tls;
    DragDropFtp *DragDropFtp1;
    QLabel *StatusLine;
    QPushButton *ConnectButton;
    QPushButton *DisconnectButton;
    QPushButton *ExitButton;

    void ConnectClick();
    void DisconnectClick();
    void ExitClick();

    // Not while an upload runs: it would end under the worker's feet.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showMessage(const QString &text, bool isError);
    void updateButtons();
};

} // namespace vq
