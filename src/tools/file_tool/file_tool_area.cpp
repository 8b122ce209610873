/*
 * Adds a "FileOperator1" menu handler to each document window, opening the file tool over the
 * shell window.
 */
#include "tools/file_tool/file_tool_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "tools/file_tool/file_operator_form.h"

namespace vq {

void attachFileTool(ShellPort &shell)
{
    shell.onEveryDocument([](DocumentPort &doc) {
        doc.menus().on("FileOperator1", [&doc] { FileOperator1Click(doc.shell().widget()); });
    });
}

} // namespace vq
