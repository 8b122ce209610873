/*
 * Adds the HTML Compressor menu item to each document window; it opens the dialog over that
 * window's shell widget.
 */
#include "tools/compressor/compressor_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "tools/compressor/compressor_dialog.h"

namespace vq {

void attachCompressor(ShellPort &shell)
{
    shell.onEveryDocument([](DocumentPort &doc) {
        doc.menus().on("HTMLCompressor1", [&doc] { HTMLCompressor1Click(doc.shell().widget()); });
    });
}

} // namespace vq
