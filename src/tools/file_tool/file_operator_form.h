#pragma once
// Tools › File Tool...: copies, deletes, moves or renames one file picked in a source folder,
// with a target folder picked in a second tree.
#include "tools/file_tool/file_operator.h"

#include <QDialog>

#include <memory>

class QFileSystemModel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace vq {

class TFileOperatorForm : public QDialog {
    Q_OBJECT
public:
    explicit TFileOperatorForm(QWidget *parent = nullptr);
    ~TFileOperatorForm() override;

    QTreeView *DirectoryListBox2; // source folders
    QListWidget *FileListBox2;    // the source folder's files
    QTreeView *DirectoryListBox1; // target folders
    QPushButton *CopyBtn, *DeleteBtn, *MoveBtn, *RenameBtn, *CloseBtn;
    FileOperator FileOperator1;

    QString sourceFolder() const;
    QString targetFolder() const;
    void setSourceFolder(const QString &path);
    void setTargetFolder(const QString &path);
    // Shows the source folder's files as they are now.
    void refreshFiles();

    void act(FileOperation operation);

private:
    QFileSystemModel *folders_;
    bool keepChosenInView_ = true;
    std::unique_ptr<FileOperatorPrompts> prompts_;
};

// A new window, run modally.
void FileOperator1Click(QWidget *parent);

} // namespace vq
