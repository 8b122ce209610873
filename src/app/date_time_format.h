#pragma once
// Date and time texts in the classic format-specifier language of the Insert Date/Time
// entries: "c", "t", "tt", "ddddd", "dddddd", "d", "dd", "m", "mm", "yy", "yyyy", "h", "hh",
// "n", "nn", "s", "ss"; other characters are copied. Short and long formats come from the
// user's locale.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace vq {

QString formatDateTime(const QString &format, const QDateTime &when,
                       const QLocale &locale = QLocale::system());

// The eleven formats of the Insert Date/Time entries, in menu order.
const QStringList &dateTimeEntryFormats();

} // namespace vq
