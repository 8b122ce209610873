/*
 * Hooks the insertion area into the shell: its builders are registered once, then both command
 * sets are attached for every document window.
 */
#include "insert/insert_area.h"

#include "app/shell_ports.h"
#include "insert/insert_builders.h"
#include "insert/insert_commands.h"
#include "insert/snippet_commands.h"

namespace vq {

void attachInsert(ShellPort &shell)
{
    attachInsertBuilders(shell);
    shell.onEveryDocument(&attachInsertCommands);
    shell.onEveryDocument(&attachSnippetCommands);
}

} // namespace vq
