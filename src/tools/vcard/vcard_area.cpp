/*
 * Hooks the VCard1 menu item of each document window to a card form on that window's shell.
 */
#include "tools/vcard/vcard_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "tools/vcard/vcard_form.h"

namespace vq {

void attachVCard(ShellPort &shell)
{
    shell.onEveryDocument(
        [](DocumentPort &doc) { doc.menus().on("VCard1", [&doc] { VCard1Click(doc.shell()); }); });
}

} // namespace vq
