/*
 * Groups visits into the history tree. historyPeriods places each visit in a period by its age in
 * local days, then under its site name, then under its address. For each address it keeps the
 * title of the latest visit. It returns the periods newest first, with sites and pages sorted
 * ignoring case.
 */
#include "tools/history/history_tree.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QUrl>

#include <algorithm>

namespace vq {

namespace {

constexpr int DaysShownOneByOne = 7;

// Periods are numbered from now backwards: 0..6 the days, 7 on the weeks.
int periodIndex(const QDate &day, const QDate &today)
{
    const qint64 age = std::max<qint64>(0, day.daysTo(today)); // a visit "tomorrow": clock skew
    // E.g. a visit 2 days old is period 2, while ages 7 to 13 give 7 ("1 week ago") and 14 to 20
    // give 8.
    if (age < DaysShownOneByOne)
        return int(age);
    return DaysShownOneByOne - 1 + int(age / 7);
}

QString periodName(int index, const QDate &today)
{
    if (index == 0)
        return QStringLiteral("Today");
    if (index == 1)
        return QStringLiteral("Yesterday");
    // Indices 2 to 6 are named by the weekday in the C locale, so the names are English whatever
    // the user's locale.
    if (index < DaysShownOneByOne)
        return QLocale::c().dayName(today.addDays(-index).dayOfWeek());
    // Turns the index back into a count of weeks: 7 gives 1 and 8 gives 2.
    const int weeks = index - DaysShownOneByOne + 1;
    return weeks == 1 ? QStringLiteral("1 week ago") : QStringLiteral("%1 weeks ago").arg(weeks);
}

bool lessIgnoringCase(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Names that differ only in case fall back to a case-sensitive compare, so their order does
    // not depend on input order.
    return c != 0 ? c < 0 : a < b;
}

struct PageVisit {
    HistoryPage page;
    QDateTime latest;
};

} // namespace

QString historySiteName(const QString &address)
{
    const QUrl url(address);
    if (!url.host().isEmpty())
        return url.host();
    if (url.isLocalFile())
        return QStringLiteral("This computer");
    return url.scheme().isEmpty() ? QStringLiteral("Other") : url.scheme();
}

QList<HistoryPeriod> historyPeriods(const QList<VisitedPage> &visits, const QDateTime &now)
{
    // Both today and each visit's day are taken in local time, so periods change at local
    // midnight.
    const QDate today = now.toLocalTime().date();
    // period -> site -> address -> the page as last visited
    QMap<int, QHash<QString, QHash<QString, PageVisit>>> grouped;
    for (const VisitedPage &v : visits) {
        const int period = periodIndex(v.visited.toLocalTime().date(), today);
        PageVisit &p = grouped[period][historySiteName(v.address)][v.address];
        // Within a period, an address keeps the title of its latest visit; the same address
        // visited in two periods appears in both.
        if (p.latest.isNull() || v.visited > p.latest)
            p = {{v.title, v.address}, v.visited};
    }
    QList<HistoryPeriod> periods;
    // QMap iterates its keys in ascending order and index 0 is today, so periods come out newest
    // first; periods without visits are absent.
    for (auto period = grouped.cbegin(); period != grouped.cend(); ++period) {
        HistoryPeriod out{periodName(period.key(), today), {}};
        for (auto site = period->cbegin(); site != period->cend(); ++site) {
            HistorySite s{site.key(), {}};
            for (const PageVisit &p : *site)
                s.pages.append(p.page);
            // Titles that are exactly equal are ordered by address.
            std::sort(s.pages.begin(), s.pages.end(), [](const auto &a, const auto &b) {
                return a.title == b.title ? a.address < b.address
                                          : lessIgnoringCase(a.title, b.title);
            });
            out.sites.append(s);
        }
        std::sort(out.sites.begin(), out.sites.end(),
                  [](const auto &a, const auto &b) { return lessIgnoringCase(a.name, b.name); });
        periods.append(out);
    }
    return periods;
}

} // namespace vq
