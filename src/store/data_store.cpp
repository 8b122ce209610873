#include "store/data_store.h"

#include "base/file_error.h"
#include "base/ini_file.h"
#include "base/program_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSet>

#include <cctype>
#include <fcntl.h>
#include <unistd.h>

namespace vq {

// Escaping in the settings files.
//
// A value is stored as Key=Value on one line, and the INI reader trims it and drops one pair of
// enclosing quotes, so a value is written as follows and read back unchanged:
//   "\"  -> "\\"          (the escape character itself)
//   CR   -> "\r", LF -> "\n"
//   any other control character, a white space at either end of the value, and the first of a
//   pair of enclosing quotes  -> "\uXXXX" (four hexadecimal digits of the UTF-16 code unit)
// "=", "[", "]" and ";" need nothing inside a value: only the first "=" of a line splits it, and
// sections and comments are recognised at the start of a line only. On reading, a backslash
// that starts none of these sequences stands for itself, so a hand-written "C:\temp" survives.
// Key and section names get the same "\uXXXX" for what would break the line: "=" in a key, "]"
// in a section, a leading "[" or ";", control characters and white space at the ends.

namespace {

QString hexEscape(QChar c)
{
    return QStringLiteral("\\u") +
           QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

bool isHex4(const QString &s)
{
    for (QChar c : s)
        if (!isxdigit(c.unicode() < 0x80 ? c.toLatin1() : 'g'))
            return false;
    return s.size() == 4;
}

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

QString escapeName(const QString &name, QChar forbidden)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool atEdge = i == 0 || i == name.size() - 1;
        if (c.unicode() < 0x20 || c == forbidden || (atEdge && c.isSpace()) ||
            (i == 0 && (c == QLatin1Char('[') || c == QLatin1Char(';'))))
            out += hexEscape(c);
        else
            out += c;
    }
    return out;
}

QString rootName(TRootKey key)
{
    switch (key) {
    case hkeyClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case hkeyCurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case hkeyLocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case hkeyUsers: return QStringLiteral("HKEY_USERS");
    case hkeyCurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
    case hkeyDynData: return QStringLiteral("HKEY_DYN_DATA");
    }
    return QStringLiteral("HKEY_CURRENT_USER");
}

// Registry key paths: "\" between parts, none at the ends or doubled.
QString normalKeyPath(QString path)
{
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

// The registry file holds the FTP password: it is created private, and an older file that
// others could read is made private before it is rewritten (the atomic save keeps the mode).
void makePrivate(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// What the writes of this run have learned about failing files, shared by every store and
// thread: all of them write the same few files, so when one write fails the next ones
// usually fail the same way.
class WriteFailures {
public:
    // A file whose lock could not be had in time is probably held by a copy that hangs:
    // later writes try once instead of stalling the program each time.
    int lockWait(const QString &file)
    {
        QMutexLocker locked(&mutex_);
        return lockedOut_.contains(file) ? 0 : 5000;
    }
    void lockFailed(const QString &file)
    {
        QMutexLocker locked(&mutex_);
        lockedOut_.insert(file);
    }
    void succeeded(const QString &file)
    {
        QMutexLocker locked(&mutex_);
        lockedOut_.remove(file);
        told_.clear();
    }
    bool isNews(const QString &message)
    {
        QMutexLocker locked(&mutex_);
        if (told_.contains(message))
            return false;
        told_.insert(message);
        return true;
    }

private:
    QMutex mutex_;
    QSet<QString> lockedOut_;
    QSet<QString> told_;
};

WriteFailures &writeFailures()
{
    static WriteFailures failures;
    return failures;
}

FileError lockError(const QString &file, const QLockFile &lock)
{
    const char *reason = lock.error() == QLockFile::LockFailedError
                             ? "Another running copy of the program keeps it locked."
                         : lock.error() == QLockFile::PermissionError
                             ? "Its lock file cannot be created: permission denied."
                             : "Its lock file cannot be created.";
    return FileError::cannotCreate(file.toStdString(), reason);
}

} // namespace

bool DataStore::isNewWriteFailure(const std::exception &e)
{
    return writeFailures().isNews(QString::fromUtf8(e.what()));
}

QString escapeStoredValue(const QString &value)
{
    qsizetype lead = 0;
    while (lead < value.size() && value[lead].isSpace())
        ++lead;
    qsizetype trail = value.size();
    while (trail > lead && value[trail - 1].isSpace())
        --trail;
    const bool quoted =
        value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();

    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c.unicode() < 0x20 || i < lead || i >= trail || (i == 0 && quoted))
            out += hexEscape(c);
        else
            out += c;
    }
    return out;
}

QString unescapeStoredValue(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[i + 1];
        if (next == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            ++i;
        } else if (next == QLatin1Char('r')) {
            out += QLatin1Char('\r');
            ++i;
        } else if (next == QLatin1Char('n')) {
            out += QLatin1Char('\n');
            ++i;
        } else if (next == QLatin1Char('u') && i + 5 < text.size() && isHex4(text.mid(i + 2, 4))) {
            out += QChar(ushort(text.mid(i + 2, 4).toUInt(nullptr, 16)));
            i += 5;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::int32_t> parseStoredInteger(const QString &text)
{
    QStringView s(text);
    bool negative = false;
    if (!s.isEmpty() && (s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+'))) {
        negative = s.front() == QLatin1Char('-');
        s = s.mid(1);
    }
    if (s.isEmpty())
        return std::nullopt;
    std::int64_t value = 0;
    if (s.size() > 2 && s[0] == QLatin1Char('0') &&
        (s[1] == QLatin1Char('x') || s[1] == QLatin1Char('X'))) {
        s = s.mid(2);
        if (s.size() > 8)
            return std::nullopt;
        for (QChar c : s) {
            const int d = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
            if (d < 0)
                return std::nullopt;
            value = value * 16 + d;
        }
        // Eight hexadecimal digits are the 32 bits themselves: 0xFFFFFFFF is -1.
        std::int32_t bits = std::int32_t(std::uint32_t(value));
        return negative ? std::int32_t(0u - std::uint32_t(bits)) : bits;
    }
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return std::int32_t(value);
}

QString DataStore::registryFile()
{
    return ProgramFolders::configFile(QStringLiteral("registry.ini"));
}

QString DataStore::rootKeyName(TRootKey key) { return rootName(key); }

std::optional<DataStore::Place> DataStore::place() const
{
    if (Datatype == sIniFile) {
        if (Inifile.Section.isEmpty()) {
            raiseError();
            return std::nullopt;
        }
        if (Inifile.Filename.isEmpty())
            return std::nullopt;
        QString file = Inifile.Filename;
        if (QFileInfo(file).isRelative())
            file = ProgramFolders::configFile(file);
        return Place{file, escapeName(Inifile.Section, QLatin1Char(']')), false};
    }
    if (Registry.Section.isEmpty()) {
        raiseError();
        return std::nullopt;
    }
    const QString path = normalKeyPath(Registry.Path);
    if (path.isEmpty())
        return std::nullopt;
    const QString key = rootName(Registry.Rootkey) + QLatin1Char('\\') + path + QLatin1Char('\\') +
                        normalKeyPath(Registry.Section);
    return Place{registryFile(), escapeName(key, QLatin1Char(']')), true};
}

std::optional<QString> DataStore::readRaw(const QString &key) const
{
    if (!Enabled)
        return std::nullopt;
    const std::optional<Place> p = place();
    if (!p)
        return std::nullopt;
    IniFile ini;
    try {
        ini.load(p->file);
    } catch (const FileError &) {
        return std::nullopt; // refused, kept for the writer to report
    }
    const QString name = escapeName(key, QLatin1Char('='));
    if (!ini.contains(p->section, name))
        return std::nullopt;
    return unescapeStoredValue(ini.value(p->section, name));
}

void DataStore::writeRaw(const QString &key, const QString &value) const
{
    if (!Enabled)
        return;
    const std::optional<Place> p = place();
    if (!p)
        return;
    if (p->registry)
        makePrivate(p->file);
    else
        QDir().mkpath(QFileInfo(p->file).absolutePath());
    // Two running copies must not lose each other's writes between read and replace, so
    // there is no write without the lock. tryLock retries until its time is up; the lock of
    // a copy that died is broken at once.
    QLockFile lock(p->file + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(writeFailures().lockWait(p->file))) {
        if (lock.error() == QLockFile::LockFailedError)
            writeFailures().lockFailed(p->file);
        throw lockError(p->file, lock);
    }
    IniFile ini;
    ini.load(p->file); // a file that cannot be read is kept: it throws before anything is written
    ini.setValue(p->section, escapeName(key, QLatin1Char('=')), escapeStoredValue(value));
    ini.save(p->file);
    writeFailures().succeeded(p->file);
}

void DataStore::raiseError() const
{
    if (OnError)
        OnError();
}

QString DataStore::ReadString(const QString &key) const
{
    const QString result = readRaw(key).value_or(ErrorStr);
    if (result == ErrorStr)
        raiseError();
    return result;
}

void DataStore::WriteString(const QString &key, const QString &value) const
{
    writeRaw(key, value);
}

std::int32_t DataStore::ReadInteger(const QString &key) const
{
    std::int32_t result = ErrorInt;
    if (const std::optional<QString> raw = readRaw(key))
        result = parseStoredInteger(*raw).value_or(ErrorInt);
    if (result == ErrorInt)
        raiseError();
    return result;
}

void DataStore::WriteInteger(const QString &key, std::int32_t value) const
{
    writeRaw(key, QString::number(value));
}

bool DataStore::ReadBool(const QString &key) const
{
    const std::optional<QString> raw = readRaw(key);
    const std::optional<std::int32_t> n = raw ? parseStoredInteger(*raw) : std::nullopt;
    if (!n) {
        raiseError();
        return ErrorBool;
    }
    return *n != 0;
}

void DataStore::WriteBool(const QString &key, bool value) const
{
    writeRaw(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace vq
