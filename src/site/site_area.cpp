#include "site/site_area.h"

#include "app/shell_ports.h"
#include "site/ftp_settings_form.h"
#include "site/transfer_commands.h"
#include "store/window_stores.h"

namespace vq {

void attachSite(ShellPort &shell)
{
    // Created once, hidden, for the whole run of the main window.
    auto *settings = new TFTPSettings(controlStore(shell.widget(), QStringLiteral("ControlStore2")),
                                      shell.widget());
    settings->hide();
    shell.onEveryDocument([settings](DocumentPort &doc) { attachTransferCommands(doc, settings); });
}

} // namespace vq
