/*
 * A frame around a RemoteFileView that browses one FTP session. Connect checks the settings and
 * opens an FtpSession. RefreshListing reads the whole current folder, sorts it with order_ and
 * shows it, and the menu commands act on the selected entry through that session, mostly relisting
 * afterwards. Dropped local files go through UploadFiles, which starts a TUploadThread with its
 * own connection built from the same account. While upload_ is set, the menu commands, the
 * double-click and drops are refused. uploadDone then collects the failures, restores drops and
 * relists. Messages leave only through OnDisplayMessage; confirmations use OnGetConfirmation, or
 * the ui() dialog when that callback is not set.
 */
#include "site/drag_drop_ftp.h"

#include "app/ui_services.h"
#include "site/ftp_texts.h"

#include <QActionGroup>
#include <QApplication>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

namespace vq {

namespace {

// Remote names and settings travel as UTF-8 std::string, converted both ways by these two helpers.
QString fromBytes(const std::string &s) { return QString::fromStdString(s); }
std::string toBytes(const QString &s) { return s.toStdString(); }

// A null mime gives an empty list, and non-local URLs are skipped.
QStringList localPaths(const QMimeData *mime)
{
    QStringList paths;
    if (mime)
        for (const QUrl &url : mime->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
    return paths;
}

// A submenu of radio items, one per choice, the current one checked.
template <class Choice>
void addRadioMenu(QMenu *menu, const char *title, bool enabled,
                  std::initializer_list<std::pair<const char *, Choice>> choices, Choice current,
                  std::function<void(Choice)> choose)
{
    QMenu *sub = menu->addMenu(QString::fromLatin1(title));
    sub->setEnabled(enabled);
    // A QActionGroup is exclusive by default, so checking one choice unchecks the others.
    auto *group = new QActionGroup(sub);
    for (const auto &[caption, choice] : choices) {
        QAction *a = sub->addAction(QString::fromLatin1(caption), sub,
                                    [choose, choice = choice] { choose(choice); });
        a->setCheckable(true);
        a->setChecked(choice == current);
        group->addAction(a);
    }
}

} // namespace

DragDropFtp::DragDropFtp(QWidget *parent) : QFrame(parent), view_(new RemoteFileView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(view_);
    setAcceptDrops(true);
    // Activation selects the row first, because openSelected works on the current selection.
    connect(view_, &RemoteFileView::activated, this, [this](std::size_t index) {
        view_->select(index);
        openSelected();
    });
    connect(view_, &RemoteFileView::captionEdited, this, &DragDropFtp::renamed);
    connect(view_, &RemoteFileView::headerClicked, this,
            [this](int column) { clickHeader(SortColumn(column)); });
    connect(view_, &RemoteFileView::contextMenuWanted, this, [this](const QPoint &at) {
        // The unique_ptr deletes the menu when exec returns; makePopupMenu leaves ownership with
        // its caller.
        std::unique_ptr<QMenu> menu(makePopupMenu());
        menu->exec(at);
    });
    view_->showSortColumn(int(order_.column()), order_.descending(order_.column()));
    status(QStringLiteral("Not connected"));
}

DragDropFtp::~DragDropFtp()
{
    // This flag silences status() during teardown; error() is not silenced.
    destroying_ = true;
    if (upload_) {
        // The worker has its own connection; stop it before its owner goes.
        upload_->disconnect(this);
        upload_->requestInterruption();
        upload_->wait();
    }
    session_.reset();
}

void DragDropFtp::setActive(bool on)
{
    active_ = on;
    // Drops are accepted only while the control is active and idle; uploadDone restores drops from
    // active_.
    setAcceptDrops(on && !uploading());
}

QString DragDropFtp::folder() const { return session_ ? fromBytes(session_->folder()) : QString(); }

FtpAccount DragDropFtp::account() const
{
    FtpAccount a;
    a.host = toBytes(HostName);
    a.port = Port;
    a.login = toBytes(LoginName);
    a.password = toBytes(Password);
    a.passive = Passive;
    a.tls = Tls;
    a.caFile = toBytes(CaFile);
    a.timeoutSeconds = TimeoutSeconds;
    return a;
}

void DragDropFtp::status(const QString &text)
{
    if (!destroying_ && OnDisplayMessage)
        OnDisplayMessage(*this, text, false);
}

void DragDropFtp::error(const QString &text)
{
    if (OnDisplayMessage)
        OnDisplayMessage(*this, text, true);
}

bool DragDropFtp::confirm(const QString &text)
{
    if (OnGetConfirmation) {
        bool yes = false;
        OnGetConfirmation(*this, text, yes);
        return yes;
    }
    return ui().askYesNoCancel(text, QStringLiteral("Confirm")) == Answer::Yes;
}

bool DragDropFtp::refuseLineBreak(const QString &text)
{
    if (!breaksCommandLine(toBytes(text)))
        return false;
    // The name is shown with CR and LF replaced by spaces and NUL removed, so the message stays on
    // one line.
    error(QStringLiteral("The name \"%1\" contains a line break and cannot be used.")
              .arg(QString(text).replace('\r', ' ').replace('\n', ' ').remove(QChar(0))));
    return true;
}

bool DragDropFtp::Connect()
{
    // Reconnecting drops the old session first, so stateChanged fires for that disconnect too.
    if (Connected())
        Disconnect();
    if (HostName.isEmpty())
        throw FtpSettingsError("HostName must be specified");
    if (LoginName.isEmpty())
        throw FtpSettingsError("LoginName must be specified");
    if (Password.isEmpty())
        throw FtpSettingsError("Password must be specified");
    // RemoteDir may be empty, but like the other fields it must not break the command line.
    for (const QString &field : {HostName, LoginName, Password, RemoteDir})
        if (breaksCommandLine(toBytes(field)))
            throw FtpSettingsError("Line breaks are not allowed in the FTP settings");
    status(QStringLiteral("Connecting to ") + HostName);
    // The new session stays local until it connects, so on failure session_ stays null and
    // Connected() stays false.
    auto session = std::make_unique<FtpSession>(account());
    const FtpOutcome out = session->connect();
    if (!out) {
        // Nothing was connected, so the error stays the last word on the status line.
        error(QStringLiteral("Could not connect to %1 (%2)").arg(HostName, ftp_text::reason(out)));
        view_->show({});
        return false;
    }
    session_ = std::move(session);
    emit stateChanged();
    status(QStringLiteral("Connected to ") + HostName);
    // A missing RemoteDir keeps the connection but returns false without reading a listing; for
    // example, with RemoteDir "/www" absent, Connected() is true while Connect() returns false.
    if (!RemoteDir.isEmpty() && !session_->changeFolder(toBytes(RemoteDir))) {
        error(QStringLiteral("Could not change to ") + RemoteDir);
        return false;
    }
    RefreshListing();
    return true;
}

void DragDropFtp::Disconnect()
{
    const bool was = Connected();
    session_.reset();
    view_->show({});
    status(QStringLiteral("Not connected"));
    if (was)
        emit stateChanged();
}

void DragDropFtp::RefreshListing()
{
    if (!session_)
        return;
    // The view is emptied first. After a failed read, the error is reported, but whatever entries
    // came back are still shown.
    view_->show({});
    const QString where = fromBytes(session_->folder());
    status(QStringLiteral("Transferring data for ") + where);
    // The whole listing first: nothing else may use the connection while it is read.
    std::vector<RemoteEntry> entries;
    const FtpOutcome out = session_->list(entries);
    if (!out)
        error(ftp_text::failure(QStringLiteral("Could not read ") + where, out));
    // Only files count toward the totals: two files of 100 and 250 bytes plus one folder give 350
    // bytes in 2 files.
    std::int64_t bytes = 0;
    int files = 0;
    for (RemoteEntry &e : entries) {
        e.type = ftp_text::typeName(e.name, e.folder);
        if (!e.folder) {
            bytes += e.size;
            ++files;
        }
    }
    // A ".." entry is added everywhere except the root, marked as parent so deleteSelected leaves
    // it alone.
    if (where != QLatin1String("/")) {
        RemoteEntry up;
        up.name = "..";
        up.folder = up.parent = true;
        entries.insert(entries.begin(), up);
    }
    status(ftp_text::transferCompleted(bytes, files));
    order_.sort(entries);
    view_->show(std::move(entries));
    if (OnChange)
        OnChange(*this);
}

void DragDropFtp::resort()
{
    // Resorting reuses the shown entries and makes no network access.
    std::vector<RemoteEntry> entries = view_->entries();
    order_.sort(entries);
    view_->show(std::move(entries));
    view_->showSortColumn(int(order_.column()), order_.descending(order_.column()));
}

void DragDropFtp::setSortColumn(SortColumn column)
{
    order_.setColumn(column);
    resort();
}

void DragDropFtp::clickHeader(SortColumn column)
{
    order_.headerClicked(column);
    resort();
}

void DragDropFtp::openSelected()
{
    const auto index = view_->selected();
    if (!index || !session_ || uploading())
        return;
    // The entry is copied because RefreshListing replaces the view's entries.
    const RemoteEntry entry = view_->entries()[*index];
    const QString name = fromBytes(entry.name);
    if (entry.folder) {
        // Opening ".." asks the server to change to ".." like any other folder.
        if (session_->changeFolder(entry.name))
            RefreshListing();
        else
            error(QStringLiteral("Could not change to directory ") + name);
    } else if (OnGetLocalFile) {
        QString local;
        // The callback fills in the local path; an empty path means no download.
        OnGetLocalFile(*this, name, local);
        if (!local.isEmpty()) {
            const FtpOutcome out = session_->get(entry.name, local);
            if (!out)
                error(ftp_text::failure(QStringLiteral("Could not download ") + name, out));
        }
    }
    // OnDblClick fires whatever happened above, including a failed folder change or download.
    if (OnDblClick)
        OnDblClick(*this);
}

void DragDropFtp::deleteSelected()
{
    const auto index = view_->selected();
    if (!index || !session_ || uploading())
        return;
    const RemoteEntry entry = view_->entries()[*index];
    // The ".." entry is never deleted, even though the menu enables Delete for it.
    if (entry.parent)
        return;
    const QString name = fromBytes(entry.name);
    if (entry.folder) {
        if (!confirm(QStringLiteral("Delete folder \"%1\" ?").arg(name)))
            return;
        const FtpOutcome out = session_->removeFolder(entry.name);
        if (!out)
            return error(ftp_text::failure(QStringLiteral("Could not delete folder ") + name, out));
    } else {
        if (!confirm(QStringLiteral("Delete \"%1\" ?").arg(name)))
            return;
        const FtpOutcome out = session_->removeFile(entry.name);
        if (!out)
            return error(ftp_text::failure(QStringLiteral("Could not delete ") + name, out));
    }
    RefreshListing();
}

void DragDropFtp::renameSelected() { view_->editSelected(); }

void DragDropFtp::renamed(std::size_t index, const QString &caption)
{
    const RemoteEntry entry = view_->entries()[index];
    const QString old = fromBytes(entry.name);
    if (caption == old)
        return;
    // Puts the old caption back into the view when the rename is refused or fails.
    const auto putBack = [&] { view_->setCaption(index, old); };
    // An empty or blank name is refused silently; a name with a line break is also reported
    // through refuseLineBreak.
    if (!session_ || uploading() || caption.trimmed().isEmpty() || refuseLineBreak(caption))
        return putBack();
    const FtpOutcome out = session_->rename(entry.name, toBytes(caption));
    if (!out) {
        putBack();
        return error(ftp_text::failure(QStringLiteral("Could not rename ") + old, out));
    }
    // On success only the entry's name is updated; nothing is relisted, so the entry keeps its
    // place in the order.
    view_->setName(index, toBytes(caption));
}

void DragDropFtp::newFolder()
{
    const auto name = ui().input(QStringLiteral("New folder"), QStringLiteral("Folder name:"), {});
    // A cancelled prompt yields an empty name, which CreateFolder ignores without a message.
    CreateFolder(name.value_or(QString()));
}

void DragDropFtp::CreateFolder(const QString &name)
{
    // Unlike the menu commands, this one reports a missing connection.
    if (!session_)
        return error(QStringLiteral("No connection to host."));
    if (name.trimmed().isEmpty() || refuseLineBreak(name))
        return;
    const FtpOutcome out = session_->makeFolder(toBytes(name));
    if (!out)
        return error(ftp_text::failure(QStringLiteral("Could not create new folder"), out));
    RefreshListing();
}

bool DragDropFtp::UploadFiles(const QString &text)
{
    if (uploading()) {
        status(QStringLiteral("File upload in progress!"));
        return false;
    }
    // A path that is no readable file fails here, before any connection is made.
    QStringList paths;
    // Paths are split on CRLF only: "a.htm\r\nb.htm\r\n" gives two paths, while a lone LF stays
    // inside a path and is then refused by refuseLineBreak.
    for (const QString &path : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QFileInfo info(path);
        if (refuseLineBreak(path))
            continue;
        if (!info.isFile() || !info.isReadable())
            error(QStringLiteral("Could not upload %1 (not a readable file)").arg(path));
        else
            paths << path;
    }
    if (paths.isEmpty())
        return false;
    // Connect may throw FtpSettingsError, which passes on to the caller; dropFiles catches it.
    if (!Connected() && !Connect())
        return false;
    failures_.clear();
    // The worker gets a copy of the account and the current folder and makes its own connection;
    // it is parented to this control.
    upload_ = new TUploadThread(account(), session_->folder(), paths, this);
    connect(upload_, &TUploadThread::status, this, &DragDropFtp::status);
    connect(upload_, &QThread::finished, this, &DragDropFtp::uploadDone);
    setAcceptDrops(false);
    upload_->start();
    emit stateChanged();
    return true;
}

void DragDropFtp::uploadDone()
{
    // The failures are copied before the worker is released with deleteLater.
    failures_ = upload_->failures();
    upload_->deleteLater();
    upload_ = nullptr;
    setAcceptDrops(active_);
    // An empty status clears the upload's last progress line.
    status(QString());
    for (const UploadFailure &f : failures_)
        error(QStringLiteral("Could not upload %1 (%2)").arg(f.name, f.reason));
    // Relisting shows the uploaded files; stateChanged comes before uploadFinished.
    RefreshListing();
    emit stateChanged();
    emit uploadFinished();
}

void DragDropFtp::dropFiles(const QList<QUrl> &urls)
{
    QString text;
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            text += url.toLocalFile() + QStringLiteral("\r\n");
    // Returns at once: the file manager waits for the drop to end.
    try {
        UploadFiles(text);
    } catch (const FtpSettingsError &e) {
        error(QString::fromUtf8(e.what()));
    }
}

void DragDropFtp::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is accepted only with at least one local file; moves are not filtered again.
    if (active_ && !uploading() && !localPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void DragDropFtp::dragMoveEvent(QDragMoveEvent *event)
{
    if (active_ && !uploading())
        event->acceptProposedAction();
}

void DragDropFtp::dropEvent(QDropEvent *event)
{
    // A drop without URLs is ignored silently, while a drop during an upload gets a status
    // message.
    if (!active_ || !event->mimeData()->hasUrls())
        return;
    if (uploading()) {
        status(QStringLiteral("File upload in progress!"));
        return;
    }
    event->acceptProposedAction();
    // The control's window is brought forward so the messages that follow are seen.
    window()->raise();
    window()->activateWindow();
    dropFiles(event->mimeData()->urls());
}

QMenu *DragDropFtp::makePopupMenu()
{
    auto *menu = new QMenu(this);
    // The window's own items come before the control's.
    if (PopupMenu)
        menu->addActions(PopupMenu->actions());
    const bool connected = Connected();
    const bool commands = connected && !uploading();
    const auto index = view_->selected();
    const bool chosen = index.has_value();
    const bool file = chosen && !view_->entries()[*index].folder;

    QAction *get = menu->addAction(QStringLiteral("Get"), this, &DragDropFtp::openSelected);
    // Get opens through OnGetLocalFile, so it is enabled only for a file while that callback is
    // set; folders open by double-click.
    get->setEnabled(commands && file && OnGetLocalFile);
    QFont bold = get->font();
    bold.setBold(true);
    get->setFont(bold);
    menu->setDefaultAction(get);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Delete"), this, &DragDropFtp::deleteSelected)
        ->setEnabled(commands && chosen);
    menu->addAction(QStringLiteral("Rename"), this, &DragDropFtp::renameSelected)
        ->setEnabled(commands && chosen);
    menu->addAction(QStringLiteral("New Folder"), this, &DragDropFtp::newFolder)
        ->setEnabled(commands);

    // The View and Order submenus stay disabled until a connection exists.
    addRadioMenu<ViewStyle>(menu, "View", connected,
                            {{"Large icons", ViewStyle::LargeIcons},
                             {"Small icons", ViewStyle::SmallIcons},
                             {"List", ViewStyle::List},
                             {"Details", ViewStyle::Details}},
                            view_->viewStyle(),
                            [this](ViewStyle style) { view_->setViewStyle(style); });
    menu->addSeparator();
    addRadioMenu<SortColumn>(menu, "Order", connected,
                             {{"by Name", SortColumn::Name},
                              {"by Size", SortColumn::Size},
                              {"by Date", SortColumn::Date},
                              {"by Type", SortColumn::Type}},
                             order_.column(), [this](SortColumn c) { setSortColumn(c); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Refresh"), this, &DragDropFtp::RefreshListing)
        ->setEnabled(commands);
    return menu;
}

} // namespace vq
