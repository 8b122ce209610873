// The INI reader and writer: a file read and written again keeps every byte, and changes made
// through setValue/removeKey read back the same, in memory and after writing and reading again.
//
// Input: the file's bytes, then optionally kChanges and the changes (fuzz_reader.h).
#include "base/ini_file.h"

#include "fuzz_check.h"
#include "fuzz_reader.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

using namespace vq;
using namespace vq::fuzz;

namespace {

constexpr std::string_view kChanges{"\xFF\x00\xFF", 3};

struct Change {
    QString section, key;
    std::optional<QString> value; // none: removed
};

// Names as the callers give them: trimmed, without a break, "=", "[", "]" or ";" (the settings
// store escapes those), and a key not empty.
QString nameFrom(FuzzReader &in, bool key)
{
    static const char alphabet[] = "aAbBzZ09 _-.\\/\t\xC3\xA9\"'";
    QByteArray bytes;
    for (int n = in.choice(6) + (key ? 1 : 0); n > 0; --n)
        bytes += alphabet[in.byte() % (sizeof alphabet - 1)];
    QString name = QString::fromUtf8(bytes).trimmed();
    if (key && name.isEmpty())
        name = QStringLiteral("k");
    return name;
}

// An existing name (to change what the file has, in another case) or a new one.
QString pickName(FuzzReader &in, const QStringList &existing, bool key)
{
    if (!existing.isEmpty() && in.flag()) {
        // A name read from the file may hold a lone CR; callers never pass one.
        QString name = existing[in.byte() % existing.size()];
        name.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QChar(0), QLatin1Char(' '));
        name = name.trimmed();
        if (key && name.isEmpty())
            name = QStringLiteral("k");
        return in.flag() ? name.toUpper() : name;
    }
    return nameFrom(in, key);
}

// What a reader gets back for a written value: one line, trimmed, without enclosing quotes.
QString readForm(const QString &written)
{
    QString v = written;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QChar(0), QLatin1Char(' '));
    v = v.trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

void checkAgainstChanges(const IniFile &ini, const std::vector<Change> &changes, const char *which)
{
    for (size_t i = 0; i < changes.size(); ++i) {
        const Change &c = changes[i];
        const bool overridden = std::any_of(
            changes.begin() + std::ptrdiff_t(i) + 1, changes.end(), [&](const Change &later) {
                return sameName(later.section, c.section) && sameName(later.key, c.key);
            });
        if (overridden)
            continue;
        if (!c.value) {
            FUZZ_CHECK(!ini.contains(c.section, c.key), "%s: [%s] %s still there after removeKey",
                       which, printable(c.section).c_str(), printable(c.key).c_str());
            continue;
        }
        FUZZ_CHECK(ini.contains(c.section, c.key), "%s: [%s] %s missing after setValue", which,
                   printable(c.section).c_str(), printable(c.key).c_str());
        const QString got = ini.value(c.section, c.key), want = readForm(*c.value);
        FUZZ_CHECK(got == want, "%s: [%s] %s reads \"%s\"", which, printable(c.section).c_str(),
                   printable(c.key).c_str(), printable(got).c_str());
    }
}

// Two files hold the same sections, keys and values.
void checkSameContent(const IniFile &a, const IniFile &b)
{
    FUZZ_CHECK(a.sections() == b.sections(), "sections differ after writing and reading");
    for (const QString &s : a.sections()) {
        FUZZ_CHECK(a.keys(s) == b.keys(s), "keys of [%s] differ after writing and reading",
                   printable(s).c_str());
        for (const QString &k : a.keys(s))
            FUZZ_CHECK(a.value(s, k) == b.value(s, k), "[%s] %s differs after writing and reading",
                       printable(s).c_str(), printable(k).c_str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::string_view file = input.substr(0, input.find(kChanges));
    const QByteArray bytes(file.data(), qsizetype(file.size()));

    IniFile ini;
    ini.fromBytes(bytes);
    const QByteArray written = ini.toBytes();
    FUZZ_CHECK(written == bytes,
               "read and written again, %lld bytes become %lld; first difference at %lld",
               (long long)bytes.size(), (long long)written.size(),
               (long long)(std::mismatch(bytes.begin(), bytes.end(), written.begin(), written.end())
                               .first -
                           bytes.begin()));

    if (file.size() == input.size())
        return 0;
    const std::string_view script = input.substr(file.size() + kChanges.size());
    FuzzReader in(reinterpret_cast<const std::uint8_t *>(script.data()), script.size());
    std::vector<Change> changes;
    for (int n = 0; n < 32 && !in.atEnd(); ++n) {
        Change c;
        c.section = pickName(in, ini.sections(), false);
        c.key = pickName(in, ini.keys(c.section), true);
        if (in.choice(3) == 0) {
            ini.removeKey(c.section, c.key);
        } else {
            const std::string_view v = in.bytes(24);
            c.value = QString::fromUtf8(v.data(), qsizetype(v.size()));
            ini.setValue(c.section, c.key, *c.value);
        }
        changes.push_back(c);
    }
    checkAgainstChanges(ini, changes, "in memory");

    IniFile reread;
    reread.fromBytes(ini.toBytes());
    checkAgainstChanges(reread, changes, "written and read");
    checkSameContent(ini, reread);
    FUZZ_CHECK(reread.toBytes() == ini.toBytes(),
               "a written file changes when read and written again");
    return 0;
}
