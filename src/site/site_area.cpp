/*
 * Creates the settings form, the file list and the new-project dialog once, hidden, for the life
 * of the main window, and binds the main window's and every document window's menu items to show
 * them. The project manager is made on demand, with at most one visible at a time.
 */
#include "site/site_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "site/file_list_window.h"
#include "site/ftp_settings_form.h"
#include "site/new_project_dialog.h"
#include "site/project_manager.h"
#include "site/transfer_commands.h"
#include "store/window_stores.h"
#include "widgets/dialog_look.h"

namespace vq {

namespace {

// One project manager at a time, so no window writes over another's changes.
void showProjectManager(ShellPort &shell, Tnewproject *newProject, TFTPSettings *account)
{
    // Only direct children of the main widget are searched; a hidden manager is ignored, so a new
    // window is made.
    for (auto *open :
         shell.widget()->findChildren<TProjectManager *>(QString(), Qt::FindDirectChildrenOnly))
        if (open->isVisible()) {
            showOnTop(open);
            return;
        }
    showOnTop(new TProjectManager(shell, newProject, account));
}

} // namespace

void attachSite(ShellPort &shell)
{
    // Created once, hidden, for the whole run of the main window.
    auto *settings = new TFTPSettings(controlStore(shell.widget(), QStringLiteral("ControlStore2")),
                                      shell.widget());
    settings->hide();
    auto *fileList = new TFilelist(shell);
    fileList->hide();
    auto *newProject = new Tnewproject(shell.widget());
    newProject->hide();

    // The menus keep these lambdas and run them later, so they hold a pointer to the shell rather
    // than anything local.
    ShellPort *port = &shell;
    auto projects = [port, newProject, settings] {
        showProjectManager(*port, newProject, settings);
    };
    auto files = [fileList] { showOnTop(fileList); };
    shell.menus().on("ProjectManager1", projects);
    shell.menus().on("Filelist1", files);
    shell.onEveryDocument([settings, projects, files](DocumentPort &doc) {
        attachTransferCommands(doc, settings);
        doc.menus().on("ProjectManager1", projects);
        doc.menus().on("Filelist1", files);
        doc.popupMenus().on("EditFilelist1", files);
    });
}

} // namespace vq
