#pragma once
// Copying and renaming single files so that no file is ever half written or silently
// replaced.
#include <QString>

#include <functional>

namespace vq {

// Bytes done of the total, while a copy runs.
using CopyProgress = std::function<void(qint64 done, qint64 total)>;

// Copies the file at `source` to `target` under a temporary name first, so `target` is either
// untouched or the whole copy; an existing `target` is replaced. The copy keeps the source's
// permissions and modification time. False with `error` set on failure.
bool copyFileWhole(const QString &source, const QString &target, const CopyProgress &progress,
                   QString *error);

enum class RenameResult { Done, Exists, OtherFileSystem, Failed };
// Renames `source` to `target`; an existing `target` is replaced only when `replace` is set.
RenameResult renameFile(const QString &source, const QString &target, bool replace, QString *error);

// Whether the two paths name one file (links and "..", or the same file reached twice).
bool sameFile(const QString &a, const QString &b);

} // namespace vq
