#pragma once
// The JavaScript editor: building blocks from a tree and the Script menu, the window.open()
// and cookie call builders, and "Close and insert Script" through its builder button.
#include "app/builders.h"
#include "scripts/script_editor_window.h"

namespace vq {

class TJavaScript : public ScriptEditorWindow {
    Q_OBJECT
public:
    explicit TJavaScript(ShellPort &shell);
    // A new editor, modal, as the latest of its kind.
    static void run(ShellPort &shell);

    void treeDoubleClick(const QString &nodeText) override;
    // Opens a call builder ("TWindowOpen", "TGetCookie"...) whose OK inserts here.
    void openCallBuilder(const std::string &className);

protected:
    void insertScript() override;
};

// Knap_javaScript: the latest editor's whole script into the active document.
class JavaScriptBuilder final : public DialogBuilder<TJavaScript> {
public:
    using DialogBuilder::DialogBuilder;
    void build(const TJavaScript &editor) const override;
};

} // namespace vq
