#pragma once
// The pages a browser's history database records as visited: Firefox's "places.sqlite" and the
// Chromium family's "History".
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

struct VisitedPage {
    QString title; // one line; the address when the page had no title
    QString address;
    QDateTime visited; // UTC
};

struct HistoryRecords {
    QList<VisitedPage> visits; // one per visit, in no particular order
    QString error;             // why the file could not be read; empty when it was
};

HistoryRecords readBrowserHistory(const QString &databasePath);

struct BrowserProfile;

struct InstalledHistory {
    QList<VisitedPage> visits; // of every profile that has a history
    QStringList problems;      // one line for each history that could not be read
    int databases = 0;         // histories found, read or not
};

// Profiles without a history file (a browser never started) are no problem.
InstalledHistory readInstalledHistory(const QList<BrowserProfile> &profiles);

} // namespace vq
