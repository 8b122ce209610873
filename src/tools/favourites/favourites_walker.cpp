/*
 * Builds a LinkFolder tree from a folder of ".url" shortcut files, reading each address from the
 * file's ini section. favouritesFragment attaches browser folders to that tree and writes it as
 * HTML, depth first.
 */
#include "tools/favourites/favourites_walker.h"

#include "base/ini_file.h"
#include "tools/history/record_escaping.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace vq {

namespace {

// Matches regular files only, with the extension compared ignoring case, so "News.URL" counts.
bool isShortcut(const QFileInfo &entry)
{
    return entry.isFile() && entry.fileName().endsWith(QLatin1String(".url"), Qt::CaseInsensitive);
}

// Depth first: a folder's block comes after all its sub-folders' blocks.
void write(const LinkFolder &folder, QString &out)
{
    // Sub-folders are written first, so a folder without links of its own still yields its
    // sub-folders' headings.
    for (const LinkFolder &sub : folder.folders)
        write(sub, out);
    if (folder.links.isEmpty())
        return;
    out += QStringLiteral("<P><B>") +
           (folder.name.isEmpty() ? QStringLiteral("Miscellaneous") : safeLinkText(folder.name)) +
           QStringLiteral("</B><P>\r\n");
    for (const FavouriteLink &link : folder.links)
        out += QStringLiteral("<a href=\"%1\"><B>%2</B></a><BR>\r\n")
                   .arg(safeLinkAddress(link.address), safeLinkText(link.title));
}

} // namespace

LinkFolder shortcutFolder(const QString &folder)
{
    LinkFolder out{QFileInfo(folder).fileName(), {}, {}};
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &e : entries) {
        // Dot-named and symbolically linked folders are not entered.
        if (e.isDir() && !e.isSymLink() && !e.fileName().startsWith(QLatin1Char('.')))
            out.folders.append(shortcutFolder(e.filePath()));
        else if (isShortcut(e))
            out.links.append({e.fileName().chopped(4), shortcutAddress(e.filePath())});
    }
    return out;
}

QString shortcutAddress(const QString &path)
{
    IniFile ini;
    try {
        ini.load(path);
    } catch (const std::exception &) {
        // A file that fails to load gives the same "N/A" as one without a URL key.
        return QStringLiteral("N/A");
    }
    const QString url = ini.value(QStringLiteral("InternetShortcut"), QStringLiteral("URL"));
    return url.isEmpty() ? QStringLiteral("N/A") : url;
}

QString favouritesFragment(const QString &folder, const QList<LinkFolder> &browsers)
{
    QString out;
    if (!QFileInfo(folder).isDir())
        return out;
    LinkFolder top = shortcutFolder(folder);
    top.name.clear(); // its links go under "Miscellaneous"
    // Browsers come after the folder's own sub-folders, so their blocks are written after those
    // but before the top's own links.
    top.folders += browsers;
    write(top, out);
    return out;
}

} // namespace vq
