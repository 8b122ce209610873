#pragma once
// What the JavaScript and VBScript editors share: a tree of ready-made pieces beside a script
// editor, the File and Edit menus with the editor's pop-up menu, find and replace, and
// "Save As...".
#include "base/tree_text.h"
#include "editor/plus_memo.h"

#include <QDialog>

#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QTreeWidget;
class QTreeWidgetItem;
class TPlusGutter;
class TPlusMemoView;

namespace vq {

class MemoFind;
class ShellPort;

class ScriptEditorWindow : public QDialog {
    Q_OBJECT
public:
    ~ScriptEditorWindow() override;
    TPlusMemo PlusMemo1;
    TPlusMemoView *PlusMemoView1 = nullptr;
    TPlusGutter *PlusGutter1 = nullptr;

    // A menu entry or tree by its component name, for the Tag Chooser's clicks and for tests.
    QAction *action(const QString &name) const;
    QTreeWidget *tree() const { return tree_; }
    MemoFind &finder() const { return *find_; }

    // At the script editor's caret, replacing its selection.
    void insertAtCaret(std::string_view text);

    void closeAndInsertScript();
    void saveAs();
    // A double click on a tree node; what it inserts is the editor's own.
    virtual void treeDoubleClick(const QString &nodeText) = 0;

protected:
    ScriptEditorWindow(ShellPort &shell, const QString &objectName, const QString &caption,
                       const QString &strip, const QString &treeName, bool vbscript);
    // Hands the script over; called only while a document is there to take it.
    virtual void insertScript() = 0;
    void fillTree(const TreeText &nodes);
    QAction *addEntry(QMenu *menu, const QString &name, const QString &caption);
    QMenuBar *menuBar() const { return menuBar_; }
    void contextMenuEvent(QContextMenuEvent *e) override;

    ShellPort &shell_;

private:
    void buildMenus();

    QTreeWidget *tree_ = nullptr;
    QMenuBar *menuBar_ = nullptr;
    QMenu *popup_ = nullptr;
    MemoFind *find_ = nullptr;
};

} // namespace vq
