/*
 * Builds the File Tool dialog. A source folder tree and its file list sit on the left, a target
 * folder tree on the right, and one button for each FileOperation. Both trees share a single
 * QFileSystemModel that lists folders only. Each button calls act, which fills FileOperator1 from
 * the current selections and runs it. The file list is then refreshed. FormPrompts links the
 * operator to the UI services for questions and errors, and to a lazily made progress dialog
 * during copies.
 */
#include "tools/file_tool/file_operator_form.h"

#include "app/error_dialog.h"
#include "app/product.h"
#include "app/ui_services.h"
#include "widgets/dialog_look.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vq {

namespace {

QString caption() { return QString::fromLatin1(product::name); }

// Questions and errors through the UI services; progress in a window of its own that shows
// only when a copy takes a while.
class FormPrompts : public FileOperatorPrompts {
public:
    explicit FormPrompts(QWidget *parent) : parent_(parent) {}
    bool confirm(const QString &question) override
    {
        // Only Yes confirms; No and Cancel both count as refusal.
        return ui().askYesNoCancel(question, caption()) == Answer::Yes;
    }
    void error(const QString &text) override { ui().message(text, caption(), MessageKind::Error); }
    void progress(const QString &title, qint64 done, qint64 total) override
    {
        // The dialog is made on the first progress call and then reused for every later copy from
        // this form.
        if (!bar_) {
            bar_ = new QProgressDialog(parent_);
            bar_->setWindowModality(Qt::WindowModal); // so it repaints while the copy runs
            bar_->setMinimumDuration(800);
            bar_->setCancelButton(nullptr);
            bar_->setRange(0, 1000);
        }
        bar_->setWindowTitle(title);
        bar_->setLabelText(title);
        // Progress is scaled to 0..1000. For example, 3 MiB done of 4 MiB gives 750. A file with a
        // total of 0 shows as complete.
        bar_->setValue(total > 0 ? int(done * 1000 / total) : 1000);
        // Reaching the total hides the dialog, ready for the next file.
        if (done >= total)
            bar_->reset();
    }

private:
    QWidget *parent_;
    QProgressDialog *bar_ = nullptr;
};

// Only the name column stays visible; size, type and date columns of the shared model are hidden.
QTreeView *folderTree(QFileSystemModel *model, const char *name)
{
    auto *tree = new QTreeView;
    tree->setObjectName(name);
    tree->setModel(model);
    tree->setHeaderHidden(true);
    for (int column = 1; column < model->columnCount(); ++column)
        tree->hideColumn(column);
    tree->setMinimumSize(240, 220);
    return tree;
}

} // namespace

TFileOperatorForm::TFileOperatorForm(QWidget *parent)
    : QDialog(parent), prompts_(std::make_unique<FormPrompts>(this))
{
    setObjectName("FileOperatorForm");
    setDialogLook(this, QStringLiteral("File Operator"));

    folders_ = new QFileSystemModel(this);
    // Folders only, hidden ones included, without "." and "..". Files for the list come from
    // refreshFiles instead.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    folders_->setRootPath(QDir::rootPath());
    DirectoryListBox2 = folderTree(folders_, "DirectoryListBox2");
    DirectoryListBox1 = folderTree(folders_, "DirectoryListBox1");
    FileListBox2 = new QListWidget;
    FileListBox2->setObjectName("FileListBox2");
    FileListBox2->setMinimumHeight(160);

    CopyBtn = makeDialogButton(QStringLiteral("&Copy"), "CopyBtn");
    DeleteBtn = makeDialogButton(QStringLiteral("&Delete"), "DeleteBtn");
    MoveBtn = makeDialogButton(QStringLiteral("&Move"), "MoveBtn");
    RenameBtn = makeDialogButton(QStringLiteral("&Rename"), "RenameBtn");
    CloseBtn = makeDialogButton(QStringLiteral("&Close"), "CloseBtn");
    connect(CopyBtn, &QPushButton::clicked, this, [this] { act(FileOperation::CopyFile); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { act(FileOperation::DeleteFile); });
    connect(MoveBtn, &QPushButton::clicked, this, [this] { act(FileOperation::MoveFile); });
    connect(RenameBtn, &QPushButton::clicked, this, [this] { act(FileOperation::RenameFile); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Only the source tree drives the file list; changing the target tree does not refresh it.
    connect(DirectoryListBox2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { refreshFiles(); });
    // The trees fill and sort in the background: the chosen folders are brought back into
    // view as they do, until the user moves about in a tree.
    const auto keepInView = [this] {
        if (!keepChosenInView_)
            return;
        for (QTreeView *tree : {DirectoryListBox2, DirectoryListBox1})
            tree->scrollTo(tree->currentIndex(), QAbstractItemView::PositionAtCenter);
    };
    connect(folders_, &QFileSystemModel::directoryLoaded, this, keepInView);
    connect(folders_, &QAbstractItemModel::layoutChanged, this, keepInView);
    for (QTreeView *tree : {DirectoryListBox2, DirectoryListBox1})
        connect(tree, &QTreeView::pressed, this, [this] { keepChosenInView_ = false; });

    FileOperator1.prompts = prompts_.get();
    // The text points at string literals, so capturing the pointer stays valid for as long as the
    // lambdas live. OnDone is left unset.
    const auto tell = [](const char *text) {
        return [text] { ui().message(QString::fromLatin1(text), caption()); };
    };
    FileOperator1.OnSuccessCopy = tell("Success Copy");
    FileOperator1.OnSuccessDelete = tell("Success Delete");
    FileOperator1.OnSuccessMove = tell("Success Move");
    FileOperator1.OnSuccessRename = tell("Success Rename");
    FileOperator1.OnFailCopy = tell("Fail Copy");
    FileOperator1.OnFailDelete = tell("Fail Delete");
    FileOperator1.OnFailMove = tell("Fail Move");
    FileOperator1.OnFailRename = tell("Fail Rename");

    auto *source = new QGroupBox(QStringLiteral("Source"));
    auto *sourceLayout = new QVBoxLayout(source);
    sourceLayout->addWidget(DirectoryListBox2, 1);
    sourceLayout->addWidget(FileListBox2, 1);
    auto *target = new QGroupBox(QStringLiteral("Target"));
    auto *targetLayout = new QVBoxLayout(target);
    targetLayout->addWidget(DirectoryListBox1);
    auto *panes = new QHBoxLayout;
    panes->addWidget(source, 1);
    panes->addWidget(target, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {CopyBtn, DeleteBtn, MoveBtn, RenameBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);

    QVBoxLayout *body =
        addStripAndBody(this, QStringLiteral("Copy, Delete, Move or Rename file(s)"));
    body->addLayout(panes, 1);
    body->addLayout(buttons);

    // "C:\" means nothing here: both sides start at the home folder.
    setSourceFolder(QDir::homePath());
    setTargetFolder(QDir::homePath());
    centreOnParent(this);
}

TFileOperatorForm::~TFileOperatorForm() = default;

// With no current index this gives an empty path.
QString TFileOperatorForm::sourceFolder() const
{
    return folders_->filePath(DirectoryListBox2->currentIndex());
}

QString TFileOperatorForm::targetFolder() const
{
    return folders_->filePath(DirectoryListBox1->currentIndex());
}

void TFileOperatorForm::setSourceFolder(const QString &path)
{
    const QModelIndex index = folders_->index(path);
    DirectoryListBox2->setCurrentIndex(index);
    DirectoryListBox2->scrollTo(index);
    // The file list is read from disk here at once, without waiting for the model to load that
    // folder.
    refreshFiles();
}

void TFileOperatorForm::setTargetFolder(const QString &path)
{
    const QModelIndex index = folders_->index(path);
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
}

void TFileOperatorForm::refreshFiles()
{
    // With no source folder chosen, the list is simply left empty.
    FileListBox2->clear();
    const QString folder = sourceFolder();
    if (folder.isEmpty())
        return;
    static const QFileIconProvider icons;
    // Names as they are: on this file system case makes two names two files.
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files)
        FileListBox2->addItem(new QListWidgetItem(icons.icon(file), file.fileName()));
}

void TFileOperatorForm::act(FileOperation operation)
{
    // Only the first selected file is acted on.
    const QList<QListWidgetItem *> selected = FileListBox2->selectedItems();
    if (selected.isEmpty()) {
        ui().message(QStringLiteral("Please select a file"), caption());
        return;
    }
    const QString name = selected.first()->text();
    FileOperator1.Operation = operation;
    FileOperator1.FilesFrom = QStringList{name};
    FileOperator1.DirFrom = sourceFolder();
    // An empty target, when no target folder is current, makes Execute throw FileOperatorError.
    FileOperator1.DirTo = targetFolder();
    if (operation == FileOperation::RenameFile) {
        const std::optional<QString> newName =
            ui().input(QStringLiteral("New Filename"), QStringLiteral("New Filename"),
                       QDir(sourceFolder()).filePath(name));
        // Cancelling the input does nothing and leaves the list as it was.
        if (!newName)
            return;
        FileOperator1.DirTo = *newName;
    }
    guarded([this] { FileOperator1.Execute(); });
    // The list is reread so that a copied, moved, renamed or deleted file shows as it now is.
    refreshFiles();
}

void FileOperator1Click(QWidget *parent)
{
    // The form lives on the stack for the length of the modal run.
    TFileOperatorForm form(parent);
    ui().exec(&form);
}

} // namespace vq
