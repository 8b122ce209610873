/*
 * Creates one shared TagsWindows. For each document window it puts a Tags tab first in the side
 * panel and binds the tag menu entries to those shared windows.
 */
#include "tags/tags_area.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "tags/tags_tab.h"
#include "tags/tags_windows.h"
#include "tags/xml_text_dialog.h"

#include <QTabWidget>

namespace vq {

void attachTags(ShellPort &shell)
{
    auto *windows = new TagsWindows(shell);
    shell.onEveryDocument([windows](DocumentPort &doc) {
        // The Tags tab leads the side panel, and is the one shown at first.
        QTabWidget *tabs = doc.sideTabs();
        // An index of -1 (no tabs) or 0 means the first tab was showing, so the new tab takes its
        // place; otherwise the user's tab stays shown.
        const bool showFirst = tabs->currentIndex() <= 0;
        tabs->insertTab(0, new TagsTab(doc), QStringLiteral("Tags"));
        if (showFirst)
            tabs->setCurrentIndex(0);

        // The chooser and HTML entries are bound in both menus; XML, ASP and XML Text only in the
        // main menu.
        for (MenuActions *menus : {&doc.menus(), &doc.popupMenus()}) {
            menus->on("TagChooser1", [windows] { windows->showChooser(); });
            menus->on("CustomTags1", [windows] { windows->showCustomTags(CustomFamily::Html); });
            menus->on("CustomTagsCreator1", [windows] { windows->runCreator(CustomFamily::Html); });
        }
        doc.menus().on("XMLCustomTags1", [windows] { windows->showCustomTags(CustomFamily::Xml); });
        doc.menus().on("ASPCustomTags1", [windows] { windows->showCustomTags(CustomFamily::Asp); });
        ShellPort *shell = &doc.shell();
        doc.menus().on("Text2", [shell] { showXmlText(*shell); });
    });
}

} // namespace vq
