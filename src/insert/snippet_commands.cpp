#include "insert/snippet_commands.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "insert/colour_picker_dialog.h"
#include "insert/ex_characters_dialog.h"
#include "insert/page_start_dialog.h"
#include "insert/snippets.h"

namespace vq {

void attachSnippetCommands(DocumentPort &doc)
{
    for (const std::string &name : snippetNames()) {
        const std::string text = *snippetText(name);
        // One InsertText: the whole text is one undo step, the caret ends after it.
        doc.menus().on(QString::fromStdString(name), [&doc, text] { doc.insertText(text); });
    }
    ShellPort *shell = &doc.shell();
    doc.menus().on("HTMLStart1", [shell] { showPageStart(*shell); });
    doc.menus().on("Color1", [shell] { showColourPicker(*shell); });
    doc.menus().on("ExtendedCharacters1", [shell] { showExCharacters(*shell); });
}

} // namespace vq
