/*
 * A tool window that shows the projects tree from "projects.vql" through a TreeTextModel. Toolbar
 * and context-menu commands act on the selected node. Each one copies the tree, changes the copy
 * with addEntry, addChild or removeEntry, and hands it to replaceTree. replaceTree carries
 * expanded nodes over to their new positions. The tree is saved on close, or in the destructor if
 * no close came first, unless loading left mayOverwrite_ false. Edit opens a file node in the
 * shell; Upload passes it to the FTP settings dialog.
 */
#include "site/project_manager.h"

#include "app/product.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "base/program_folders.h"
#include "site/file_list.h"
#include "site/ftp_settings_form.h"
#include "site/new_project_dialog.h"
#include "site/project_list.h"
#include "widgets/dialog_look.h"
#include "widgets/tree_text_model.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vq {

namespace {

// Message box titled with the program name; the text is decoded as local 8-bit.
void tell(const std::string &text, MessageKind kind = MessageKind::Warning)
{
    ui().message(QString::fromLocal8Bit(text.c_str()), QString::fromLatin1(product::name), kind);
}

// bytesOf and pathOf convert between Qt paths and the file-system bytes stored as node texts.
std::string bytesOf(const QString &path) { return QFile::encodeName(path).toStdString(); }
QString pathOf(const std::string &bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// Only an existing file opens: a project's name is no path, and a window named after it
// would later save a stray file.
void checkOpenable(const QString &path)
{
    // The checks run in order: not absolute or missing gives ENOENT, then not a regular file, then
    // unreadable gives EACCES. A project node such as "Site" is not absolute, so it reports as not
    // found.
    const QFileInfo info(path);
    const std::string name = bytesOf(path);
    if (!info.isAbsolute() || !info.exists())
        throw FileError::cannotOpen(name, std::strerror(ENOENT));
    if (!info.isFile())
        throw FileError::notRegular(name);
    if (!info.isReadable())
        throw FileError::cannotOpen(name, std::strerror(EACCES));
}

NodeLook projectLook(const TreeText &tree, std::size_t i)
{
    // Icons are taken once from a temporary widget's style and shared by every call.
    static const QIcon folder = QWidget().style()->standardIcon(QStyle::SP_DirIcon);
    static const QIcon file = QWidget().style()->standardIcon(QStyle::SP_FileIcon);
    // The heading is grey, with the look's third field set to true.
    if (tree[i].level == 0 && isProjectsHeading(tree[i].text))
        return {QColor(128, 128, 128), folder, true};
    // Projects, at level 0, get navy with a folder icon; the files below them get the file icon.
    return {QColor(0, 0, 128), tree[i].level == 0 ? folder : file};
}

} // namespace

TProjectManager::TProjectManager(ShellPort &shell, Tnewproject *newProject, TFTPSettings *account)
    : QWidget(shell.widget()), shell_(shell), newProject_(newProject), account_(account)
{
    setObjectName(QStringLiteral("TProjectManager"));
    // Closing deletes the window, so closeEvent's save comes before the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Project Manager"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    model_ = new TreeTextModel(this);
    model_->setLook(projectLook);
    TreeView1 = new QTreeView;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setModel(model_);
    TreeView1->setHeaderHidden(true);
    // No in-place editing: the tree changes only through the commands below.
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setUniformRowHeights(true);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    TreeView1->setMinimumSize(320, 300);

    // Each row makes one toolbar button, stores it in its member through `button`, and connects it
    // to `run`.
    struct Command {
        QToolButton **button;
        const char *name;
        QStyle::StandardPixmap glyph;
        const char *hint;
        void (TProjectManager::*run)();
    };
    const Command commands[] = {
        {&SpeedButton1, "SpeedButton1", QStyle::SP_FileDialogNewFolder, "New Project",
         &TProjectManager::NewProjectClick},
        {&SpeedButton2, "SpeedButton2", QStyle::SP_FileIcon, "Add Document ",
         &TProjectManager::AddDocumentClick},
        {&SpeedButton3, "SpeedButton3", QStyle::SP_FileDialogContentsView, "Edit Selected File",
         &TProjectManager::EditClick},
        {&SpeedButton4, "SpeedButton4", QStyle::SP_ArrowUp, "", &TProjectManager::UploadClick},
        {&SpeedButton5, "SpeedButton5", QStyle::SP_TrashIcon, "Delete Selected Item(s)",
         &TProjectManager::DeleteClick},
    };
    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    for (const Command &c : commands) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(c.name));
        b->setIcon(style()->standardIcon(c.glyph));
        b->setToolTip(QString::fromLatin1(c.hint));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, c.run);
        bar->addWidget(b);
        *c.button = b;
    }
    bar->addStretch();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setToolTipsVisible(true);
    auto item = [this](const char *name, const QString &caption, const QString &hint,
                       void (TProjectManager::*run)()) {
        QAction *a = PopupMenu1->addAction(caption, this, run);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
    };
    item("NewProject1", QStringLiteral("New Project"), QStringLiteral("New Project"),
         &TProjectManager::NewProjectClick);
    item("AddDocument1", QStringLiteral("Add Document "), QStringLiteral("Add Document "),
         &TProjectManager::AddDocumentClick);
    PopupMenu1->addSeparator();
    item("DeleteSelectedItems1", QStringLiteral("Delete Selected Item(s)"),
         QStringLiteral("Delete Selected Item(s)"), &TProjectManager::DeleteClick);
    PopupMenu1->addSeparator();
    item("Expandall1", QStringLiteral("&Expand all"),
         QStringLiteral("expands all nodes in the tree"), &TProjectManager::ExpandAllClick);
    item("Collapseall1", QStringLiteral("&Collapse all"),
         QStringLiteral("collapses all nodes in the tree"), &TProjectManager::CollapseAllClick);
    // The click point comes in viewport coordinates and is mapped to the screen for popup.
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(at));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(TreeView1, 1);

    // A load message is shown only after the tree is in place and the window is centred.
    ProjectsLoad load = loadProjects(bytesOf(path()));
    model_->setTree(std::move(load.tree));
    // Kept for save: false means this session never writes the file.
    mayOverwrite_ = load.mayOverwrite;
    resize(360, 420);
    centreOnParent(this);
    if (!load.message.empty())
        tell(load.message);
}

QString TProjectManager::path() { return ProgramFolders::homeFile(QStringLiteral("projects.vql")); }

const TreeText &TProjectManager::tree() const { return model_->tree(); }

std::optional<std::size_t> TProjectManager::selected() const
{
    return model_->position(TreeView1->currentIndex());
}

void TProjectManager::select(std::size_t position)
{
    const QModelIndex index = model_->indexAt(position);
    TreeView1->setCurrentIndex(index);
    TreeView1->scrollTo(index);
}

std::optional<std::size_t> TProjectManager::actionable() const
{
    const std::optional<std::size_t> p = selected();
    // The heading is never acted on; a selection of it counts as no selection.
    if (p && isProjectsHeading(tree()[*p].text))
        return std::nullopt;
    return p;
}

void TProjectManager::replaceTree(
    TreeText tree, const std::function<std::optional<std::size_t>(std::size_t)> &moved,
    std::optional<std::size_t> current)
{
    std::vector<std::size_t> open;
    // Records each expanded node by its position in the new tree; nodes for which `moved` gives
    // nothing are forgotten. They are expanded again after setTree.
    for (std::size_t i = 0; i < model_->tree().size(); ++i)
        if (TreeView1->isExpanded(model_->indexAt(i)))
            if (const std::optional<std::size_t> now = moved(i))
                open.push_back(*now);
    model_->setTree(std::move(tree));
    for (std::size_t i : open)
        TreeView1->expand(model_->indexAt(i));
    if (current)
        select(*current);
}

void TProjectManager::NewProjectClick()
{
    if (!newProject_)
        return;
    centreOnParent(newProject_);
    // Reset first, so closing the dialog without Ok counts as no project.
    newProject_->setResult(QDialog::Rejected);
    // Closed without "&Ok": no project.
    if (ui().exec(newProject_) != QDialog::Accepted)
        return;
    // Kept as the last name typed.
    Edit1 = newProject_->Edit1->text();
    const std::optional<std::string> name = projectName(bytesOf(Edit1));
    if (!name) {
        tell("A project needs a name.", MessageKind::Information);
        return;
    }
    TreeText next = tree();
    // addEntry places the project by the selection and returns its position. Old nodes from there
    // on move down one, e.g. with at = 4, old node 4 becomes 5.
    const std::size_t at = addEntry(next, selected(), *name);
    replaceTree(
        std::move(next), [at](std::size_t i) { return i < at ? i : i + 1; }, at);
}

void TProjectManager::AddDocumentClick()
{
    const std::optional<std::size_t> parent = actionable();
    if (!parent)
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    request.filter = QStringLiteral("HTML Files|*.htm;*.html|All Files|*.*");
    request.defaultSuffix = QStringLiteral("htm");
    request.multiple = true;
    const QStringList chosen = ui().openFiles(request);
    if (chosen.isEmpty())
        return;
    TreeText next = tree();
    std::size_t added = 0;
    for (const QString &file : chosen) {
        const std::string bytes = bytesOf(file);
        // A name with a line break would split its node line, so it is refused with a message; the
        // other chosen files are still added.
        if (breaksLines(bytes)) {
            tell(lineBreakRefusal(bytes));
            continue;
        }
        addChild(next, *parent, bytes);
        ++added;
    }
    if (added == 0)
        return;
    // The new children go right after the parent's subtree. E.g. with the parent at 2, its subtree
    // ending at 4 and two files added, at = 5, so old node 5 becomes 7.
    const std::size_t at = subtreeEnd(tree(), *parent) + 1;
    replaceTree(
        std::move(next), [at, added](std::size_t i) { return i < at ? i : i + added; }, *parent);
    // Opens the parent so the added files are visible.
    TreeView1->expand(model_->indexAt(*parent));
}

void TProjectManager::DeleteClick()
{
    const std::optional<std::size_t> p = actionable();
    if (!p)
        return;
    // `last` is taken from the old tree. E.g. deleting a project at 2 with children at 3 and 4
    // gives gone = 3: nodes 2 to 4 disappear and old node 5 becomes 2.
    const std::size_t first = *p, last = subtreeEnd(tree(), first);
    TreeText next = tree();
    removeEntry(next, first);
    const std::size_t gone = last - first + 1;
    // Nothing stays selected, so a second click deletes nothing more.
    replaceTree(
        std::move(next),
        [first, last, gone](std::size_t i) -> std::optional<std::size_t> {
            if (i < first)
                return i;
            if (i > last)
                return i - gone;
            return std::nullopt;
        },
        std::nullopt);
}

void TProjectManager::EditClick()
{
    const std::optional<std::size_t> p = actionable();
    if (!p)
        return;
    // A file node's text is its path in file-system bytes.
    const QString file = pathOf(tree()[*p].text);
    try {
        checkOpenable(file);
        shell_.openInNewDocument(file, ShellPort::Caption::FileName);
    } catch (const FileError &e) {
        tell(e.what(), MessageKind::Error);
    }
}

void TProjectManager::UploadClick()
{
    const std::optional<std::size_t> p = actionable();
    if (!p || !account_)
        return;
    // The result is not used, because uploadFile reports the outcome in its own message boxes.
    account_->uploadFile(pathOf(tree()[*p].text));
}

void TProjectManager::ExpandAllClick()
{
    // Nothing to expand in an empty tree.
    if (tree().empty())
        return;
    // The deepest level in the tree: expanding to that depth opens every node that has children.
    int deepest = 0;
    for (const TreeTextItem &item : tree())
        deepest = std::max(deepest, item.level);
    // Level by level: expandAll() lays the tree out recursively, one frame per level.
    TreeView1->expandToDepth(deepest);
}

void TProjectManager::CollapseAllClick() { TreeView1->collapseAll(); }

TProjectManager::~TProjectManager()
{
    // The program ends with the window open.
    if (!saved_)
        save();
}

void TProjectManager::save()
{
    // Set even when writing is not allowed, so the destructor does not try again.
    saved_ = true;
    // The file was only partly read and no copy could be kept, so writing the tree would lose its
    // unread part.
    if (!mayOverwrite_)
        return;
    try {
        writeTreeTextFile(bytesOf(path()), tree());
    } catch (const FileError &e) {
        // A failed write is reported; the window still closes.
        tell(e.what(), MessageKind::Error);
    }
}

void TProjectManager::closeEvent(QCloseEvent *event)
{
    // Saves on every close; WA_DeleteOnClose then destroys the window, and saved_ stops a second
    // write.
    save();
    event->accept();
}

} // namespace vq
