#pragma once
// The browsers' bookmarks as link folders: Firefox's from "places.sqlite" (read from a private
// copy, as the browser keeps it locked), the Chromium family's from the "Bookmarks" file.
#include "tools/favourites/link_folder.h"

#include <QStringList>

namespace vq {

struct BrowserProfile;

// The root folders (menu, toolbar, other, mobile) in the browser's order, each with its
// entries in the user's order. Throws std::runtime_error naming what is wrong with the file.
QList<LinkFolder> firefoxBookmarks(const QString &placesPath);
QList<LinkFolder> chromiumBookmarks(const QString &bookmarksPath);

// One folder per profile that has bookmarks, named after the browser (and the profile where
// one browser has several). A file that cannot be read adds a line to `problems`.
QList<LinkFolder> installedBrowserBookmarks(const QList<BrowserProfile> &profiles,
                                            QStringList &problems);

} // namespace vq
