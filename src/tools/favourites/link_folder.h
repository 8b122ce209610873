#pragma once
// A folder of links as the favourites page shows it: a name, its sub-folders and its own links.
// Made from a folder of shortcut files or from a browser's bookmarks.
#include <QList>
#include <QString>

namespace vq {

struct FavouriteLink {
    QString title;
    QString address;
};

struct LinkFolder {
    QString name;
    QList<LinkFolder> folders;
    QList<FavouriteLink> links;
};

} // namespace vq
