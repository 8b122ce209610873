/*
 * Through the shell's onEveryDocument hook, binds each document's FavoriteURLsToHTML1 menu action
 * to opening the favourites dialog on that document's shell.
 */
#include "tools/favourites/favourites_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "tools/favourites/favourites_dialog.h"

namespace vq {

void attachFavourites(ShellPort &shell)
{
    shell.onEveryDocument([](DocumentPort &doc) {
        doc.menus().on("FavoriteURLsToHTML1", [&doc] { FavoriteURLsToHTML1Click(doc.shell()); });
    });
}

} // namespace vq
