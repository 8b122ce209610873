/*
 * Builds the JavaScript editor on top of the shared script editor window. It fills the tree with
 * the JavaScript nodes and turns each Script menu table entry into an action. An action either
 * inserts the entry's text at the caret or opens the call builder the entry names. A call builder
 * hands its finished call back through a callback that inserts it at the caret. Close and insert
 * selects the whole script and clicks Knap_javaScript, whose build copies the latest editor's
 * selected text into the active document.
 */
#include "scripts/javascript_editor.h"

#include "app/builders.h"
#include "app/error_dialog.h"
#include "app/shell_ports.h"
#include "scripts/assistant_dialog.h"
#include "scripts/assistant_rows.h"
#include "scripts/javascript_blocks.h"
#include "scripts/window_open_dialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>

namespace vq {

TJavaScript::TJavaScript(ShellPort &shell)
    : ScriptEditorWindow(shell, "TJavaScript", tr("JavaScript Editor"),
                         tr("Creates a JavaScript..."), "TreeView1", false)
{
    fillTree(javaScriptTree());
    QMenu *script = menuBar()->addMenu(tr("&Script"));
    std::map<std::string, QMenu *> submenus{{"", script}};
    for (const ScriptMenuEntry &e : javaScriptMenu()) {
        // Submenus are made on first use, so the table's order is the menu's order.
        QMenu *menu = script;
        std::string path;
        // Walks the slash-separated path one part at a time. For example, "Browser/Check Version"
        // gives the keys "/Browser" and then "/Browser/Check Version", each menu nested in the one
        // before. An empty path skips the loop and leaves the entry directly on Script.
        for (std::size_t from = 0; from < e.submenu.size() && !e.submenu.empty();) {
            const std::size_t slash = e.submenu.find('/', from);
            const std::string part = e.submenu.substr(from, slash - from);
            path += "/" + part;
            // A reference into the map, so an empty slot is filled with the new menu and later
            // entries with the same path reuse it.
            QMenu *&sub = submenus[path];
            if (!sub)
                sub = menu->addMenu(QString::fromStdString(part));
            menu = sub;
            // With no slash left, find returned npos and substr took the rest of the path, so the
            // loop ends by jumping to the end.
            from = slash == std::string::npos ? e.submenu.size() : slash + 1;
        }
        QAction *a =
            addEntry(menu, QString::fromStdString(e.name), QString::fromStdString(e.caption));
        // Captures the table entry by address, so the action reads its text or dialog name from
        // the menu table when it is triggered.
        connect(a, &QAction::triggered, this, [this, entry = &e] {
            guarded([&] {
                if (entry->dialog.empty())
                    insertAtCaret(entry->text);
                else
                    openCallBuilder(entry->dialog);
            });
        });
    }
}

void TJavaScript::run(ShellPort &shell) { execAsLatest(new TJavaScript(shell)); }

void TJavaScript::treeDoubleClick(const QString &nodeText)
{
    if (const auto block = buildingBlock(nodeText.toStdString()))
        insertAtCaret(*block);
}

// Only TWindowOpen has its own dialog. Any other name is looked up among the assistant rows, and a
// name found in neither opens nothing.
void TJavaScript::openCallBuilder(const std::string &className)
{
    if (className == "TWindowOpen") {
        auto *dialog = new TWindowOpen(this);
        dialog->onOk = [this](const std::string &call) { insertAtCaret(call); };
        execAsLatest(dialog);
        return;
    }
    if (const AssistantRow *row = findAssistant(className)) {
        auto *dialog = new AssistantDialog(*row, shell_, this);
        dialog->onScript = [this](const std::string &call) { insertAtCaret(call); };
        execAsLatest(dialog, QString::fromStdString(className));
    }
}

void TJavaScript::insertScript()
{
    // Selecting everything comes first because the builder inserts only the selected text; this
    // makes that the whole script.
    PlusMemo1.SelectAll();
    shell_.builders().click("Knap_javaScript");
}

void JavaScriptBuilder::build(const TJavaScript &editor) const
{
    shell_.insertIntoActive(editor.PlusMemo1.SelectedText());
}

} // namespace vq
