/*
 * Turns FTP folder listings into RemoteEntry values. forEachLine cuts the text into lines.
 * parseMlsd reads each line's "fact=value;" list. parseList tries the Unix LIST pattern on a line
 * and then the DOS one. Both pass each result through keep(), which drops names
 * acceptableRemoteName refuses. Lines that fit no format are skipped.
 */
#include "site/ftp_listing.h"

#include "editor/keyword_lists.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>

namespace vq {

namespace {

// Splits on LF and drops one trailing CR. Empty lines never reach `f`. A last line without LF is
// still delivered.
template <class F>
void forEachLine(std::string_view text, F &&f)
{
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // One CR belongs to the line break; another one stays in the name and refuses it.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            f(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// The whole text must be digits. from_chars accepts a leading '-', which `out >= 0` rejects, and
// it reports an out-of-range value as an error, so "99999999999999999999" fails. Empty text is
// false.
bool toInt64(std::string_view digits, std::int64_t &out)
{
    if (digits.empty())
        return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return ec == std::errc() && end == digits.data() + digits.size() && out >= 0;
}

// "YYYYMMDDHHMMSS[.sss]", always UTC.
QDateTime mlsdTime(std::string_view value)
{
    // Only the first 14 characters count, so ".sss" is ignored. Text that does not parse gives an
    // invalid QDateTime.
    const QString text = QString::fromLatin1(value.substr(0, 14));
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyyMMddHHmmss"));
    if (t.isValid())
        t.setTimeSpec(Qt::UTC);
    return t;
}

void keep(std::vector<RemoteEntry> &out, RemoteEntry e)
{
    if (acceptableRemoteName(e.name))
        out.push_back(std::move(e));
}

QRegularExpressionMatch matchLine(const QRegularExpression &pattern, std::string_view line)
{
    // The regular expressions work on UTF-8 text. Captured names are turned back into UTF-8 bytes
    // with toStdString.
    return pattern.match(QString::fromUtf8(line.data(), qsizetype(line.size())));
}

int monthOf(const QString &token)
{
    static const QStringList months = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    // indexOf gives -1 for an unknown token, so this returns 1 to 12, or 0 for no month.
    return int(months.indexOf(token.toLower())) + 1;
}

// "drwxr-xr-x 2 user group 4096 Dec 13 04:04 name" or "... Jan  1  2020 name"
bool parseUnixLine(std::string_view line, QDate today, RemoteEntry &e)
{
    // Captures: 1 entry kind, 2 size, 3 month, 4 day, 5 time or year, 6 name after one space. The
    // lazy skip passes link count, owner and group up to the number that comes just before a month
    // name.
    static const QRegularExpression entry(
        QStringLiteral(R"(^([-dlcbps])\S{9}\S*\s+(?:\S+\s+)*?(\d+)\s+([A-Za-z]{3})\s+(\d{1,2})\s+)"
                       R"((\d{1,2}:\d{2}|\d{4}) (.*)$)"));
    const auto m = matchLine(entry, line);
    if (!m.hasMatch())
        return false;
    const int month = monthOf(m.captured(3));
    if (month == 0)
        return false;
    const QChar kind = m.captured(1).at(0);
    e.folder = kind == 'd';
    QString name = m.captured(6);
    // For "link -> target" only the part before the first " -> " stays as the name.
    if (kind == 'l') {
        const auto arrow = name.indexOf(QStringLiteral(" -> "));
        if (arrow >= 0)
            name.truncate(arrow);
    }
    e.name = name.toStdString();
    if (!toInt64(m.captured(2).toStdString(), e.size))
        return false;
    const int day = m.captured(4).toInt();
    const QString yearOrTime = m.captured(5);
    QTime time(0, 0);
    int year = 0;
    // Example: today is 2026-01-05 and the line says "Dec 13 04:04". December 13 2026 is later
    // than January 6 2026, so the year becomes 2025. A date up to one day ahead stays in this
    // year.
    if (yearOrTime.contains(':')) {
        time = QTime::fromString(yearOrTime, QStringLiteral("H:mm"));
        // Without a year the server means the last such date that is not in the future.
        year = today.year();
        if (QDate(year, month, day) > today.addDays(1))
            --year;
    } else {
        year = yearOrTime.toInt();
    }
    e.modified = QDateTime(QDate(year, month, day), time, Qt::UTC);
    return true;
}

// "12-13-26  04:04PM       <DIR>          name" or "12-13-2026  04:04PM  1234 name"
bool parseDosLine(std::string_view line, RemoteEntry &e)
{
    // Captures: 1 month, 2 day, 3 year, 4 hour, 5 minute, 6 optional AM/PM, 7 "<DIR>" or size, 8
    // name.
    static const QRegularExpression entry(
        QStringLiteral(R"(^(\d{2})-(\d{2})-(\d{2}|\d{4})\s+(\d{1,2}):(\d{2})\s*([AaPp][Mm])?\s+)"
                       R"((<DIR>|\d+)\s+(.+)$)"));
    const auto m = matchLine(entry, line);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    // Two-digit years pivot at 70: "26" becomes 2026, "85" becomes 1985.
    if (m.captured(3).size() == 2)
        year += year < 70 ? 2000 : 1900;
    int hour = m.captured(4).toInt();
    const QString half = m.captured(6).toUpper();
    // 04:04PM becomes 16:04 and 12:30AM becomes 00:30. 12 PM stays 12.
    if (half == QLatin1String("PM") && hour < 12)
        hour += 12;
    if (half == QLatin1String("AM") && hour == 12)
        hour = 0;
    e.modified = QDateTime(QDate(year, m.captured(1).toInt(), m.captured(2).toInt()),
                           QTime(hour, m.captured(5).toInt()), Qt::UTC);
    e.folder = m.captured(7) == QLatin1String("<DIR>");
    // A folder's size is not read here. parseList sets it to 0.
    if (!e.folder && !toInt64(m.captured(7).toStdString(), e.size))
        return false;
    e.name = m.captured(8).toStdString();
    return true;
}

} // namespace

// Keys and TYPE values are compared in upper case. Facts without '=' are ignored. A line with no
// space, or one with no TYPE fact, gives no entry. A SIZE that is not a number counts as 0.
std::vector<RemoteEntry> parseMlsd(std::string_view listing)
{
    std::vector<RemoteEntry> out;
    forEachLine(listing, [&](std::string_view line) {
        // "fact=value;fact=value; name": the name follows the first space.
        const auto space = line.find(' ');
        if (space == std::string_view::npos)
            return;
        std::string_view facts = line.substr(0, space);
        RemoteEntry e;
        e.name = std::string(line.substr(space + 1));
        bool typed = false;
        while (!facts.empty()) {
            const auto semi = facts.find(';');
            const std::string_view fact = facts.substr(0, semi);
            // The last fact may lack ';'. It then takes the rest of the text, which ends the loop.
            facts.remove_prefix(semi == std::string_view::npos ? facts.size() : semi + 1);
            const auto eq = fact.find('=');
            if (eq == std::string_view::npos)
                continue;
            const std::string key = upperAscii(fact.substr(0, eq));
            const std::string_view value = fact.substr(eq + 1);
            if (key == "TYPE") {
                const std::string type = upperAscii(value);
                // "cdir" and "pdir" are the listed folder and its parent. Returning here drops
                // this line only, not the listing.
                if (type == "CDIR" || type == "PDIR")
                    return;
                e.folder = type == "DIR";
                typed = true;
            } else if (key == "SIZE" || key == "SIZD") {
                if (!toInt64(value, e.size))
                    e.size = 0;
            } else if (key == "MODIFY") {
                e.modified = mlsdTime(value);
            }
        }
        if (typed)
            keep(out, std::move(e));
    });
    return out;
}

std::vector<RemoteEntry> parseList(std::string_view listing, QDate today)
{
    std::vector<RemoteEntry> out;
    forEachLine(listing, [&](std::string_view line) {
        RemoteEntry e;
        // A failed Unix attempt may leave fields set in `e`. A DOS match then sets the name, the
        // folder flag and the time again, and the size is cleared below for folders.
        if (parseUnixLine(line, today, e) || parseDosLine(line, e)) {
            if (e.folder)
                e.size = 0;
            keep(out, std::move(e));
        }
    });
    return out;
}

} // namespace vq
