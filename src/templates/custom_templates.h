#pragma once
// The user's own templates: copies of the chosen files in a folder of their own inside the
// program folder, listed by file name in "customtemplates.vql" (one name a line, CR LF).
#include <QString>
#include <QStringList>

#include <string>

namespace vq::templates {

class CustomTemplates {
public:
    // `home` is the program folder.
    explicit CustomTemplates(QString home);

    static inline const QString ListFile = QStringLiteral("customtemplates.vql");
    static inline const QString Folder = QStringLiteral("CustomTemplates");
    // A bare file name: not empty, ".", ".." nor holding a folder separator, so a list entry
    // never reaches outside the templates' folder.
    static bool isPlainName(const QString &name);

    const QStringList &names() const { return names_; }
    bool contains(const QString &name) const { return names_.contains(name); }
    QString pathOf(const QString &name) const;

    // Fills the list from the list file when it exists; entries that are not plain names and
    // repeated names are left out. Throws FileError.
    void load();
    // Writes the list file atomically. Throws FileError.
    void save() const;

    // Copies `source` into the folder under its own name (replacing an earlier copy) and lists
    // the name once. Throws FileError; the list is then unchanged.
    void add(const QString &source);
    // Unlists the entry at `index`, then deletes its copy unless another entry names it.
    // Throws FileError when the copy cannot be deleted (the entry is gone all the same).
    void remove(int index);
    // The copy's bytes, line ends as in an opened file. Throws FileError.
    std::string read(const QString &name) const;

private:
    QString home_;
    QStringList names_;
};

} // namespace vq::templates
