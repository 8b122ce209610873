#pragma once
// The user's freedesktop trash.
#include <QString>

#include <optional>

namespace vq {

// Moves `path` into the trash, with its ".trashinfo" beside it, and gives the path it now has.
// Nothing when it could not go there; the file then stays where it was and `error` says why.
std::optional<QString> moveToTrash(const QString &path, QString *error);

} // namespace vq
