#pragma once
// The browsers' profile folders in the user's home: Firefox's (listed in its profiles.ini) and
// those of the Chromium family (one folder each under the browser's configuration folder).
#include <QList>
#include <QString>

namespace vq {

struct BrowserProfile {
    enum class Kind { Firefox, Chromium };
    Kind kind = Kind::Firefox;
    QString label;  // "Firefox", "Chromium (Profile 1)": the profile's name only where needed
    QString folder; // absolute path

    QString historyDatabase() const;   // "places.sqlite" or "History"
    QString bookmarksDatabase() const; // "places.sqlite" or "Bookmarks"
};

// One line of a message naming a browser file that could not be read and why.
QString profileProblem(const BrowserProfile &profile, const QString &path, const QString &why);

// Profiles whose folder exists, Firefox first, each browser's in its own listing order.
QList<BrowserProfile> installedBrowserProfiles();

} // namespace vq
