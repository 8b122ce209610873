#include "tools/favourites/favourites_walker.h"

#include "base/ini_file.h"
#include "tools/favourites/record_escaping.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace vq {

namespace {

bool isShortcut(const QFileInfo &entry)
{
    return entry.isFile() && entry.fileName().endsWith(QLatin1String(".url"), Qt::CaseInsensitive);
}

void walk(const QString &folder, const QString &heading, QString &out)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &e : entries)
        if (e.isDir() && !e.isSymLink() && !e.fileName().startsWith(QLatin1Char('.')))
            walk(e.filePath(), e.fileName(), out);
    bool headed = false;
    for (const QFileInfo &e : entries) {
        if (!isShortcut(e))
            continue;
        if (!headed) {
            out += QStringLiteral("<P><B>") +
                   (heading.isEmpty() ? QStringLiteral("Miscellaneous") : safeLinkText(heading)) +
                   QStringLiteral("</B><P>\r\n");
            headed = true;
        }
        const QString title = e.fileName().chopped(4);
        out += QStringLiteral("<a href=\"%1\"><B>%2</B></a><BR>\r\n")
                   .arg(safeLinkAddress(shortcutAddress(e.filePath())), safeLinkText(title));
    }
}

} // namespace

QString shortcutAddress(const QString &path)
{
    IniFile ini;
    try {
        ini.load(path);
    } catch (const std::exception &) {
        return QStringLiteral("N/A");
    }
    const QString url = ini.value(QStringLiteral("InternetShortcut"), QStringLiteral("URL"));
    return url.isEmpty() ? QStringLiteral("N/A") : url;
}

QString favouritesFragment(const QString &folder)
{
    QString out;
    if (QFileInfo(folder).isDir())
        walk(folder, QString(), out);
    return out;
}

} // namespace vq
