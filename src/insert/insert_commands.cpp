#include "insert/insert_commands.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "insert/channel_dialog.h"
#include "insert/search_link_dialogs.h"
#include "insert/style_sheet_dialog.h"
#include "insert/table_list_dialog.h"
#include "insert/tag_dialog.h"
#include "insert/tag_dialog_rows.h"

namespace vq {

// Every member of the tag dialog family, the form builders and the dialogs of their own
// (table, list, style sheet, channel, search engine, link combobox) opens from its menu
// entry, a new instance each time.
void attachInsertCommands(DocumentPort &doc)
{
    ShellPort *shell = &doc.shell();
    for (const auto *table : {&tagDialogs(), &formDialogs()})
        for (const DialogRow &row : *table)
            doc.menus().on(QString::fromStdString(row.menu),
                           [shell, s = &row] { TagDialog::run(*s, shell); });
    doc.menus().on("TabelEditor1", [shell] { showTableEditor(*shell); });
    doc.menus().on("ListEditor1", [shell] { showListEditor(*shell); });
    doc.menus().on("StyleSheet1", [shell] { showStyleSheet(*shell); });
    doc.menus().on("Channel1", [shell] { showChannel(*shell); });
    doc.menus().on("OwnSearchEngine1", [shell] { showSearchEngine(*shell); });
    doc.menus().on("LinkCombobox1", [shell] { showLinkCombobox(*shell); });
}

} // namespace vq
