/*
 * Registers, for each document window, a menu handler that opens the history link dialog on that
 * document's shell.
 */
#include "tools/history/history_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "tools/history/history_dialog.h"

namespace vq {

void attachHistory(ShellPort &shell)
{
    shell.onEveryDocument([](DocumentPort &doc) {
        doc.menus().on("IEHistoryURL1", [&doc] { IEHistoryURL1Click(doc.shell()); });
    });
}

} // namespace vq
