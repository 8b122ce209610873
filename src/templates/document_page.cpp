/*
 * Delivers a page into the active document, either through the TempMemo channel or by selecting
 * all of the text and inserting over it as one edit.
 */
#include "templates/document_page.h"

#include "app/channel.h"
#include "app/shell_ports.h"
#include "editor/plus_memo.h"

namespace vq::templates {

void replaceThroughTempMemo(Channel &tempMemo, std::string_view page)
{
    if (tempMemo.text() == page) {
        if (tempMemo.onChange)
            tempMemo.onChange(tempMemo);
    } else {
        tempMemo.setText(page);
    }
}

void fillActiveDocument(ShellPort &shell, std::string_view page)
{
    DocumentPort *doc = shell.currentDocument();
    if (!doc)
        doc = &shell.newDocument();
    doc->memo().SelectAll();
    doc->insertText(page);
}

} // namespace vq::templates
