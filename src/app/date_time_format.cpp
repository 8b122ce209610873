/*
 * Turns a format string into text by scanning it left to right. Each run of one letter, matched
 * without regard to case, is measured by runLength and replaced by a date or time part; any other
 * character is copied. Most letters have a widest form, and a longer run leaves its tail to start
 * a new field. An "m" run after an hour means minutes, tracked by one flag that only day and month
 * fields reset. The fixed entry list supplies the Insert Date/Time popup captions.
 */
#include "app/date_time_format.h"

namespace vq {

namespace {
// Counts the characters from i whose lower case equals c, stopping at the end of the string; c
// must be lower case, since only the format side is lowered.
int runLength(const QString &f, int i, QChar c)
{
    int n = 0;
    while (i + n < f.size() && f[i + n].toLower() == c)
        ++n;
    return n;
}

// Zero-pads to two digits, so 7 gives "07"; a value of three or more digits is left whole.
QString two(int v) { return QString::number(v).rightJustified(2, '0'); }
} // namespace

QString formatDateTime(const QString &format, const QDateTime &when, const QLocale &locale)
{
    const QDate date = when.date();
    const QTime time = when.time();
    QString out;
    bool afterHour = false; // "m" right after an hour means minutes
    for (int i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        // One "c" is one field: the locale's short date, a space, then its long time.
        if (c == 'c') {
            out += locale.toString(date, QLocale::ShortFormat) + ' ' +
                   locale.toString(time, QLocale::LongFormat);
            ++i;
        } else if (c == 't') {
            const int n = runLength(format, i, 't');
            out += locale.toString(time, n >= 2 ? QLocale::LongFormat : QLocale::ShortFormat);
            // A run of three or more t's leaves its tail for the next round, so "ttt" gives the
            // long time followed by the short time.
            i += std::min(n, 2);
        } else if (c == 'd') {
            const int n = runLength(format, i, 'd');
            // One or two d's give the day number, three or four the weekday name, and five or six
            // the locale's short or long date; a run of 8 uses 6 and then starts again with "dd".
            const int used = std::min(n, 6);
            switch (used) {
            case 1: out += QString::number(date.day()); break;
            case 2: out += two(date.day()); break;
            case 3: out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat); break;
            case 4: out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat); break;
            case 5: out += locale.toString(date, QLocale::ShortFormat); break;
            default: out += locale.toString(date, QLocale::LongFormat); break;
            }
            i += used;
            afterHour = false;
        } else if (c == 'm') {
            const int n = std::min(runLength(format, i, 'm'), 4);
            // Only one or two m's can be minutes, so "mmm" after an hour still gives a month name;
            // a separator such as ':' leaves the flag set, so "hh:mm" gives minutes.
            if (afterHour && n <= 2) {
                out += n == 2 ? two(time.minute()) : QString::number(time.minute());
            } else {
                switch (n) {
                case 1: out += QString::number(date.month()); break;
                case 2: out += two(date.month()); break;
                case 3: out += locale.monthName(date.month(), QLocale::ShortFormat); break;
                default: out += locale.monthName(date.month(), QLocale::LongFormat); break;
                }
            }
            i += n;
            afterHour = false;
        } else if (c == 'y') {
            const int n = runLength(format, i, 'y');
            // One or two y's give the year modulo 100 padded to two digits, and three or more the
            // full number; the whole run is consumed, so "yyyyy" is a single field.
            out += n <= 2 ? two(date.year() % 100) : QString::number(date.year());
            i += n;
        } else if (c == 'h') {
            const int n = std::min(runLength(format, i, 'h'), 2);
            out += n == 2 ? two(time.hour()) : QString::number(time.hour());
            i += n;
            afterHour = true;
        } else if (c == 'n') {
            const int n = std::min(runLength(format, i, 'n'), 2);
            out += n == 2 ? two(time.minute()) : QString::number(time.minute());
            i += n;
        } else if (c == 's') {
            const int n = std::min(runLength(format, i, 's'), 2);
            out += n == 2 ? two(time.second()) : QString::number(time.second());
            i += n;
        } else {
            // The character is copied in its own case, because only the comparison used the
            // lowered copy.
            out += format[i];
            ++i;
        }
    }
    return out;
}

const QStringList &dateTimeEntryFormats()
{
    // refreshDateTimeCaptions pairs index i with the popup entry Mydate(i+1), so reordering this
    // list changes which entry shows which format.
    static const QStringList formats = {
        "c",        "t",         "tt",        "ddddd",       "dddddd",       "ddddd t",
        "ddddd tt", "dddddd tt", "d.mm.yyyy", "d.mm.yyyy t", "d.mm.yyyy tt",
    };
    return formats;
}

} // namespace vq
