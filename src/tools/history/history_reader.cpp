/*
 * Reads visited pages from browser history databases. readBrowserHistory recognises a file by its
 * tables, runs the matching visits query and turns each row into a VisitedPage with a UTC time.
 * readInstalledHistory does this for each profile's history file, pools the visits and collects
 * one problem line per failed file. Errors come back as text in the result, so one bad file leaves
 * the other profiles' visits intact.
 */
#include "tools/history/history_reader.h"

#include "tools/history/browser_database.h"
#include "tools/history/browser_profiles.h"

#include <QFileInfo>

#include <QSqlError>
#include <QSqlQuery>

namespace vq {

namespace {

// Firefox counts microseconds from 1970, Chromium from 1601.
constexpr qint64 ChromiumEpochOffsetUs = 11644473600LL * 1000000LL;

// Hidden places are frames and redirects the browsers do not list either.
const char *const FirefoxVisits = "SELECT p.url, p.title, v.visit_date FROM moz_historyvisits v "
                                  "JOIN moz_places p ON p.id = v.place_id WHERE p.hidden = 0";
const char *const ChromiumVisits = "SELECT u.url, u.title, v.visit_time FROM visits v "
                                   "JOIN urls u ON u.id = v.url WHERE u.hidden = 0";

// The tree shows a title's first line and finds the address on the second: a line break
// inside either would move it.
QString oneLine(QString text)
{
    // Codes 0x00 to 0x1F and DEL become spaces one for one, so the length of the title does not
    // change.
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return text;
}

QString withoutBreaks(QString address)
{
    // Only CR and LF are encoded here; quotes, angle brackets and blanks are left for
    // safeLinkAddress.
    return address.replace(QLatin1Char('\r'), QLatin1String("%0D"))
        .replace(QLatin1Char('\n'), QLatin1String("%0A"));
}

} // namespace

HistoryRecords readBrowserHistory(const QString &databasePath)
{
    HistoryRecords records;
    BrowserDatabase db(databasePath);
    // A file that cannot be opened returns at once with its error and no visits.
    if (!db.error().isEmpty()) {
        records.error = db.error();
        return records;
    }
    qint64 epochOffset = 0;
    const char *sql = nullptr;
    // The Firefox tables are tried first, so a file holding both sets of tables is read as
    // Firefox.
    if (db.hasTables({QStringLiteral("moz_places"), QStringLiteral("moz_historyvisits")})) {
        sql = FirefoxVisits;
    } else if (db.hasTables({QStringLiteral("urls"), QStringLiteral("visits")})) {
        sql = ChromiumVisits;
        epochOffset = ChromiumEpochOffsetUs;
    } else {
        // If the table checks left an error on db, that error is reported instead of the generic
        // message.
        records.error = db.error().isEmpty()
                            ? QStringLiteral("The file is not a browser history we know.")
                            : db.error();
        return records;
    }
    QSqlQuery query(db.database());
    // Forward-only lets the driver hand over rows without caching them, which suits the single
    // pass below.
    query.setForwardOnly(true);
    if (!query.exec(QString::fromLatin1(sql))) {
        records.error = query.lastError().text();
        return records;
    }
    while (query.next()) {
        VisitedPage page;
        page.address = withoutBreaks(query.value(0).toString());
        page.title = oneLine(query.value(1).toString()).trimmed();
        if (page.title.isEmpty())
            page.title = page.address;
        // E.g. a Chromium time of 13300000000000000 µs minus the offset 11644473600000000 gives
        // 1655526400000000 µs since 1970, which is 1655526400000 ms.
        const qint64 us = query.value(2).toLongLong() - epochOffset;
        page.visited = QDateTime::fromMSecsSinceEpoch(us / 1000, Qt::UTC);
        records.visits.append(page);
    }
    // An error partway through keeps the visits read so far next to the message.
    if (query.lastError().isValid())
        records.error = query.lastError().text();
    return records;
}

InstalledHistory readInstalledHistory(const QList<BrowserProfile> &profiles)
{
    InstalledHistory out;
    for (const BrowserProfile &profile : profiles) {
        const QString path = profile.historyDatabase();
        // Only existing files count in databases; a file that exists but fails to read still
        // counts.
        if (!QFileInfo::exists(path))
            continue;
        ++out.databases;
        const HistoryRecords records = readBrowserHistory(path);
        out.visits += records.visits;
        if (!records.error.isEmpty())
            out.problems << profileProblem(profile, path, records.error);
    }
    return out;
}

} // namespace vq
