#pragma once
// A Windows-style INI file: [Section] headers and Key=Value lines.
//
// QSettings would escape and re-quote values and section names, so the file would no
// longer read as the plain INI other tools expect. This class keeps every line it does
// not change byte for byte (comments, blank lines, foreign sections and keys), and looks
// sections and keys up without regard to case, as Windows does.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

class IniFile {
public:
    // Reads the file. A missing, unreadable or binary file reads as empty; returns
    // whether the file was read.
    bool load(const QString &path);
    // Writes the file atomically (the old file stays whole if the write fails); creates
    // the folder when missing. Throws FileError.
    void save(const QString &path) const;

    void clear();
    bool isEmpty() const { return lines_.isEmpty(); }

    QStringList sections() const;
    QStringList keys(const QString &section) const;
    bool contains(const QString &section, const QString &key) const;
    // The first matching key of the first matching section, as Windows reads it:
    // trimmed, and without one pair of enclosing quotes.
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = QString()) const;
    // Changes the key in place, or appends it to its section, or appends the section.
    // Line breaks in section, key or value would forge lines; they become spaces.
    void setValue(const QString &section, const QString &key, const QString &value);
    void removeKey(const QString &section, const QString &key);

    // The file's bytes as save() would write them.
    QByteArray toBytes() const;
    void fromBytes(const QByteArray &bytes);

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        QByteArray raw;  // as read, without its line break
        Kind kind = Kind::Other;
        QString name;    // section name, or entry key
        QString value;   // entry value as written (untrimmed of quotes)
    };
    int findSection(const QString &section) const;
    int findEntry(int sectionLine, const QString &key) const;
    int sectionEnd(int sectionLine) const;

    QList<Line> lines_;
    QByteArray eol_ = "\r\n";
};

} // namespace vq
