/*
 * Registers attachPrinting through the shell's onEveryDocument to add the print commands to
 * document windows.
 */
#include "print/print_area.h"

#include "app/shell_ports.h"
#include "print/print_commands.h"

namespace vq {

void attachPrint(ShellPort &shell) { shell.onEveryDocument(&attachPrinting); }

} // namespace vq
