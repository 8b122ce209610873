/*
 * Rebuilds the Reopen menu from the current recent-file list each time it is about to show,
 * deleting every action except the placeholder before adding one action per path.
 */
#include "app/recent_files_menu.h"

#include <QFileInfo>
#include <QMenu>

namespace vq {

void keepRecentFilesMenu(QMenu *menu, QAction *placeholder, std::function<QStringList()> paths,
                         std::function<void(const QString &path)> open)
{
    placeholder->setEnabled(false);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, placeholder, paths, open] {
        for (QAction *a : menu->actions())
            if (a != placeholder)
                delete a;
        const QStringList list = paths();
        placeholder->setVisible(list.isEmpty());
        int n = 0;
        for (const QString &path : list) {
            QString caption = path;
            // Doubling "&" keeps a path's ampersands literal instead of turning one into a
            // mnemonic.
            caption.replace(QLatin1Char('&'), QLatin1String("&&"));
            ++n;
            // The first nine entries get mnemonics 1 to 9; every entry from the tenth on is
            // labelled "1&0", with 0 as its key.
            QAction *a = menu->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(caption)
                                                : QStringLiteral("1&0 %1").arg(caption));
            // Enabled only while the path names an existing regular file.
            a->setEnabled(QFileInfo(path).isFile());
            a->setToolTip(path);
            QObject::connect(a, &QAction::triggered, menu, [open, path] { open(path); });
        }
    });
}

} // namespace vq
