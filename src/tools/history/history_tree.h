#pragma once
// Visited pages grouped as the history browser shows them: periods (the last seven days one by
// one, then whole weeks), in each the sites visited (host names), in each the pages.
#include "tools/history/history_reader.h"

#include <QList>
#include <QString>

namespace vq {

struct HistoryPage {
    QString title;
    QString address;
    QString infoText() const { return title + QStringLiteral("\r\n") + address; }
};

struct HistorySite {
    QString name;
    QList<HistoryPage> pages; // by title ignoring case; each address once
};

struct HistoryPeriod {
    QString name;             // "Today", "Yesterday", "Monday"..., "1 week ago", "2 weeks ago"...
    QList<HistorySite> sites; // by name ignoring case
};

// Newest period first. `now` decides the periods, in local time.
QList<HistoryPeriod> historyPeriods(const QList<VisitedPage> &visits, const QDateTime &now);

// The site a page belongs to: its host name, "This computer" for local files, else its scheme.
QString historySiteName(const QString &address);

} // namespace vq
