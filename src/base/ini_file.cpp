#include "base/ini_file.h"

#include "base/file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vq {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString oneLine(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

bool IniFile::load(const QString &path)
{
    clear();
    QFile f(path);
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    // A NUL byte never occurs in a text file: this is not ours to parse (or keep).
    if (bytes.contains('\0'))
        return false;
    fromBytes(bytes);
    return true;
}

void IniFile::save(const QString &path) const
{
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    const QByteArray bytes = toBytes();
    writeFileAtomically(path.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())));
}

void IniFile::clear()
{
    lines_.clear();
    eol_ = "\r\n";
}

void IniFile::fromBytes(const QByteArray &bytes)
{
    clear();
    const qsizetype firstLf = bytes.indexOf('\n');
    if (firstLf >= 0 && (firstLf == 0 || bytes.at(firstLf - 1) != '\r'))
        eol_ = "\n";

    QList<QByteArray> raws = bytes.split('\n');
    if (!raws.isEmpty() && raws.last().isEmpty())
        raws.removeLast(); // the break after the last line
    lines_.reserve(raws.size());
    for (QByteArray &raw : raws) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        Line line;
        line.raw = raw;
        const QString text = QString::fromUtf8(raw).trimmed();
        if (text.startsWith(QLatin1Char('['))) {
            qsizetype close = text.indexOf(QLatin1Char(']'));
            if (close < 0)
                close = text.size();
            line.kind = Kind::Section;
            line.name = text.mid(1, close - 1).trimmed();
        } else if (!text.startsWith(QLatin1Char(';'))) {
            const qsizetype eq = text.indexOf(QLatin1Char('='));
            if (eq > 0) {
                line.kind = Kind::Entry;
                line.name = text.left(eq).trimmed();
                line.value = text.mid(eq + 1);
            }
        }
        lines_.append(line);
    }
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    for (const Line &line : lines_) {
        out += line.raw;
        out += eol_;
    }
    return out;
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section))
            return i;
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return i;
}

int IniFile::findEntry(int sectionLine, const QString &key) const
{
    if (sectionLine < 0)
        return -1;
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Entry && sameName(lines_[i].name, key))
            return i;
    return -1;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line &line : lines_)
        if (line.kind == Kind::Section)
            out.append(line.name);
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const int s = findSection(section);
    if (s < 0)
        return out;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Entry)
            out.append(lines_[i].name);
    return out;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return findEntry(findSection(section), key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key,
                       const QString &defaultValue) const
{
    const int e = findEntry(findSection(section), key);
    if (e < 0)
        return defaultValue;
    QString v = lines_[e].value.trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString s = oneLine(section).trimmed();
    const QString k = oneLine(key).trimmed();
    const QString v = oneLine(value);

    Line entry;
    entry.kind = Kind::Entry;
    entry.name = k;
    entry.value = v;
    entry.raw = (k + QLatin1Char('=') + v).toUtf8();

    int sec = findSection(s);
    if (sec < 0) {
        Line header;
        header.kind = Kind::Section;
        header.name = s;
        header.raw = (QLatin1Char('[') + s + QLatin1Char(']')).toUtf8();
        lines_.append(header);
        lines_.append(entry);
        return;
    }
    const int e = findEntry(sec, k);
    if (e >= 0) {
        lines_[e] = entry;
        return;
    }
    // After the section's last entry, so blank lines and comments before the next
    // section stay where they are.
    int at = sec + 1;
    const int end = sectionEnd(sec);
    for (int i = sec + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Entry)
            at = i + 1;
    lines_.insert(at, entry);
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    const int e = findEntry(findSection(section), key);
    if (e >= 0)
        lines_.removeAt(e);
}

} // namespace vq
