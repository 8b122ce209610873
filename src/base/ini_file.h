#pragma once
// A Windows-style INI file: [Section] headers and Key=Value lines.
//
// QSettings would escape and re-quote values and section names, so the file would no
// longer read as the plain INI other tools expect. This class keeps every line it does
// not change byte for byte, line break included (comments, blank lines, foreign sections
// and keys, lines it cannot read), and looks sections and keys up without regard to case,
// as Windows does.
//
// Reading is linear, and so is any number of lookups, changes and removals: sections are
// indexed when read, a section's keys once it has been looked up a few times, and lines form
// a linked list so an insertion or removal moves no other line. Since lookups build the
// index, one object is not for several threads at once.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace vq {

class IniFile {
public:
    // Settings and layout files are a few KB: a larger one is not ours, and reading it would
    // stall every start.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Reads the file; a missing file reads as empty and returns false. Throws FileError when
    // the file is there but cannot be read (a folder, a FIFO, unreadable, or larger than
    // MaxFileSize): whoever meant to rewrite it must leave it alone.
    bool load(const QString &path);
    // Writes the file atomically (the old file stays whole if the write fails); creates
    // the folder when missing. Throws FileError.
    void save(const QString &path) const;

    void clear();
    bool isEmpty() const { return head_ < 0; }

    QStringList sections() const;
    QStringList keys(const QString &section) const;
    bool contains(const QString &section, const QString &key) const;
    // The first matching key of the first matching section, as Windows reads it:
    // trimmed, and without one pair of enclosing quotes.
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = QString()) const;
    // Changes the key in place, or adds it after its section's last entry, or appends the
    // section. Line breaks (they would forge lines) and NUL (a line with one is not read) in
    // section, key or value become spaces.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes every entry of the key in the section (a file may hold duplicates).
    void removeKey(const QString &section, const QString &key);

    // The file's bytes as save() would write them.
    QByteArray toBytes() const;
    void fromBytes(const QByteArray &bytes);

private:
    enum class Kind : quint8 { Other, Section, Entry };
    enum class Break : quint8 { None, Lf, CrLf };
    struct Line {
        qsizetype start = 0; // in text_
        qsizetype size = 0;  // without the line break
        int prev = -1;
        int next = -1;
        mutable int sameKey = -1; // the next entry of the same key in the section (lazy index)
        Kind kind = Kind::Other;
        Break lineBreak = Break::None;
    };
    struct KeyLines {
        int first = -1;
        int last = -1;
    };
    // The first section of each name; later sections of the same name are never read.
    // Its keys are indexed once a few lookups have scanned it: a settings read looks up one
    // key, a layout many.
    struct Section {
        int header = -1;
        int anchor = -1; // new keys go after this line: the last entry, else the header
        int scans = 0;
        bool keysIndexed = false;
        QHash<QString, KeyLines> keys; // folded key -> its entry lines, linked in file order
    };

    QByteArrayView raw(const Line &line) const
    {
        return QByteArrayView(text_).sliced(line.start, line.size);
    }
    QString text(int line) const;
    Section *findSection(const QString &section) const;
    void indexKeys(Section &section) const;
    int firstEntry(const QString &section, const QString &key) const;
    void removeEntry(const QString &section, const QString &key, int line);
    qsizetype appendText(const QByteArray &bytes);
    int insertAfter(int at, const QByteArray &bytes, Kind kind);
    void unlink(int line);

    QByteArray text_; // the file's bytes; changed and new lines are appended
    std::vector<Line> lines_;
    int head_ = -1;
    int tail_ = -1;
    Break newBreak_ = Break::CrLf;
    mutable std::vector<Section> sections_;
    QHash<QString, int> sectionIndex_; // folded name -> index in sections_
};

} // namespace vq
