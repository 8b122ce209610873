#include "insert/insert_builders.h"

#include "app/shell_ports.h"
#include "insert/colour_picker_dialog.h"
#include "insert/ex_characters_dialog.h"
#include "insert/page_start_dialog.h"
#include "insert/tag_dialog.h"
#include "insert/tag_dialog_rows.h"

namespace vq {

void attachInsertBuilders(ShellPort &shell)
{
    Builders &builders = shell.builders();
    builders.add("Knap_Farve", std::make_unique<ColourBuilder>(shell));
    builders.add("Knap_Start", std::make_unique<PageStartBuilder>(shell));
    builders.add("Knap_ExCharaters", std::make_unique<ExCharactersBuilder>(shell));
    for (const auto *table : {&tagDialogs(), &formDialogs()})
        for (const DialogRow &row : *table)
            if (!row.builder.empty())
                builders.add(QString::fromStdString(row.builder),
                             std::make_unique<TagBuilder>(shell, row));
}

} // namespace vq
