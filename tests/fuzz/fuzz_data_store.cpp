// The settings store: whatever strings, numbers and switches are written under whatever keys
// and sections read back unchanged, from the registry file and from an INI file.
//
// Input: the registry path and section, the INI section, then writes of one kind byte, a key
// and a value each (fuzz_reader.h). Files go to a private configuration folder.
#include "base/program_folders.h"
#include "store/data_store.h"

#include "fuzz_check.h"
#include "fuzz_reader.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <variant>
#include <vector>

using namespace vq;
using namespace vq::fuzz;

namespace {

QTemporaryDir *configFolder;

QString textFrom(FuzzReader &in, std::size_t maxLength)
{
    const std::string_view bytes = in.bytes(maxLength);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

using Stored = std::variant<QString, std::int32_t, bool>;

struct Write {
    int store; // 0: registry, 1: INI file
    QString key;
    Stored value;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Removed at exit; a crash leaves it for a look.
    configFolder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/vq-fuzz-store-XXXXXX"));
    qputenv("VELQUINT_CONFIG", configFolder->path().toLocal8Bit());
    ProgramFolders::reset();
    std::atexit([] { delete configFolder; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QDir folder(configFolder->path());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);

    FuzzReader in(data, size);
    DataStore stores[2];
    stores[0].Datatype = sRegistry;
    stores[0].Registry.Rootkey = TRootKey(in.choice(6));
    stores[0].Registry.Path = QStringLiteral("Velquint\\") + textFrom(in, 16);
    stores[0].Registry.Section = textFrom(in, 16);
    stores[1].Datatype = sIniFile;
    stores[1].Inifile.Filename = QStringLiteral("fuzz.ini");
    stores[1].Inifile.Section = textFrom(in, 16);
    for (DataStore &s : stores) {
        // An empty section is an error by design; the path keeps a part of its own.
        if (s.Registry.Section.isEmpty())
            s.Registry.Section = QStringLiteral("S");
        if (s.Inifile.Section.isEmpty())
            s.Inifile.Section = QStringLiteral("S");
    }

    std::vector<Write> writes;
    for (int n = 0; n < 8 && !in.atEnd(); ++n) {
        const std::uint8_t how = in.byte();
        Write w{how & 1, textFrom(in, 12), Stored{}};
        if (w.key.isEmpty())
            w.key = QStringLiteral("k");
        const DataStore &s = stores[w.store];
        switch ((how >> 1) % 3) {
        case 0:
            w.value = textFrom(in, 40);
            s.WriteString(w.key, std::get<QString>(w.value));
            break;
        case 1:
            w.value = std::int32_t(in.word() | (std::uint32_t(in.word()) << 16));
            s.WriteInteger(w.key, std::get<std::int32_t>(w.value));
            break;
        case 2:
            w.value = in.flag();
            s.WriteBool(w.key, std::get<bool>(w.value));
            break;
        }
        writes.push_back(w);
    }

    for (size_t i = 0; i < writes.size(); ++i) {
        const Write &w = writes[i];
        const bool overwritten = std::any_of(
            writes.begin() + std::ptrdiff_t(i) + 1, writes.end(), [&](const Write &later) {
                return later.store == w.store && later.key.compare(w.key, Qt::CaseInsensitive) == 0;
            });
        if (overwritten)
            continue;
        const DataStore &s = stores[w.store];
        if (const auto *text = std::get_if<QString>(&w.value))
            FUZZ_CHECK(s.ReadString(w.key) == *text,
                       "store %d, key %s: \"%s\" reads back as \"%s\"", w.store,
                       printable(w.key).c_str(), printable(*text).c_str(),
                       printable(s.ReadString(w.key)).c_str());
        else if (const auto *number = std::get_if<std::int32_t>(&w.value))
            FUZZ_CHECK(s.ReadInteger(w.key) == *number, "store %d, key %s: %d reads back as %d",
                       w.store, printable(w.key).c_str(), *number, s.ReadInteger(w.key));
        else
            FUZZ_CHECK(s.ReadBool(w.key) == std::get<bool>(w.value),
                       "store %d, key %s: a switch reads back wrong", w.store,
                       printable(w.key).c_str());
    }
    return 0;
}
