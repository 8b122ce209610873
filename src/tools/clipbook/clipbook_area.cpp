/*
 * Hooks the ClipBook and Clipart menu items into each document window the shell reports, so both
 * tools open over that window's shell.
 */
#include "tools/clipbook/clipbook_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "tools/clipbook/clipart_dialog.h"
#include "tools/clipbook/clipbook_window.h"

namespace vq {

void attachClipbook(ShellPort &shell)
{
    shell.onEveryDocument([](DocumentPort &doc) {
        // The handlers capture the document by reference and look up its shell only when the item
        // fires.
        doc.menus().on("ClipBook1", [&doc] { ClipBook1Click(doc.shell()); });
        doc.menus().on("Clipart1", [&doc] { Clipart1Click(doc.shell()); });
    });
}

} // namespace vq
