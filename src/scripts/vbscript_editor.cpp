/*
 * The VBScript editor window fills its tree from the VbScript tag tree. A double-click on a
 * category name only parks that name in the hidden Fejl field. Any other node is encoded with the
 * memo's codec and inserted at the caret. Inserting the script copies the whole memo into the
 * Memo1 channel.
 */
#include "scripts/vbscript_editor.h"

#include "app/latest_instance.h"
#include "app/shell_ports.h"
#include "tags/tag_trees.h"

#include <QLineEdit>

namespace vq {

TVBScriptEditor::TVBScriptEditor(ShellPort &shell)
    : ScriptEditorWindow(shell, "TVBScriptEditor", tr("VBScript Editor"),
                         tr("Creates a VBScript..."), "Treeview3", true)
{
    fillTree(tagTreeContents(TagTree::VbScript));
    Fejl = new QLineEdit(this);
    Fejl->setObjectName("Fejl");
    Fejl->hide();
}

void TVBScriptEditor::run(ShellPort &shell) { execAsLatest(new TVBScriptEditor(shell)); }

void TVBScriptEditor::treeDoubleClick(const QString &nodeText)
{
    if (isScriptCategory(TagTree::VbScript, nodeText.toStdString()))
        Fejl->setText(nodeText);
    else
        insertAtCaret(PlusMemo1.codec().encode(nodeText));
}

void TVBScriptEditor::insertScript()
{
    // SelectAll comes first, so SelectedText returns the whole script rather than just the user's
    // selection; the memo is left fully selected.
    PlusMemo1.SelectAll();
    shell_.channel(ShellChannel::Memo1).setText(PlusMemo1.SelectedText());
}

} // namespace vq
