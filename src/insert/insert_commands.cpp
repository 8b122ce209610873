#include "insert/insert_commands.h"

#include "app/edit_form.h"
#include "insert/tag_dialog.h"
#include "insert/tag_dialog_rows.h"

namespace vq {

// Every member of the tag dialog family and the form builders opens from its menu entry,
// a new instance each time. The channel, own search engine and link combobox entries stay
// disabled until they are built.
void attachInsertCommands(TEditForm &doc)
{
    TFrameForm *frame = doc.frame();
    for (const auto *table : {&tagDialogs(), &formDialogs()})
        for (const DialogRow &row : *table)
            doc.Menus.on(QString::fromStdString(row.menu), [frame, s = &row] { TagDialog::run(*s, frame); });
}

} // namespace vq
