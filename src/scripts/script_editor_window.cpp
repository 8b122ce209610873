/*
 * Builds the frame the script editors share: a tree and, across a splitter, the memo with its
 * gutter, under a strip and a menu bar. The constructor sets the memo to the initial script, lays
 * out the widgets and builds the File and Edit menus last. It also builds a pop-up menu that
 * repeats the Edit commands, and every command runs inside guarded. Subclasses supply the tree's
 * contents, what a double click inserts and how the finished script is handed over.
 * closeAndInsertScript calls insertScript only while a document is open, then accepts.
 */
#include "scripts/script_editor_window.h"

#include "app/error_dialog.h"
#include "app/memo_find.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "editor/keyword_lists.h"
#include "editor/plus_gutter.h"
#include "editor/plus_memo_view.h"
#include "scripts/javascript_blocks.h"
#include "widgets/dialog_look.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vq {

// The editor listens to the memo, a member that dies before the child widgets do.
ScriptEditorWindow::~ScriptEditorWindow()
{
    delete PlusGutter1;
    delete PlusMemoView1;
}

ScriptEditorWindow::ScriptEditorWindow(ShellPort &shell, const QString &objectName,
                                       const QString &caption, const QString &strip,
                                       const QString &treeName, bool vbscript)
    : QDialog(shell.widget()), shell_(shell)
{
    setObjectName(objectName);
    setDialogLook(this, caption);
    // setWindowFlags replaces the whole flag set, so the title and close hints must be listed
    // along with the maximize button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);

    PlusMemo1.SetRuleSet(ruleSetA());
    PlusMemo1.SetUndoMaxSpace(65536);
    PlusMemo1.SetWordWrap(false); // long banner lines scroll rather than break
    PlusMemo1.SetScrollBars(TScrollStyle::ssBoth);
    PlusMemo1.SetText(initialScript(vbscript));
    PlusMemoView1 = new TPlusMemoView(PlusMemo1);
    PlusMemoView1->setObjectName("PlusMemo1");
    PlusGutter1 = new TPlusGutter;
    PlusGutter1->setObjectName("PlusGutter1");
    PlusGutter1->setPlusMemo(PlusMemoView1);

    tree_ = new QTreeWidget;
    tree_->setObjectName(treeName);
    tree_->header()->hide();
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { guarded([&] { treeDoubleClick(item->text(0)); }); });

    auto *editor = new QWidget;
    auto *editorLayout = new QHBoxLayout(editor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    editorLayout->addWidget(PlusGutter1);
    editorLayout->addWidget(PlusMemoView1, 1);

    auto *split = new QSplitter;
    split->addWidget(tree_);
    split->addWidget(editor);
    split->setStretchFactor(1, 1);
    // Starting widths in pixels: 200 for the tree and 520 for the editor, inside the 760-wide
    // window. Stretch factor 1 gives any extra width to the editor only.
    split->setSizes({200, 520});

    menuBar_ = new QMenuBar;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(makeDialogStrip(strip));
    layout->addWidget(split, 1);
    resize(760, 480);
    // Runs last because it creates MemoFind on PlusMemo1 and adds menus to menuBar_, so both must
    // already exist.
    buildMenus();
}

QAction *ScriptEditorWindow::addEntry(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

QAction *ScriptEditorWindow::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void ScriptEditorWindow::buildMenus()
{
    QMenu *file = menuBar_->addMenu(tr("&File"));
    connect(addEntry(file, "CloseandinsertScript1", tr("Close and insert Script")),
            &QAction::triggered, this, [this] { guarded([this] { closeAndInsertScript(); }); });
    connect(addEntry(file, "SaveAs1", tr("Save As...")), &QAction::triggered, this,
            [this] { guarded([this] { saveAs(); }); });
    file->addSeparator();
    connect(addEntry(file, "Exit1", tr("Exit")), &QAction::triggered, this, &QDialog::reject);

    find_ = new MemoFind(PlusMemo1, this);
    // The Edit menu and the pop-up menu carry the same commands.
    QMenu *edit = menuBar_->addMenu(tr("&Edit"));
    popup_ = new QMenu(this);
    struct Command {
        const char *name, *caption;
        std::function<void()> run;
    };
    const std::vector<Command> commands{
        {"Undo1", "Undo", [this] { PlusMemo1.Undo(); }},
        {"Redo1", "Redo", [this] { PlusMemo1.Redo(); }},
        {"Cut1", "Cut", [this] { PlusMemo1.CutToClipboard(); }},
        {"Copy1", "Copy", [this] { PlusMemo1.CopyToClipboard(); }},
        {"Paste1", "Paste", [this] { PlusMemo1.PasteFromClipboard(); }},
        {"Find1", "Find...", [this] { find_->find(); }},
        {"FindNext1", "Find Next", [this] { find_->findNext(); }},
        {"Replace1", "Replace", [this] { find_->replace(); }},
    };
    for (const Command &c : commands) {
        QAction *a = addEntry(edit, c.name, tr(c.caption));
        // The pop-up copy takes the same name with '1' turned into '2'; for example, FindNext1
        // becomes FindNext2. This lets action() find both entries. Each of these names holds a
        // single '1'.
        QAction *p = addEntry(popup_, QString(c.name).replace('1', '2'), tr(c.caption));
        for (QAction *x : {a, p})
            connect(x, &QAction::triggered, this, [run = c.run] { guarded(run); });
        // Both menus get a separator right after Undo, which sets it apart from Redo and the rest.
        if (QString(c.name) == "Undo1")
            edit->addSeparator(), popup_->addSeparator();
    }
    // Find Next starts disabled in both menus, because there is nothing to repeat before a first
    // search.
    for (QMenu *m : {edit, popup_}) {
        for (QAction *a : m->actions())
            if (a->objectName().startsWith("FindNext"))
                a->setEnabled(false);
    }
    // After a successful search, both Find Next entries are enabled and focus returns to the
    // editor view.
    find_->onFound = [this] {
        for (const char *name : {"FindNext1", "FindNext2"})
            action(name)->setEnabled(true);
        PlusMemoView1->setFocus();
    };
}

void ScriptEditorWindow::contextMenuEvent(QContextMenuEvent *e)
{
    // The pop-up opens only when the point under the mouse is inside the memo view or is its
    // viewport. A right click on the tree or the gutter shows nothing.
    if (PlusMemoView1->isAncestorOf(childAt(mapFromGlobal(e->globalPos()))) ||
        childAt(mapFromGlobal(e->globalPos())) == PlusMemoView1->viewport())
        popup_->popup(e->globalPos());
}

void ScriptEditorWindow::fillTree(const TreeText &nodes)
{
    std::vector<QTreeWidgetItem *> parents;
    for (const TreeTextItem &n : nodes) {
        // A node's level is its depth, with 0 at the top. Cutting the stack to that many entries
        // leaves the node's parent last. For levels 0, 1, 1, 0, the second and third nodes hang
        // under the first, and the fourth goes back to the root.
        parents.resize(std::size_t(n.level));
        auto *item =
            parents.empty() ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(n.text));
        parents.push_back(item);
    }
}

void ScriptEditorWindow::insertAtCaret(std::string_view text)
{
    PlusMemo1.InsertText(text);
    // Scrolls so the inserted text is in view.
    PlusMemo1.ScrollToCaret();
}

void ScriptEditorWindow::closeAndInsertScript()
{
    // Without a document the script would be lost with the window.
    if (!shell_.currentDocument()) {
        ui().message(tr("Open a document to insert the script into."), tr("Velquint 5"),
                     MessageKind::Warning);
        return;
    }
    // The script is handed over before accept, while the window still exists.
    insertScript();
    accept();
}

void ScriptEditorWindow::saveAs()
{
    // The filter pairs a description with a pattern, separated by bars, and "js" is the default
    // extension. Cancelling returns nothing, so nothing is written.
    const std::optional<QString> path = ui().saveFile(
        {tr("Save As"), QString(), QStringLiteral("Script File|*.js|All Files|*.*"), "js"});
    if (!path)
        return;
    writeFileAtomically(QFile::encodeName(*path).toStdString(), PlusMemo1.Text());
}

} // namespace vq
