/*
 * Provides the low-level file steps FileOperator builds on. copyFileWhole streams a file into a
 * QSaveFile; renameFile wraps the system rename and maps its errno to RenameResult; sameFile
 * compares device and inode numbers.
 */
#include "tools/file_tool/file_transfer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

namespace vq {

namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

} // namespace

bool copyFileWhole(const QString &source, const QString &target, const CopyProgress &progress,
                   QString *error)
{
    const QFileInfo info(source);
    if (!info.isFile()) { // a folder, or a FIFO that would never end
        *error = QStringLiteral("It is not a file.");
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    // QSaveFile writes to a temporary file beside `target`. Only commit puts it in place, so any
    // early return leaves `target` as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    const qint64 total = info.size();
    qint64 done = 0;
    // Reads in 1 MiB chunks and reports after each one. For example, a 2.5 MiB file reports 1, 2
    // and 2.5 MiB.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0) {
            *error = in.errorString();
            return false; // the temporary file goes with `out`
        }
        if (n == 0)
            break;
        if (out.write(chunk.constData(), n) != n) {
            *error = out.errorString();
            return false;
        }
        done += n;
        if (progress)
            progress(done, total);
    }
    // Set before commit, so the finished file shows the source's time and permissions from the
    // start.
    out.setFileTime(info.lastModified(), QFileDevice::FileModificationTime);
    out.setPermissions(info.permissions());
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

RenameResult renameFile(const QString &source, const QString &target, bool replace, QString *error)
{
    const QByteArray from = QFile::encodeName(source), to = QFile::encodeName(target);
    int result = -1;
    if (replace) {
        result = std::rename(from.constData(), to.constData());
    } else {
        result =
            ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        // EINVAL or ENOSYS means the no-replace flag itself was refused, not that the rename
        // failed for another reason.
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace flag: look first.
            struct stat st;
            if (::lstat(to.constData(), &st) == 0) {
                // Leaves `result` at -1 so the mapping below returns Exists.
                errno = EEXIST;
            } else {
                result = std::rename(from.constData(), to.constData());
            }
        }
    }
    if (result == 0)
        return RenameResult::Done;
    // Kept before building the message, so later calls cannot change the code that decides the
    // result.
    const int code = errno;
    *error = systemError(code);
    if (code == EEXIST)
        return RenameResult::Exists;
    if (code == EXDEV)
        return RenameResult::OtherFileSystem;
    return RenameResult::Failed;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa, sb;
    // stat follows links, so a link and its target count as one file. If either path does not
    // exist, the answer is false.
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace vq
