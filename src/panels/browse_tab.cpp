/*
 * Builds the Browse tab: a folder tree backed by a file-system model that lists folders only,
 * above a list of the chosen folder's files filtered by the current mask, with a context menu to
 * open a file, insert it as a link or switch the filter. Picking a folder in the tree moves the
 * file-system watcher to it and refills the list; watcher notices and mask changes refill it too.
 * The model fills the tree asynchronously, so a zero-interval single-shot timer, restarted by the
 * model's signals, keeps centering the chosen folder while scrollPending_ is set. A mouse press,
 * wheel turn, scrollbar action or new current folder clears that flag.
 */
#include "panels/browse_tab.h"

#include "app/error_dialog.h"
#include "app/shell_ports.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace vq {

namespace {
// File list rows are 18 pixels high, whatever the style would make them.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the height is forced; the width still comes from the style.
        return {QStyledItemDelegate::sizeHint(option, index).width(), 18};
    }
};
} // namespace

BrowseTab::BrowseTab(DocumentPort &doc) : doc_(doc)
{
    setObjectName("BrowseTab");
    dirs_ = new QFileSystemModel(this);
    // AllDirs lists every folder whatever the name filters, NoDotAndDotDot drops "." and "..", and
    // no file flag is given, so the tree holds folders only.
    dirs_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path makes the model load from the top of the file system, so every drive or
    // root folder can be reached.
    dirs_->setRootPath(QString());

    DirectoryListBox1 = new QTreeView;
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    DirectoryListBox1->setModel(dirs_);
    // Columns 1 and on hold size, type and date; only the name column stays.
    for (int column = 1; column < dirs_->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    DirectoryListBox1->setHeaderHidden(true);
    DirectoryListBox1->setIndentation(12);

    FileListBox1 = new QListWidget;
    FileListBox1->setObjectName("FileListBox1");
    FileListBox1->setUniformItemSizes(true);
    FileListBox1->setIconSize(QSize(16, 16));
    FileListBox1->setItemDelegate(new RowDelegate(FileListBox1));
    FileListBox1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu2");
    Edit1 = PopupMenu->addAction(QStringLiteral("Edit..."));
    Insertaslink3 = PopupMenu->addAction(QStringLiteral("Insert as link"));
    PopupMenu->addSeparator();
    QMenu *filters = PopupMenu->addMenu(QStringLiteral("Filters"));
    // The group makes the two filter actions exclusive, so exactly one stays checked.
    auto *group = new QActionGroup(this);
    WebDocuments1 = filters->addAction(QStringLiteral(" Web Documents"));
    AllFiles1 = filters->addAction(QStringLiteral(" All Files"));
    for (QAction *a : {WebDocuments1, AllFiles1}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    // Matches the initial value of mask_, which is WebMask.
    WebDocuments1->setChecked(true);

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(DirectoryListBox1);
    splitter->addWidget(FileListBox1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // Bursts of model signals collapse into one scroll: each signal only restarts the timer, and
    // scrollToFolder runs once when control returns to the event loop, e.g. fifty rowsInserted in
    // one batch give one scroll.
    auto *settle = new QTimer(this);
    settle->setSingleShot(true);
    settle->setInterval(0);
    connect(settle, &QTimer::timeout, this, &BrowseTab::scrollToFolder);
    auto again = [settle] { settle->start(); };
    connect(dirs_, &QFileSystemModel::layoutChanged, settle, again);
    connect(dirs_, &QFileSystemModel::rowsInserted, settle, again);
    connect(dirs_, &QFileSystemModel::directoryLoaded, settle, again);
    DirectoryListBox1->viewport()->installEventFilter(this);
    // A user-driven scrollbar action means the user is moving the tree, so the automatic centering
    // stops.
    connect(DirectoryListBox1->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { scrollPending_ = false; });
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { fillFileList(); });
    // This also fires for setCurrentIndex in selectFolder, which is why selectFolder sets
    // scrollPending_ only after that call; in the other order the flag would be cleared at once.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                scrollPending_ = false; // the user has chosen
                if (current.isValid())
                    DirectoryListBox1Change(dirs_->filePath(current));
            });
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { guarded([this] { FileListBox1DblClick(); }); });
    connect(FileListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu->popup(FileListBox1->viewport()->mapToGlobal(pos));
    });
    connect(Edit1, &QAction::triggered, this,
            [this] { guarded([this] { FileListBox1DblClick(); }); });
    connect(Insertaslink3, &QAction::triggered, this,
            [this] { guarded([this] { Insertaslink3Click(); }); });
    connect(WebDocuments1, &QAction::triggered, this, [this] { setMask(WebMask); });
    connect(AllFiles1, &QAction::triggered, this, [this] { setMask(AllMask); });

    selectFolder(QDir::homePath());
}

void BrowseTab::selectFolder(const QString &path)
{
    // An unknown path gives an invalid index and nothing changes.
    const QModelIndex index = dirs_->index(QDir(path).absolutePath());
    if (!index.isValid())
        return;
    DirectoryListBox1->setCurrentIndex(index);
    scrollPending_ = true;
    scrollToFolder();
    // When the folder was already current, setCurrentIndex emits no currentChanged, so its files
    // are loaded here; the folder_ check keeps them from loading twice when the signal already
    // ran, as on the constructor's first call.
    if (index == DirectoryListBox1->currentIndex() && folder_ != dirs_->filePath(index))
        DirectoryListBox1Change(dirs_->filePath(index));
}

// The tree fills in the background, and folders loaded later push the chosen one out of view:
// it is brought back into view until the user takes the tree over.
void BrowseTab::scrollToFolder()
{
    // A hidden tree is skipped; showEvent tries again once the tab is shown.
    if (!scrollPending_ || !DirectoryListBox1->isVisible())
        return;
    const QModelIndex current = DirectoryListBox1->currentIndex();
    DirectoryListBox1->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

bool BrowseTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DirectoryListBox1->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel))
        scrollPending_ = false; // the user has taken over
    // The event is passed on, never consumed, so the tree still handles the click or wheel.
    return QWidget::eventFilter(watched, event);
}

void BrowseTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Delayed to the next event-loop turn so the view has its final size before centering.
    QTimer::singleShot(0, this, &BrowseTab::scrollToFolder); // after the layout
}

void BrowseTab::DirectoryListBox1Change(const QString &folder)
{
    // The old folder stops being watched before the new one starts; an empty folder_ is never
    // passed to the watcher.
    if (!folder_.isEmpty())
        watcher_->removePath(folder_);
    folder_ = folder;
    if (!folder_.isEmpty())
        watcher_->addPath(folder_);
    fillFileList();
}

void BrowseTab::setMask(const QString &mask)
{
    mask_ = mask;
    (mask == AllMask ? AllFiles1 : WebDocuments1)->setChecked(true);
    fillFileList();
}

void BrowseTab::fillFileList()
{
    // The selected name is kept so a refill, e.g. after the watcher reports a new file, reselects
    // the same file.
    const QString selected =
        FileListBox1->currentItem() ? FileListBox1->currentItem()->text() : QString();
    FileListBox1->clear();
    if (folder_.isEmpty())
        return;
    // One icon provider, made on first use and shared by every Browse tab.
    static QFileIconProvider icons;
    // "*.html;*.htm;*.asp" becomes three name filters; SkipEmptyParts drops the empty piece left
    // by a doubled or trailing ';'. Files come sorted by name, ignoring case.
    const QFileInfoList files =
        QDir(folder_).entryInfoList(mask_.split(QLatin1Char(';'), Qt::SkipEmptyParts),
                                    QDir::Files | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        auto *item = new QListWidgetItem(icons.icon(file), file.fileName());
        item->setToolTip(file.fileName());
        FileListBox1->addItem(item);
        if (file.fileName() == selected)
            FileListBox1->setCurrentItem(item);
    }
}

QString BrowseTab::selectedPath() const
{
    const QListWidgetItem *item = FileListBox1->currentItem();
    // A current item that has been deselected counts as no choice.
    if (!item || !item->isSelected())
        return {};
    return QDir(folder_).filePath(item->text());
}

void BrowseTab::FileListBox1DblClick()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    // A file that cannot be read leaves the new window untitled with its default page.
    doc_.shell().openInNewDocument(path);
}

void BrowseTab::Insertaslink3Click()
{
    const QListWidgetItem *item = FileListBox1->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString name = item->text();
    // The bare file name, with no folder, is both the HREF and the link text.
    doc_.insertText(doc_.encode(QStringLiteral("<A HREF=\"") + name + QStringLiteral("\">") + name +
                                QStringLiteral("</A>")));
    doc_.focusEditor();
}

} // namespace vq
