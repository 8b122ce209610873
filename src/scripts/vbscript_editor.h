#pragma once
// The VBScript editor: object members and keywords from a tree; "Close and insert Script"
// through the insertion field.
#include "scripts/script_editor_window.h"

class QLineEdit;

namespace vq {

class TVBScriptEditor : public ScriptEditorWindow {
    Q_OBJECT
public:
    explicit TVBScriptEditor(ShellPort &shell);
    static void run(ShellPort &shell);

    QLineEdit *Fejl; // swallows the category names, which insert nothing
    void treeDoubleClick(const QString &nodeText) override;

protected:
    void insertScript() override;
};

} // namespace vq
