#pragma once
// The FTP control: shows the current folder of an FTP server, lets the user open folders,
// delete, rename and create entries and download files through its popup menu, and uploads
// files dropped on it from the file manager on its upload worker. It tells what happens
// through OnDisplayMessage instead of showing it.
#include "site/ftp_session.h"
#include "site/remote_file_view.h"
#include "site/remote_order.h"
#include "site/upload_thread.h"

#include <QFrame>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <stdexcept>

class QMenu;

namespace vq {

// A connection refused before any network access: an empty host, login name or password.
class FtpSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DragDropFtp : public QFrame {
    Q_OBJECT
public:
    explicit DragDropFtp(QWidget *parent = nullptr);
    ~DragDropFtp() override;

    // Published properties.
    bool Active() const { return active_; }
    void setActive(bool on);
    QString HostName = QStringLiteral("localhost"); // may end in ":port"
    QString LoginName = QStringLiteral("anonymous");
    QString Password;
    quint16 Port = 21;
    bool Passive = true;
    QString RemoteDir;
    bool Tls = false; // explicit FTPS, certificate verified
    QString CaFile;   // certificates to trust; empty: the system's
    int TimeoutSeconds = 30;
    // Items the window wants in front of the control's own in the popup menu.
    QPointer<QMenu> PopupMenu;

    // Events.
    std::function<void(DragDropFtp &, const QString &text, bool isError)> OnDisplayMessage;
    std::function<void(DragDropFtp &, const QString &text, bool &confirm)> OnGetConfirmation;
    std::function<void(DragDropFtp &, const QString &remoteName, QString &localPath)>
        OnGetLocalFile;
    std::function<void(DragDropFtp &)> OnChange;
    std::function<void(DragDropFtp &)> OnDblClick;

    // Throws FtpSettingsError for an empty host, login name or password.
    bool Connect();
    void Disconnect();
    bool Connected() const { return session_ != nullptr; }
    void RefreshListing();
    // Local paths, one a line; true when their upload started.
    bool UploadFiles(const QString &text);
    void CreateFolder(const QString &name);
    bool uploading() const { return upload_ != nullptr; }
    // Files of the last finished upload that did not arrive.
    const std::vector<UploadFailure> &uploadFailures() const { return failures_; }
    // The current remote folder ("/..."), empty when not connected.
    QString folder() const;

    // What the popup menu and a double-click do, on the selected entry.
    void openSelected();
    void deleteSelected();
    void renameSelected();
    void newFolder();
    void setSortColumn(SortColumn column);
    void clickHeader(SortColumn column);
    // The popup menu as it would open now; the caller owns it.
    QMenu *makePopupMenu();
    // Files from the file manager, in the order given.
    void dropFiles(const QList<QUrl> &urls);

    RemoteFileView *view() const { return view_; }
    const SortOrder &order() const { return order_; }

signals:
    // Connected, disconnected, an upload started or ended.
    void stateChanged();
    void uploadFinished();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void status(const QString &text);
    void error(const QString &text);
    bool confirm(const QString &text);
    bool refuseLineBreak(const QString &text);
    void renamed(std::size_t index, const QString &caption);
    void uploadDone();
    void resort();
    FtpAccount account() const;

    RemoteFileView *view_;
    std::unique_ptr<FtpSession> session_;
    TUploadThread *upload_ = nullptr;
    std::vector<UploadFailure> failures_;
    SortOrder order_;
    bool active_ = true;
    bool destroying_ = false;
};

} // namespace vq
