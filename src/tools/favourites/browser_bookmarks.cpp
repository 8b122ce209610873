/*
 * Turns browser bookmark stores into LinkFolder trees. Firefox rows are read from moz_bookmarks
 * joined with moz_places into an id-to-entry table, linked into child lists, and walked from the
 * root entry. Chromium's JSON file is parsed and its three known roots are walked.
 * installedBrowserBookmarks picks a reader per profile, turns any thrown error into a line in
 * `problems`, and keeps a browser only when some folder at any depth holds a link.
 */
#include "tools/favourites/browser_bookmarks.h"

#include "base/file_error.h"
#include "tools/history/browser_database.h"
#include "tools/history/browser_profiles.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace vq {

namespace {

// A damaged file may nest without end or loop back on itself.
constexpr int MaxDepth = 64;
// Upper bound passed to readWholeFile for the Chromium JSON file, 64 MiB.
constexpr qint64 MaxBookmarksFileSize = 64 * 1024 * 1024;

// Builds the exception both readers throw; the message is converted to UTF-8 by toStdString.
std::runtime_error failure(const QString &why) { return std::runtime_error(why.toStdString()); }

struct PlacesEntry {
    int type = 0; // 1 link, 2 folder, 3 separator
    QString title;
    QString url;
    QString guid;
    QList<int> children; // in position order
};

enum : int { PlacesLink = 1, PlacesFolder = 2 };

// Walks one Firefox folder's children. Folders recurse one level deeper, links whose address
// starts with "place:" are dropped, and every other type is ignored. `seen` is shared by the whole
// walk, so an id reached twice is kept only where it is met first. A folder past MaxDepth comes
// back named but empty.
LinkFolder placesFolder(const QHash<int, PlacesEntry> &entries, int id, const QString &name,
                        QSet<int> &seen, int depth)
{
    LinkFolder folder{name, {}, {}};
    if (depth > MaxDepth)
        return folder;
    // value() gives a default entry with no children for an id missing from the table.
    for (const int child : entries.value(id).children) {
        if (seen.contains(child))
            continue;
        seen.insert(child);
        const PlacesEntry e = entries.value(child);
        if (e.type == PlacesFolder)
            folder.folders.append(placesFolder(entries, child, e.title, seen, depth + 1));
        else if (e.type == PlacesLink && !e.url.startsWith(QLatin1String("place:")))
            folder.links.append({e.title.isEmpty() ? e.url : e.title, e.url});
    }
    return folder;
}

// Same walk for Chromium JSON: a node without "children" yields an empty folder, and types other
// than "folder" and "url" are skipped. A parsed JSON tree cannot loop back, so only the depth cap
// is needed.
LinkFolder jsonFolder(const QJsonObject &node, const QString &name, int depth)
{
    LinkFolder folder{name, {}, {}};
    if (depth > MaxDepth)
        return folder;
    for (const QJsonValue &v : node.value(QLatin1String("children")).toArray()) {
        const QJsonObject child = v.toObject();
        const QString type = child.value(QLatin1String("type")).toString();
        const QString childName = child.value(QLatin1String("name")).toString();
        if (type == QLatin1String("folder")) {
            folder.folders.append(jsonFolder(child, childName, depth + 1));
        } else if (type == QLatin1String("url")) {
            const QString url = child.value(QLatin1String("url")).toString();
            folder.links.append({childName.isEmpty() ? url : childName, url});
        }
    }
    return folder;
}

// True when this folder or any folder below it has a link.
bool holdsLinks(const LinkFolder &folder)
{
    if (!folder.links.isEmpty())
        return true;
    for (const LinkFolder &f : folder.folders)
        if (holdsLinks(f))
            return true;
    return false;
}

} // namespace

// Opens the database, loads every bookmark row, links children to parents, then builds one folder
// per folder child of the root except the tags folder.
QList<LinkFolder> firefoxBookmarks(const QString &placesPath)
{
    BrowserDatabase db(placesPath);
    if (!db.error().isEmpty())
        throw failure(db.error());
    // A missing table may leave its own error in db; otherwise a general message is thrown.
    if (!db.hasTables({QStringLiteral("moz_bookmarks"), QStringLiteral("moz_places")}))
        throw failure(db.error().isEmpty() ? QStringLiteral("The file holds no bookmarks we know.")
                                           : db.error());
    QHash<int, PlacesEntry> entries;
    QList<QPair<int, int>> order; // (parent, id) in position order
    {
        // The braces end the query's life once all rows are copied out.
        QSqlQuery query(db.database());
        query.setForwardOnly(true);
        // The LEFT JOIN keeps folders and separators, whose url comes back empty. The ordering
        // makes each parent's children arrive by position, with id breaking ties.
        if (!query.exec(QStringLiteral(
                "SELECT b.id, b.type, b.parent, b.title, p.url, b.guid FROM moz_bookmarks b "
                "LEFT JOIN moz_places p ON p.id = b.fk ORDER BY b.parent, b.position, b.id")))
            throw failure(query.lastError().text());
        while (query.next()) {
            const int id = query.value(0).toInt();
            entries[id] = {query.value(1).toInt(),
                           query.value(3).toString(),
                           query.value(4).toString(),
                           query.value(5).toString(),
                           {}};
            // Kept apart from the QHash, whose iteration order is arbitrary, so that child lists
            // keep the query's order.
            order.append({query.value(2).toInt(), id});
        }
    }
    int root = -1;
    // The root is found by its guid and never added as a child. A row naming itself as parent is
    // skipped, and operator[] creates an empty entry for a parent id that has no row.
    for (const auto &[parent, id] : order) {
        if (entries[id].guid == QLatin1String("root________"))
            root = id;
        else if (parent != id)
            entries[parent].children.append(id);
    }
    if (root < 0)
        throw failure(QStringLiteral("The file holds no bookmarks we know."));
    // The browser shows its roots under names of its own; the tags are no folder of links.
    static const QHash<QString, QString> rootNames{
        {QStringLiteral("menu________"), QStringLiteral("Bookmarks Menu")},
        {QStringLiteral("toolbar_____"), QStringLiteral("Bookmarks Toolbar")},
        {QStringLiteral("unfiled_____"), QStringLiteral("Other Bookmarks")},
        {QStringLiteral("mobile______"), QStringLiteral("Mobile Bookmarks")}};
    QList<LinkFolder> roots;
    // The root and each top folder are marked before walking, so a child pointing back at them is
    // not walked again.
    QSet<int> seen{root};
    for (const int id : entries[root].children) {
        const PlacesEntry &e = entries[id];
        if (e.type != PlacesFolder || e.guid == QLatin1String("tags________"))
            continue;
        seen.insert(id);
        // Known root guids get the display names from the table; any other top folder keeps its
        // stored title.
        roots.append(placesFolder(entries, id, rootNames.value(e.guid, e.title), seen, 1));
    }
    return roots;
}

// Reads the file under the size cap and rewraps a FileError as std::runtime_error, like the
// Firefox reader.
QList<LinkFolder> chromiumBookmarks(const QString &bookmarksPath)
{
    std::string bytes;
    try {
        bytes = readWholeFile(bookmarksPath.toStdString(), {0, MaxBookmarksFileSize});
    } catch (const FileError &e) {
        throw failure(QString::fromStdString(e.what()));
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &error);
    // A failed parse gives an empty object here, so the parse error is tested first and named in
    // preference.
    const QJsonObject roots = doc.object().value(QLatin1String("roots")).toObject();
    if (error.error != QJsonParseError::NoError || roots.isEmpty())
        throw failure(error.error != QJsonParseError::NoError
                          ? error.errorString()
                          : QStringLiteral("The file holds no bookmarks we know."));
    QList<LinkFolder> out;
    // All three roots are always appended in this order. A missing key gives an empty folder under
    // its fallback name.
    const std::pair<const char *, const char *> known[] = {{"bookmark_bar", "Bookmarks bar"},
                                                           {"other", "Other bookmarks"},
                                                           {"synced", "Mobile bookmarks"}};
    for (const auto &[key, fallback] : known) {
        const QJsonObject node = roots.value(QLatin1String(key)).toObject();
        const QString name = node.value(QLatin1String("name")).toString();
        out.append(jsonFolder(node, name.isEmpty() ? QString::fromLatin1(fallback) : name, 1));
    }
    return out;
}

// Profiles with no bookmarks file are passed over without a problem line.
QList<LinkFolder> installedBrowserBookmarks(const QList<BrowserProfile> &profiles,
                                            QStringList &problems)
{
    QList<LinkFolder> out;
    for (const BrowserProfile &profile : profiles) {
        const QString path = profile.bookmarksDatabase();
        if (!QFileInfo::exists(path))
            continue;
        LinkFolder browser{profile.label, {}, {}};
        try {
            // Firefox profiles use the places reader; every other kind uses the Chromium reader.
            browser.folders = profile.kind == BrowserProfile::Kind::Firefox
                                  ? firefoxBookmarks(path)
                                  : chromiumBookmarks(path);
        } catch (const std::exception &e) {
            // The failing profile is reported and left out, and the loop goes on to the next.
            problems << profileProblem(profile, path, QString::fromStdString(e.what()));
            continue;
        }
        if (holdsLinks(browser))
            out.append(browser);
    }
    return out;
}

} // namespace vq
