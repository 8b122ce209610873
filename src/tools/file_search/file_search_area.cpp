/*
 * Through the shell's onEveryDocument hook, binds each document's SearchFiles1 menu action to
 * opening a search window on its shell.
 */
#include "tools/file_search/file_search_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "tools/file_search/search_file_dialog.h"

namespace vq {

void attachFileSearch(ShellPort &shell)
{
    shell.onEveryDocument([](DocumentPort &doc) {
        doc.menus().on("SearchFiles1", [&doc] { SearchFiles1Click(doc.shell()); });
    });
}

} // namespace vq
