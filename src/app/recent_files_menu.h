#pragma once
// File › Reopen: the recent files, filled each time the menu opens.
#include <QStringList>

#include <functional>

class QAction;
class QMenu;

namespace vq {

// `menu` lists `paths()` as "&1 /full/path"...; a file that no longer exists shows greyed.
// `placeholder` (the table's entry for an empty list) shows only while the list is empty.
void keepRecentFilesMenu(QMenu *menu, QAction *placeholder, std::function<QStringList()> paths,
                         std::function<void(const QString &path)> open);

} // namespace vq
