/*
 * Keeps the ordered list of custom template names in memory, loads and saves it as a CR LF file in
 * the program folder, and copies, deletes and reads the template files in the folder beside it.
 * load and add accept only names that pass isPlainName, so pathOf stays inside that folder. The
 * list file is written only by save.
 */
#include "templates/custom_templates.h"

#include "base/file_error.h"
#include "editor/text_buffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vq::templates {

CustomTemplates::CustomTemplates(QString home) : home_(std::move(home)) {}

bool CustomTemplates::isPlainName(const QString &name)
{
    // An embedded NUL character is refused as well.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\\') && !name.contains(QChar(0));
}

QString CustomTemplates::pathOf(const QString &name) const
{
    return home_ + '/' + Folder + '/' + name;
}

void CustomTemplates::load()
{
    // The list is cleared first, so a missing list file leaves it empty.
    names_.clear();
    const QString list = home_ + '/' + ListFile;
    if (!QFileInfo::exists(list))
        return;
    const std::string bytes = readWholeFile(list.toStdString());
    // Normalising first makes LF and CR LF files split the same way. A trailing break leaves an
    // empty last line, which isPlainName drops.
    for (const QString &line : QString::fromUtf8(normaliseBreaks(bytes)).split("\r\n")) {
        if (isPlainName(line) && !names_.contains(line))
            names_ << line;
    }
}

void CustomTemplates::save() const
{
    std::string bytes;
    for (const QString &name : names_)
        bytes += name.toUtf8().toStdString() + "\r\n";
    writeFileAtomically((home_ + '/' + ListFile).toStdString(), bytes);
}

void CustomTemplates::add(const QString &source)
{
    const QString name = QFileInfo(source).fileName();
    if (!isPlainName(name))
        throw FileError::cannotOpen(source.toStdString(), "Not a file name.");
    // The source is read before the folder is made, so an unreadable source throws with the folder
    // untouched.
    const std::string bytes = readWholeFile(source.toStdString());
    const QString target = pathOf(name);
    if (!QDir(home_).mkpath(Folder))
        throw FileError::cannotCreate(target.toStdString(), "The folder cannot be made.");
    writeFileAtomically(target.toStdString(), bytes);
    // Adding a name that is already listed replaces its copy and keeps a single entry.
    if (!names_.contains(name))
        names_ << name;
}

void CustomTemplates::remove(int index)
{
    if (index < 0 || index >= names_.size())
        return;
    const QString name = names_.takeAt(index);
    // If another entry still names this copy, the file is kept.
    if (names_.contains(name))
        return;
    QFile copy(pathOf(name));
    // A copy that is already missing counts as removed; only a failed deletion throws.
    if (copy.exists() && !copy.remove())
        throw FileError("Cannot delete file \"" + pathOf(name).toStdString() + "\". " +
                        copy.errorString().toStdString());
}

std::string CustomTemplates::read(const QString &name) const
{
    return normaliseBreaks(readWholeFile(pathOf(name).toStdString()));
}

} // namespace vq::templates
