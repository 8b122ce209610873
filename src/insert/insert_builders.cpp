/*
 * Fills the shell's builder registry. Seven dialog builders go in under fixed names. Then each row
 * of the tag and form dialog tables that names a builder adds a TagBuilder made from that row.
 * Each builder is created with the shell and handed over as a unique_ptr.
 */
#include "insert/insert_builders.h"

#include "app/shell_ports.h"
#include "insert/channel_dialog.h"
#include "insert/colour_picker_dialog.h"
#include "insert/ex_characters_dialog.h"
#include "insert/page_start_dialog.h"
#include "insert/style_sheet_dialog.h"
#include "insert/table_list_dialog.h"
#include "insert/tag_dialog.h"
#include "insert/tag_dialog_rows.h"

namespace vq {

void attachInsertBuilders(ShellPort &shell)
{
    Builders &builders = shell.builders();
    builders.add("Knap_Farve", std::make_unique<ColourBuilder>(shell));
    builders.add("Knap_Start", std::make_unique<PageStartBuilder>(shell));
    builders.add("Knap_ExCharaters", std::make_unique<ExCharactersBuilder>(shell));
    builders.add("Knap_Table", std::make_unique<TableBuilder>(shell));
    builders.add("Knap_List", std::make_unique<ListBuilder>(shell));
    builders.add("Knap_Style", std::make_unique<StyleBuilder>(shell));
    builders.add("knap_channel", std::make_unique<ChannelBuilder>(shell));
    // Rows with an empty builder name register nothing here. Their menu entries are still attached
    // elsewhere.
    for (const auto *table : {&tagDialogs(), &formDialogs()})
        for (const DialogRow &row : *table)
            if (!row.builder.empty())
                builders.add(QString::fromStdString(row.builder),
                             std::make_unique<TagBuilder>(shell, row));
}

} // namespace vq
