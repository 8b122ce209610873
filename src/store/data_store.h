#pragma once
// The storage backend of the settings components: reads and writes single named values in a
// key of the per-user "registry" or in a section of an INI file.
//
// There is no system registry here: the per-user registry is one INI-format file in the
// configuration folder ("registry.ini", readable by its owner only, since it holds the FTP
// password). A key Hive\Path\Section is one section of it, named
// "HKEY_CURRENT_USER\Velquint 5\Settings" for example.
//
// Every read and write opens and closes the file, so two running copies see each other's
// writes; every write replaces the file atomically.
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace vq {

enum TStoreType { sRegistry, sIniFile };
enum TRootKey {
    hkeyClassesRoot,
    hkeyCurrentUser,
    hkeyLocalMachine,
    hkeyUsers,
    hkeyCurrentConfig,
    hkeyDynData
};

class DataStore {
public:
    struct RegistryOptions {
        TRootKey Rootkey = hkeyCurrentUser;
        QString Path = QStringLiteral("Software\\Company\\Product"); // "/" may stand for "\"
        QString Section = QStringLiteral("MySection");
    };
    struct IniOptions {
        QString Filename = QStringLiteral("MyFile.ini"); // a bare name lives in the config folder
        QString Section = QStringLiteral("MySection");
    };

    bool Enabled = true;
    TStoreType Datatype = sRegistry;
    RegistryOptions Registry;
    IniOptions Inifile;
    QString ErrorStr = QStringLiteral("Error");
    std::int32_t ErrorInt = 0;
    bool ErrorBool = false;
    // Raised when a read finds nothing (or only the error default) or the section is empty.
    std::function<void()> OnError;

    // Reads never fail: whatever cannot be found or parsed reads as the error default.
    // Writes throw FileError when the file cannot be written, cannot be read (it is then
    // kept as it is: too large, not a regular file...) or stays locked by another copy.
    QString ReadString(const QString &key) const;
    void WriteString(const QString &key, const QString &value) const;
    std::int32_t ReadInteger(const QString &key) const;
    void WriteInteger(const QString &key, std::int32_t value) const;
    bool ReadBool(const QString &key) const;
    void WriteBool(const QString &key, bool value) const;

    // Whether a write failure should be shown: every write of a run may fail the same way
    // (a locked, oversized or unwritable file), and the user hears of it once, until a
    // write goes through again.
    static bool isNewWriteFailure(const std::exception &e);

    // The file that stands in for the per-user registry.
    static QString registryFile();
    static QString rootKeyName(TRootKey key);

private:
    struct Place {
        QString file;
        QString section;
        bool registry;
    };
    std::optional<Place> place() const;
    std::optional<QString> readRaw(const QString &key) const;
    void writeRaw(const QString &key, const QString &value) const;
    void raiseError() const;
};

// "12", "-7", "0x1F": decimal or "0x" hexadecimal in 32 bits; anything else is nothing.
std::optional<std::int32_t> parseStoredInteger(const QString &text);

// The escaping of values in the settings files (see data_store.cpp).
QString escapeStoredValue(const QString &value);
QString unescapeStoredValue(const QString &text);

} // namespace vq
