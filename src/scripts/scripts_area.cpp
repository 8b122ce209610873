/*
 * Registers the script generators with a shell. The builders are added once per shell, under their
 * button names. attachScriptCommands runs for each document and wires its menu items to the
 * JavaScript and VBScript editors, the sample windows, the DHTML animation and assistants, the
 * fixed online scripts and the cookie entries. The menu lambdas hold the shell by pointer. Only
 * the cookie commands also hold the document, because some cookie entries go into that document's
 * own editor.
 */
#include "scripts/scripts_area.h"

#include "app/builders.h"
#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "scripts/animation_dialog.h"
#include "scripts/assistant_dialog.h"
#include "scripts/assistant_rows.h"
#include "scripts/cookie_scripts.h"
#include "scripts/javascript_editor.h"
#include "scripts/sample_dialog.h"
#include "scripts/script_samples.h"
#include "scripts/vbscript_editor.h"
#include "scripts/vbscript_samples_window.h"

namespace vq {

namespace {

void attachScriptCommands(DocumentPort &doc)
{
    // The address of the shell is captured instead of the document, so the lambdas stay usable
    // after this function returns.
    ShellPort *shell = &doc.shell();
    MenuActions &menus = doc.menus();
    menus.on("JavaScriptEditor1", [shell] { TJavaScript::run(*shell); });
    menus.on("JavaScriptSamples1", [shell] { SampleDialog::open(javaScriptSampleKind(), *shell); });
    menus.on("VBScriptEditor1", [shell] { TVBScriptEditor::run(*shell); });
    menus.on("VBScript1", [shell] { TVBScript::open(*shell); });
    menus.on("DHTMLAnimation1", [shell] { TAnimation::show(*shell); });
    menus.on("DHTMLSamples1", [shell] { SampleDialog::open(dhtmlSampleKind(), *shell); });
    // Each lambda keeps the address of a row, so the rows returned by dhtmlAssistants() must
    // outlive the menu actions.
    for (const AssistantRow &row : dhtmlAssistants())
        menus.on(QString::fromStdString(row.menu),
                 [shell, r = &row] { AssistantDialog::run(*r, *shell); });
    for (const FixedScript &s : onlineScripts())
        menus.on(QString::fromStdString(s.menu),
                 [shell, text = &s.text] { shell->channel(ShellChannel::Memo1).setText(*text); });
    // The document is captured by reference here, so the document must outlive its own menu
    // actions.
    for (const CookieEntry &c : cookieEntries())
        menus.on(QString::fromStdString(c.menu), [&doc, shell, entry = &c] {
            // Entries marked ownEditor are inserted into the document itself; all others replace
            // the whole text of the Memo1 channel.
            if (entry->ownEditor)
                doc.insertText(entry->text);
            else
                shell->channel(ShellChannel::Memo1).setText(entry->text);
        });
}

} // namespace

void attachScripts(ShellPort &shell)
{
    Builders &builders = shell.builders();
    builders.add("Knap_javaScript", std::make_unique<JavaScriptBuilder>(shell));
    builders.add("Knap_Samp",
                 std::make_unique<SampleBuilder>(shell, javaScriptSampleKind().className));
    builders.add("Knap_DHTML", std::make_unique<SampleBuilder>(shell, dhtmlSampleKind().className));
    builders.add("Knap_VB", std::make_unique<VbSampleBuilder>(shell));
    // The menu wiring is handed to onEveryDocument, so it happens per document, while the four
    // builders above are registered once.
    shell.onEveryDocument(&attachScriptCommands);
}

} // namespace vq
