#pragma once
// What outlives a run besides the windows' own stores: the editor choices made in Settings
// and the recently used files. The shell reads and writes them through a PreferenceStorage;
// the settings store supplies the stored one, and until it does they live in memory.
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace vq {

class PreferenceStorage {
public:
    virtual ~PreferenceStorage() = default;
    // Nothing when the key holds no value.
    virtual std::optional<QString> read(const QString &key) const = 0;
    // May throw (FileError) when the store cannot be written.
    virtual void write(const QString &key, const QString &value) = 0;
};

class MemoryPreferenceStorage : public PreferenceStorage {
public:
    std::optional<QString> read(const QString &key) const override;
    void write(const QString &key, const QString &value) override { values_[key] = value; }

private:
    std::map<QString, QString> values_;
};

struct EditorPreferences {
    QString fontFamily; // empty: the desktop's fixed-width font
    int fontSize = 0;   // points; 0: that font's size
    int tabWidth = 8;   // in blanks
    bool keepIndentation = false;
    bool newDocumentsLf = false; // else CR LF

    static constexpr int kMinTabWidth = 1, kMaxTabWidth = 16;
    static constexpr int kMinFontSize = 4, kMaxFontSize = 96;

    // Values out of range or unreadable keep their defaults.
    static EditorPreferences read(const PreferenceStorage &storage);
    void write(PreferenceStorage &storage) const;
    bool operator==(const EditorPreferences &) const = default;
};

// The last files opened or saved, newest first, without repeats.
class RecentFiles {
public:
    static constexpr int kMax = 10;

    const QStringList &paths() const { return paths_; }
    void add(const QString &path);
    void remove(const QString &path);

    void read(const PreferenceStorage &storage);
    void write(PreferenceStorage &storage) const;

private:
    QStringList paths_;
};

} // namespace vq
