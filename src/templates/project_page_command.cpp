/*
 * Puts the finished page in the project memo channel, sets the start flag to "1" and triggers the
 * New1 menu action.
 */
#include "templates/project_page_command.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"

#include <QAction>

namespace vq {

void useProjectPage(ShellPort &shell, const std::string &page)
{
    shell.channel(ShellChannel::Memo_Project1).setText(page);
    shell.channel(ShellChannel::Start_Edit).setText("1");
    shell.menus().action(QStringLiteral("New1"))->trigger();
}

} // namespace vq
