#include "insert/snippet_commands.h"

#include "app/edit_form.h"
#include "app/frame_form.h"
#include "insert/colour_picker_dialog.h"
#include "insert/ex_characters_dialog.h"
#include "insert/page_start_dialog.h"
#include "insert/snippets.h"

namespace vq {

void attachSnippetCommands(TEditForm &doc)
{
    for (const std::string &name : snippetNames()) {
        const std::string text = *snippetText(name);
        // One InsertText: the whole text is one undo step, the caret ends after it.
        doc.Menus.on(QString::fromStdString(name), [&doc, text] { doc.PlusMemo1.InsertText(text); });
    }
    TFrameForm *frame = doc.frame();
    doc.Menus.on("HTMLStart1", [frame] { showPageStart(*frame); });
    doc.Menus.on("Color1", [frame] { showColourPicker(*frame); });
    doc.Menus.on("ExtendedCharacters1", [frame] { showExCharacters(*frame); });
}

void attachSnippetBuilders(TFrameForm &frame)
{
    frame.registerBuilder("Knap_Farve", [&frame] { Knap_FarveClick(frame); });
    frame.registerBuilder("Knap_Start", [&frame] { Knap_StartClick(frame); });
    frame.registerBuilder("Knap_ExCharaters", [&frame] { Knap_ExCharatersClick(frame); });
}

} // namespace vq
