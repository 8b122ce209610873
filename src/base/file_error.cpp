#include "base/file_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>


namespace vq {

FileError FileError::cannotOpen(const std::string &path, const std::string &reason)
{
    return FileError("Cannot open file \"" + path + "\". " + reason);
}

FileError FileError::cannotCreate(const std::string &path, const std::string &reason)
{
    return FileError("Cannot create file \"" + path + "\". " + reason);
}

namespace {
std::string reasonOf(const QFileDevice &f)
{
    std::string s = f.errorString().toStdString();
    if (!s.empty() && s.back() != '.')
        s += '.';
    return s;
}
} // namespace

std::string readWholeFile(const std::string &path)
{
    const QString qpath = QString::fromStdString(path);
    if (QFileInfo(qpath).isDir())
        throw FileError::cannotOpen(path, "Is a directory.");
    QFile f(qpath);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError::cannotOpen(path, reasonOf(f));
    std::string bytes;
    const qint64 size = f.size();
    if (size > 0)
        bytes.reserve(size_t(size));
    char chunk[1 << 16];
    for (;;) {
        const qint64 n = f.read(chunk, sizeof chunk);
        if (n < 0)
            throw FileError::cannotOpen(path, reasonOf(f));
        if (n == 0)
            break;
        bytes.append(chunk, size_t(n));
    }
    return bytes;
}

void writeFileAtomically(const std::string &path, std::string_view bytes)
{
    const QString qpath = QString::fromStdString(path);
    if (QFileInfo(qpath).isDir())
        throw FileError::cannotCreate(path, "Is a directory.");
    QSaveFile f(qpath);
    if (!f.open(QIODevice::WriteOnly))
        throw FileError::cannotCreate(path, reasonOf(f));
    const char *p = bytes.data();
    qint64 left = qint64(bytes.size());
    while (left > 0) {
        const qint64 n = f.write(p, left);
        if (n <= 0) {
            const std::string why = reasonOf(f);
            f.cancelWriting();
            throw FileError::cannotCreate(path, why);
        }
        p += n;
        left -= n;
    }
    if (!f.commit())
        throw FileError::cannotCreate(path, reasonOf(f));
}

} // namespace vq
