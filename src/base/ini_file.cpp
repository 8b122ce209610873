/*
 * Keeps an INI file as its original bytes plus a doubly linked list of line records that point
 * into them, so saving writes untouched lines, comments and breaks back exactly. fromBytes splits
 * and classifies the lines and indexes sections by case-folded name; lookups scan a section's
 * lines and, after repeated scans, build a key index whose duplicates are chained through sameKey.
 * Edits never rewrite stored text: they append new bytes and repoint or relink line records, which
 * are never removed from lines_, so line indices stay valid. load reads through readWholeFile
 * under a size limit, and save writes through writeFileAtomically.
 */
#include "base/ini_file.h"

#include "base/file_error.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace vq {

namespace {

// Every section and key name is compared in this folded form; the section and key maps are keyed
// by it.
QString folded(const QString &name) { return name.toCaseFolded(); }

// A readable line: breaks would forge lines, and a line with NUL reads as damage.
QString oneLine(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QChar(0), QLatin1Char(' '));
    return s;
}

// The C locale's white space: space and the bytes 0x09 to 0x0D (tab, LF, VT, FF, CR).
bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool holds(QByteArrayView raw, char c)
{
    return raw.size() > 0 && std::memchr(raw.data(), c, size_t(raw.size()));
}

QString trimmedText(QByteArrayView raw) { return QString::fromUtf8(raw).trimmed(); }

QString sectionName(QByteArrayView raw)
{
    const QString text = trimmedText(raw);
    // Text after the first ']' is ignored, and a missing ']' takes the rest: "[ Main ] x" gives
    // "Main", and "[Main" gives "Main" too.
    qsizetype close = text.indexOf(QLatin1Char(']'));
    if (close < 0)
        close = text.size();
    return text.mid(1, close - 1).trimmed();
}

QString entryKey(QByteArrayView raw)
{
    const QString text = trimmedText(raw);
    // Entry lines always hold '=', so this takes the text before the first one: "  Key = v" gives
    // "Key".
    return text.left(text.indexOf(QLatin1Char('='))).trimmed();
}

// Most keys are ASCII: they need no decoding, and folding them is making them lower case.
// The trimmed key of such an entry line, or nothing.
QByteArrayView asciiKey(QByteArrayView raw)
{
    qsizetype begin = 0;
    while (begin < raw.size() && isAsciiSpace(raw[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < raw.size() && raw[end] != '=' && uchar(raw[end]) < 0x80)
        ++end;
    // Returns nothing when there is no '=' or a byte before it is non-ASCII; callers then decode
    // the whole line instead. " Ab c =x" gives "Ab c".
    if (end == raw.size() || raw[end] != '=')
        return {};
    while (end > begin && isAsciiSpace(raw[end - 1]))
        --end;
    return raw.sliced(begin, end - begin);
}

// For ASCII letters this matches toCaseFolded, which lets foldedKey and hasKey skip decoding.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

QString foldedKey(QByteArrayView raw)
{
    const QByteArrayView ascii = asciiKey(raw);
    if (ascii.isEmpty())
        return folded(entryKey(raw));
    QString key(ascii.size(), Qt::Uninitialized);
    QChar *out = key.data();
    for (char c : ascii)
        *out++ = QLatin1Char(lower(c));
    return key;
}

bool hasKey(QByteArrayView raw, const QString &foldedName)
{
    const QByteArrayView ascii = asciiKey(raw);
    if (ascii.isEmpty())
        return folded(entryKey(raw)) == foldedName;
    // The folded name is compared character by character with each lowered byte, lengths first.
    if (ascii.size() != foldedName.size())
        return false;
    for (qsizetype i = 0; i < ascii.size(); ++i)
        if (QLatin1Char(lower(ascii[i])) != foldedName[i])
            return false;
    return true;
}

} // namespace

bool IniFile::load(const QString &path)
{
    clear();
    const QFileInfo info(path);
    // A dangling link counts as present, so readWholeFile reports why it cannot be read; a missing
    // file leaves the object empty and returns false.
    if (!info.exists() && !info.isSymLink())
        return false;
    const std::string bytes =
        readWholeFile(path.toStdString(), ReadOptions{.maxBytes = MaxFileSize});
    fromBytes(QByteArray(bytes.data(), qsizetype(bytes.size())));
    return true;
}

void IniFile::save(const QString &path) const
{
    const QString folder = QFileInfo(path).absolutePath();
    // Creates any missing folders first, so a new settings file can be written into a fresh path.
    QDir().mkpath(folder);
    const QByteArray bytes = toBytes();
    writeFileAtomically(path.toStdString(),
                        std::string_view(bytes.constData(), size_t(bytes.size())));
}

void IniFile::clear()
{
    text_.clear();
    lines_.clear();
    head_ = tail_ = -1;
    // New lines get CR LF unless fromBytes finds the file uses LF alone.
    newBreak_ = Break::CrLf;
    sections_.clear();
    sectionIndex_.clear();
}

namespace {
// What a line is, judged as Windows does by the start of its trimmed text. Only lines that
// start with a non-ASCII character need decoding. A NUL byte never occurs in text a person
// wrote: such an entry is kept, but not read.
enum class LineKind { Other, Section, Entry };
LineKind classify(QByteArrayView raw)
{
    qsizetype i = 0;
    while (i < raw.size() && isAsciiSpace(raw[i]))
        ++i;
    if (i == raw.size())
        return LineKind::Other;
    QChar first = QLatin1Char(raw[i]);
    // A non-ASCII first byte is decoded, so that Unicode white space before the text is trimmed
    // before the first character is judged.
    if (uchar(raw[i]) >= 0x80) {
        const QString text = trimmedText(raw);
        if (text.isEmpty())
            return LineKind::Other;
        first = text.front();
    }
    if (first == QLatin1Char('['))
        return LineKind::Section;
    // ";a=b" is a comment, "=x" has an empty key, "x" has no '=' and "x\0=y" holds NUL; each is
    // kept as Other and written back unchanged.
    if (first == QLatin1Char(';') || first == QLatin1Char('=') || !holds(raw, '=') ||
        holds(raw, '\0'))
        return LineKind::Other;
    return LineKind::Entry;
}
} // namespace

void IniFile::fromBytes(const QByteArray &bytes)
{
    clear();
    text_ = bytes;
    // The first break decides the style of added lines: "a\nb\r\n" gives Lf, and text with no LF
    // keeps CrLf.
    const qsizetype firstLf = bytes.indexOf('\n');
    if (firstLf >= 0 && (firstLf == 0 || bytes.at(firstLf - 1) != '\r'))
        newBreak_ = Break::Lf;

    lines_.reserve(size_t(bytes.count('\n')) + 1);
    // A repeated header sets current to -1, so its entries never move the first section's anchor;
    // lookups never reach them, as scans stop at the next header.
    int current = -1; // the section whose lines these are, if it is the first of its name
    for (qsizetype pos = 0; pos < bytes.size();) {
        Line line;
        line.start = pos;
        qsizetype end = bytes.indexOf('\n', pos);
        // A last line without LF keeps its default break, so toBytes writes nothing after it.
        if (end < 0) {
            end = pos = bytes.size();
        } else {
            pos = end + 1;
            line.lineBreak = Break::Lf;
            // One CR belongs to the break; any before it are the line's own.
            if (end > line.start && bytes.at(end - 1) == '\r') {
                // With "a\r\r\n" the line's text is "a\r" and its break is CrLf.
                --end;
                line.lineBreak = Break::CrLf;
            }
        }
        line.size = end - line.start;
        const int at = int(lines_.size());
        line.prev = tail_;
        switch (classify(raw(line))) {
        case LineKind::Section: {
            line.kind = Kind::Section;
            const QString name = folded(sectionName(raw(line)));
            current = -1;
            if (!sectionIndex_.contains(name)) {
                current = int(sections_.size());
                sectionIndex_.insert(name, current);
                Section added;
                // The anchor starts at the header and moves to each later entry, ending on the
                // section's last entry.
                added.header = added.anchor = at;
                sections_.push_back(std::move(added));
            }
            break;
        }
        case LineKind::Entry:
            line.kind = Kind::Entry;
            if (current >= 0)
                sections_[size_t(current)].anchor = at;
            break;
        case LineKind::Other: break;
        }
        lines_.push_back(line);
        if (tail_ >= 0)
            lines_[size_t(tail_)].next = at;
        else
            head_ = at;
        tail_ = at;
    }
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    out.reserve(text_.size() + 2 * qsizetype(lines_.size()));
    // Walks the linked list, not the vector, so unlinked lines are skipped and inserted ones come
    // out in place.
    for (int i = head_; i >= 0; i = lines_[size_t(i)].next) {
        const Line &line = lines_[size_t(i)];
        out += raw(line);
        if (line.lineBreak == Break::CrLf)
            out += "\r\n";
        else if (line.lineBreak == Break::Lf)
            out += '\n';
    }
    return out;
}

IniFile::Section *IniFile::findSection(const QString &section) const
{
    const auto it = sectionIndex_.constFind(folded(section));
    // Only the first section of a name is indexed, so a lookup always finds that one.
    return it == sectionIndex_.cend() ? nullptr : &sections_[size_t(*it)];
}

void IniFile::indexKeys(Section &section) const
{
    if (section.keysIndexed)
        return;
    section.keysIndexed = true;
    // Collects the entries between this header and the next header line.
    for (int i = lines_[size_t(section.header)].next;
         i >= 0 && lines_[size_t(i)].kind != Kind::Section; i = lines_[size_t(i)].next) {
        if (lines_[size_t(i)].kind != Kind::Entry)
            continue;
        KeyLines &found = section.keys[foldedKey(raw(lines_[size_t(i)]))];
        if (found.last >= 0)
            lines_[size_t(found.last)].sameKey = i;
        else
            found.first = i;
        found.last = i;
    }
}

int IniFile::firstEntry(const QString &section, const QString &key) const
{
    Section *s = findSection(section);
    if (!s)
        return -1;
    const QString name = folded(key);
    constexpr int scansBeforeIndexing = 8;
    // Each of a section's first eight lookups scans its lines; the ninth builds the key index
    // once, and later lookups use it.
    if (!s->keysIndexed && ++s->scans <= scansBeforeIndexing) {
        for (int i = lines_[size_t(s->header)].next;
             i >= 0 && lines_[size_t(i)].kind != Kind::Section; i = lines_[size_t(i)].next)
            if (lines_[size_t(i)].kind == Kind::Entry && hasKey(raw(lines_[size_t(i)]), name))
                return i;
        return -1;
    }
    indexKeys(*s);
    const auto it = s->keys.constFind(name);
    return it == s->keys.cend() ? -1 : it->first;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (int i = head_; i >= 0; i = lines_[size_t(i)].next)
        if (lines_[size_t(i)].kind == Kind::Section)
            out.append(sectionName(raw(lines_[size_t(i)])));
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const Section *s = findSection(section);
    if (!s)
        return out;
    for (int i = lines_[size_t(s->header)].next; i >= 0 && lines_[size_t(i)].kind != Kind::Section;
         i = lines_[size_t(i)].next)
        if (lines_[size_t(i)].kind == Kind::Entry)
            out.append(entryKey(raw(lines_[size_t(i)])));
    return out;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return firstEntry(section, key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key,
                       const QString &defaultValue) const
{
    const int e = firstEntry(section, key);
    if (e < 0)
        return defaultValue;
    const QString text = trimmedText(raw(lines_[size_t(e)]));
    // The value is the trimmed text after the first '='; one pair of matching quotes is removed: k
    // = "a b" gives a b, while k='x" keeps its quotes.
    QString v = text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

qsizetype IniFile::appendText(const QByteArray &bytes)
{
    // Old bytes stay in text_, so it grows with each edit until clear; a line reaches its text
    // only through start and size.
    const qsizetype start = text_.size();
    text_ += bytes;
    return start;
}

// After line `at`, or first when `at` is -1.
int IniFile::insertAfter(int at, const QByteArray &bytes, Kind kind)
{
    Line line;
    line.start = appendText(bytes);
    line.size = bytes.size();
    line.kind = kind;
    line.lineBreak = newBreak_;
    line.prev = at;
    line.next = at >= 0 ? lines_[size_t(at)].next : head_;
    const int added = int(lines_.size());
    if (at >= 0) {
        Line &before = lines_[size_t(at)];
        // Gives the old last line a break, so it does not join the new line when saved.
        if (before.lineBreak == Break::None) // the old last line
            before.lineBreak = newBreak_;
        before.next = added;
    } else {
        head_ = added;
    }
    if (line.next >= 0)
        lines_[size_t(line.next)].prev = added;
    else
        tail_ = added;
    lines_.push_back(line);
    return added;
}

// Only the neighbours are relinked; the record stays in lines_ so other indices keep pointing at
// the right lines.
void IniFile::unlink(int at)
{
    const Line &line = lines_[size_t(at)];
    if (line.prev >= 0)
        lines_[size_t(line.prev)].next = line.next;
    else
        head_ = line.next;
    if (line.next >= 0)
        lines_[size_t(line.next)].prev = line.prev;
    else
        tail_ = line.prev;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // Section and key are cleaned the same way as they are written, so the names stored match the
    // names looked up.
    const QString s = oneLine(section).trimmed();
    const QString k = oneLine(key).trimmed();
    const QByteArray entry = (k + QLatin1Char('=') + oneLine(value)).toUtf8();

    Section *sec = findSection(s);
    if (!sec) {
        Section added;
        // A new section goes to the file's end with its one entry, and its key index is complete
        // at once.
        added.header =
            insertAfter(tail_, (QLatin1Char('[') + s + QLatin1Char(']')).toUtf8(), Kind::Section);
        added.anchor = insertAfter(added.header, entry, Kind::Entry);
        added.keysIndexed = true;
        added.keys.insert(folded(k), KeyLines{added.anchor, added.anchor});
        sectionIndex_.insert(folded(s), int(sections_.size()));
        sections_.push_back(std::move(added));
        return;
    }
    if (const int e = firstEntry(s, k); e >= 0) {
        // Only the first of any duplicates changes; the line keeps its place and break, and its
        // text now points at the appended bytes.
        Line &line = lines_[size_t(e)];
        line.start = appendText(entry);
        line.size = entry.size();
        return;
    }
    // After the section's last entry, so blank lines and comments before the next
    // section stay where they are.
    sec->anchor = insertAfter(sec->anchor, entry, Kind::Entry);
    if (sec->keysIndexed)
        sec->keys.insert(folded(k), KeyLines{sec->anchor, sec->anchor});
}

// Every entry of the key goes: a duplicate left behind would read as the key's value.
void IniFile::removeKey(const QString &section, const QString &key)
{
    // Each pass removes the key's current first entry, then looks again until none is found.
    for (int line = firstEntry(section, key); line >= 0; line = firstEntry(section, key))
        removeEntry(section, key, line);
}

void IniFile::removeEntry(const QString &section, const QString &key, int line)
{
    Section *sec = findSection(section);
    // The removed line is the key's first, so its sameKey successor becomes first; with none left
    // the key leaves the index.
    if (sec->keysIndexed) {
        const auto it = sec->keys.find(folded(key));
        if (lines_[size_t(line)].sameKey >= 0)
            it->first = lines_[size_t(line)].sameKey;
        else
            sec->keys.erase(it);
    }
    // The anchor falls back to the previous line, which may be a comment or the header; later
    // entries go after it.
    if (sec->anchor == line)
        sec->anchor = lines_[size_t(line)].prev;
    unlink(line);
}

} // namespace vq
