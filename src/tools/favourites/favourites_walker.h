#pragma once
// The favourites folder as a page fragment: one bold heading per folder that holds shortcut
// files (".url"), one link per shortcut, sub-folders before their parent's own links.
#include <QString>

namespace vq {

// Each line followed by CR LF; empty for a folder that does not exist. Entries go in name
// order ignoring case; names starting with "." and symbolically linked folders are skipped.
QString favouritesFragment(const QString &folder);

// The shortcut's address ("URL" of section "InternetShortcut"), "N/A" when it has none or
// cannot be read.
QString shortcutAddress(const QString &path);

} // namespace vq
