/*
 * Registers the template commands with the shell. A hidden Start1 builder opens a new document and
 * then shows the Templates dialog over it. The shared border and theme commands are bound on the
 * shell's menus and again on each document's menus. Each document's menus also get a command that
 * sets the Start_Edit channel to "0", the opposite of the "1" that useProjectPage writes.
 */
#include "templates/templates_area.h"

#include "app/builders.h"
#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "templates/shared_border_dialog.h"
#include "templates/templates_dialog.h"
#include "templates/theme_dialog.h"

namespace vq {

namespace {

// Start1: a new document, then the Templates dialog over it.
class Start1Button : public Builder {
public:
    explicit Start1Button(ShellPort &shell) : shell_(shell) {}
    void click() override
    {
        // The document is created first, so the dialog's choice lands in the new document.
        shell_.newDocument();
        showTemplatesDialog(shell_);
    }

private:
    ShellPort &shell_;
};

} // namespace

void attachTemplates(ShellPort &shell)
{
    shell.builders().add(QStringLiteral("Start1"), std::make_unique<Start1Button>(shell));
    shell.menus().on("SharedBorder1", [&shell] { SharedBorder1Click(shell); });
    shell.menus().on("Theme1", [&shell] { Theme1Click(shell); });
    // The handler takes its shell from each document, so the document menus reach the same dialogs
    // as the shell menus.
    shell.onEveryDocument([](DocumentPort &doc) {
        ShellPort &shell = doc.shell();
        doc.menus().on("SharedBorder1", [&shell] { SharedBorder1Click(shell); });
        doc.menus().on("Theme1", [&shell] { Theme1Click(shell); });
        doc.menus().on("CloseSharedBorderorTheme1",
                       [&shell] { shell.channel(ShellChannel::Start_Edit).setText("0"); });
    });
}

} // namespace vq
