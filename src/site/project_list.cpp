#include "site/project_list.h"

#include "base/file_error.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace vq {

namespace {

// Deep enough for any real project; a larger file is refused before it is read.
constexpr std::int64_t kMaxProjectsBytes = 64 * 1024 * 1024;

// Keeps the file beside itself as it is, replacing an older copy only once the new one is
// whole.
bool keepCopy(const QString &path, const QString &copy)
{
    const QString part = copy + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(path, part))
        return false;
    QFile::remove(copy);
    return QFile::rename(part, copy);
}

} // namespace

TreeText headingOnly() { return {{0, std::string(kProjectsHeading)}}; }

std::optional<std::string> projectName(std::string_view typed)
{
    std::optional<std::string> name = entryCaption(typed);
    if (name)
        name->erase(name->find_last_not_of("\t ") + 1);
    return name;
}

ProjectsLoad loadProjects(const std::string &path)
{
    ProjectsLoad load;
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file)) {
        load.tree = headingOnly();
        return load;
    }
    try {
        TreeTextLimits limits;
        limits.maxBytes = kMaxProjectsBytes;
        TreeTextRead read = readTreeTextFile(path, limits);
        load.tree = std::move(read.items);
        load.message = std::move(read.error);
    } catch (const FileError &e) {
        load.message = e.what();
    }
    if (load.tree.empty())
        load.tree = headingOnly();
    if (load.message.empty())
        return load;
    const QString copy = file + QStringLiteral(".bak");
    if (keepCopy(file, copy)) {
        load.message += "\n\nThe file as it was is kept as \"" + copy.toStdString() + "\".";
    } else {
        load.mayOverwrite = false;
        load.message += "\n\nNo copy of the file could be kept, so it will not be written over.";
    }
    return load;
}

} // namespace vq
