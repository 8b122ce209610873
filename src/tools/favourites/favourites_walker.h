#pragma once
// The favourites folder as a page fragment: one bold heading per folder that holds links, one
// link per shortcut file (".url") or bookmark, sub-folders before their parent's own links.
#include "tools/favourites/link_folder.h"

#include <QString>

namespace vq {

// The folder's shortcut files and sub-folders, in name order ignoring case; names starting
// with "." and symbolically linked folders are skipped.
LinkFolder shortcutFolder(const QString &folder);

// Each line followed by CR LF; empty for a folder that does not exist. `browsers` join the
// walk as sub-folders of `folder`, after its own.
QString favouritesFragment(const QString &folder, const QList<LinkFolder> &browsers = {});

// The shortcut's address ("URL" of section "InternetShortcut"), "N/A" when it has none or
// cannot be read.
QString shortcutAddress(const QString &path);

} // namespace vq
