#pragma once
// The Browse tab of the side panel: a folder tree over the list of the folder's files that
// match a mask; a file opens in a new document window or goes in as a link.
#include <QWidget>

class QAction;
class QFileSystemModel;
class QFileSystemWatcher;
class QListWidget;
class QMenu;
class QTreeView;

namespace vq {

class DocumentPort;

class BrowseTab : public QWidget {
    Q_OBJECT
public:
    static inline const QString WebMask = QStringLiteral("*.html;*.htm;*.asp");
    static inline const QString AllMask = QStringLiteral("*.*");

    explicit BrowseTab(DocumentPort &doc);

    QTreeView *DirectoryListBox1 = nullptr;
    QListWidget *FileListBox1 = nullptr;
    QMenu *PopupMenu = nullptr;
    QAction *Edit1 = nullptr;
    QAction *Insertaslink3 = nullptr;
    QAction *WebDocuments1 = nullptr;
    QAction *AllFiles1 = nullptr;

    QString folder() const { return folder_; }
    QString mask() const { return mask_; }
    // Selects the folder in the tree, which shows its files.
    void selectFolder(const QString &path);
    // Full path of the selected file, or empty.
    QString selectedPath() const;

    void DirectoryListBox1Change(const QString &folder);
    void FileListBox1DblClick();
    void Insertaslink3Click();
    void setMask(const QString &mask);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillFileList();
    void scrollToFolder();

    DocumentPort &doc_;
    QFileSystemModel *dirs_ = nullptr;
    QFileSystemWatcher *watcher_ = nullptr;
    QString folder_;
    QString mask_ = WebMask;
    bool scrollPending_ = false; // the chosen folder is not yet in view
};

} // namespace vq
