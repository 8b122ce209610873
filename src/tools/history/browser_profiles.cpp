/*
 * Finds the browser profiles of the current user. It reads Firefox profiles.ini files from the
 * package, snap and flatpak locations, and the "Default" and "Profile *" folders of Chromium and
 * Google Chrome. Each hit is collected as a Found with its own profile name. Labels are then made
 * distinct by appending that name wherever a browser has more than one profile.
 */
#include "tools/history/browser_profiles.h"

#include "base/ini_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace vq {

namespace {

struct Found {
    BrowserProfile profile;
    QString name;
};

void addFirefoxProfiles(const QString &root, QList<Found> &out)
{
    IniFile ini;
    try {
        // A missing or unreadable profiles.ini, or one that makes the loader throw, adds nothing.
        if (!ini.load(root + QStringLiteral("/profiles.ini")))
            return;
    } catch (const std::exception &) {
        return;
    }
    for (const QString &section : ini.sections()) {
        // Skips sections such as "General" or install records, which name no profile.
        if (!section.startsWith(QLatin1String("Profile"), Qt::CaseInsensitive))
            continue;
        const QString path = ini.value(section, QStringLiteral("Path"));
        if (path.isEmpty())
            continue;
        // Any value other than "0", or no value at all, means the path is relative to `root`.
        const bool relative = ini.value(section, QStringLiteral("IsRelative"), "1") != "0";
        const QString folder = relative ? QDir(root).filePath(path) : path;
        // Only folders that exist are kept. The display name falls back to the Path entry.
        if (QFileInfo(folder).isDir())
            out.append({{BrowserProfile::Kind::Firefox, QStringLiteral("Firefox"),
                         QDir::cleanPath(QFileInfo(folder).absoluteFilePath())},
                        ini.value(section, QStringLiteral("Name"), path)});
    }
}

void addChromiumProfiles(const QString &root, const QString &browser, QList<Found> &out)
{
    // "Default", "Profile 1", ...; the guest and system profiles keep no user records.
    const QStringList names =
        QDir(root).entryList({QStringLiteral("Default"), QStringLiteral("Profile *")},
                             QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names)
        out.append({{BrowserProfile::Kind::Chromium, browser, root + '/' + name}, name});
}

} // namespace

QString BrowserProfile::historyDatabase() const
{
    // Firefox keeps both history and bookmarks in one "places.sqlite" file.
    return folder +
           (kind == Kind::Firefox ? QStringLiteral("/places.sqlite") : QStringLiteral("/History"));
}

QString BrowserProfile::bookmarksDatabase() const
{
    return folder + (kind == Kind::Firefox ? QStringLiteral("/places.sqlite")
                                           : QStringLiteral("/Bookmarks"));
}

QString profileProblem(const BrowserProfile &profile, const QString &path, const QString &why)
{
    // For example, label "Firefox", path "/p/places.sqlite" and why "locked" give: Firefox,
    // "/p/places.sqlite": locked.
    return QStringLiteral("%1, \"%2\": %3").arg(profile.label, path, why);
}

QList<BrowserProfile> installedBrowserProfiles()
{
    const QString home = QDir::homePath();
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = home + QStringLiteral("/.config");

    QList<Found> found;
    // The distribution's package, then the snap and flatpak ones.
    for (const char *root : {"/.mozilla/firefox", "/snap/firefox/common/.mozilla/firefox",
                             "/.var/app/org.mozilla.firefox/.mozilla/firefox"})
        addFirefoxProfiles(home + QLatin1String(root), found);
    addChromiumProfiles(config + QStringLiteral("/chromium"), QStringLiteral("Chromium"), found);
    addChromiumProfiles(config + QStringLiteral("/google-chrome"), QStringLiteral("Google Chrome"),
                        found);

    QList<BrowserProfile> profiles;
    for (const Found &f : found) {
        BrowserProfile p = f.profile;
        const auto sameBrowser = [&](const Found &o) { return o.profile.label == p.label; };
        // Counts by the unchanged label. For example, two Firefox profiles named "default" and
        // "work" become "Firefox (default)" and "Firefox (work)", while a single Chromium profile
        // stays "Chromium".
        if (std::count_if(found.begin(), found.end(), sameBrowser) > 1)
            p.label += QStringLiteral(" (") + f.name + QLatin1Char(')');
        profiles.append(p);
    }
    return profiles;
}

} // namespace vq
