#include "insert/insert_commands.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "insert/tag_dialog.h"
#include "insert/tag_dialog_rows.h"

namespace vq {

// Every member of the tag dialog family and the form builders opens from its menu entry,
// a new instance each time. The channel, own search engine and link combobox entries stay
// disabled until they are built.
void attachInsertCommands(DocumentPort &doc)
{
    ShellPort *shell = &doc.shell();
    for (const auto *table : {&tagDialogs(), &formDialogs()})
        for (const DialogRow &row : *table)
            doc.menus().on(QString::fromStdString(row.menu),
                           [shell, s = &row] { TagDialog::run(*s, shell); });
}

} // namespace vq
