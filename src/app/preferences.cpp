/*
 * Reads and writes the editor preferences and the recent-file list as strings through a
 * PreferenceStorage, and provides a map-backed storage that lives only in memory. Integers are
 * parsed and range-checked, booleans are stored as "1" or "0", and a value that is missing or
 * unreadable leaves the struct's default in place. Recent files go under one numbered key per
 * slot.
 */
#include "app/preferences.h"

namespace vq {

namespace {
const QString kFont = QStringLiteral("EditorFont");
const QString kFontSize = QStringLiteral("EditorFontSize");
const QString kTabWidth = QStringLiteral("TabWidth");
const QString kKeepIndentation = QStringLiteral("KeepIndentation");
const QString kNewDocumentsLf = QStringLiteral("NewDocumentsLF");

// Keys count from one: i = 0 gives "Recent1".
QString recentKey(int i) { return QStringLiteral("Recent%1").arg(i + 1); }

// An absent key reads as an empty string, which toInt rejects, so a missing value, text such as
// "12pt" and an out-of-range value all give nothing; "20" for the tab width (1 to 16) leaves the
// default 8.
std::optional<int> readInt(const PreferenceStorage &s, const QString &key, int min, int max)
{
    bool ok = false;
    const int v = s.read(key).value_or(QString()).toInt(&ok);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return v;
}

// Only exactly "1" or "0" count; "true" or " 1" gives nothing.
std::optional<bool> readBool(const PreferenceStorage &s, const QString &key)
{
    const QString v = s.read(key).value_or(QString());
    if (v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString boolText(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
} // namespace

std::optional<QString> MemoryPreferenceStorage::read(const QString &key) const
{
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

EditorPreferences EditorPreferences::read(const PreferenceStorage &s)
{
    EditorPreferences p;
    p.fontFamily = s.read(kFont).value_or(QString()).trimmed();
    p.fontSize = readInt(s, kFontSize, kMinFontSize, kMaxFontSize).value_or(0);
    p.tabWidth = readInt(s, kTabWidth, kMinTabWidth, kMaxTabWidth).value_or(p.tabWidth);
    p.keepIndentation = readBool(s, kKeepIndentation).value_or(p.keepIndentation);
    p.newDocumentsLf = readBool(s, kNewDocumentsLf).value_or(p.newDocumentsLf);
    return p;
}

void EditorPreferences::write(PreferenceStorage &s) const
{
    s.write(kFont, fontFamily);
    // A size of 0 is written as "0", which read rejects as below kMinFontSize and turns back into
    // 0, so the round trip keeps it.
    s.write(kFontSize, QString::number(fontSize));
    s.write(kTabWidth, QString::number(tabWidth));
    s.write(kKeepIndentation, boolText(keepIndentation));
    s.write(kNewDocumentsLf, boolText(newDocumentsLf));
}

// An existing path moves to the front instead of repeating, and anything beyond kMax falls off the
// old end.
void RecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    paths_.removeAll(path);
    paths_.prepend(path);
    while (paths_.size() > kMax)
        paths_.removeLast();
}

void RecentFiles::remove(const QString &path) { paths_.removeAll(path); }

void RecentFiles::read(const PreferenceStorage &s)
{
    paths_.clear();
    for (int i = 0; i < kMax; ++i) {
        const QString path = s.read(recentKey(i)).value_or(QString());
        // Empty slots and repeats in the storage are skipped, so a gap just shortens the list.
        if (!path.isEmpty() && !paths_.contains(path))
            paths_.append(path);
    }
}

void RecentFiles::write(PreferenceStorage &s) const
{
    // value(i) is empty past the list's end, so slots left from a longer list are overwritten with
    // empty strings, which read skips.
    for (int i = 0; i < kMax; ++i)
        s.write(recentKey(i), paths_.value(i));
}

} // namespace vq
