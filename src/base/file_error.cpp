#include "base/file_error.h"

#include <algorithm>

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

std::string readWholeFile(const std::string &path, std::size_t slackDivisor)
{
    const QString qpath = QString::fromStdString(path);
    if (QFileInfo(qpath).isDir())
        throw FileError::cannotOpen(path, "Is a directory.");
    QFile f(qpath);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError::cannotOpen(path, reasonOf(f));
    const auto size = size_t(std::max<qint64>(f.size(), 0));
    std::string bytes;
    if (slackDivisor > 0)
        bytes.reserve(size + size / slackDivisor + 4096);
    // Straight into the string; one byte more than the size shows the end (the file may
    // also have grown since).
    bytes.resize(size + 1);
    size_t have = 0;
    for (;;) {
        if (have == bytes.size())
            bytes.resize(bytes.size() + (1 << 16));
        const qint64 n = f.read(bytes.data() + have, qint64(bytes.size() - have));
        if (n < 0)
            throw FileError::cannotOpen(path, reasonOf(f));
        if (n == 0)
            break;
        have += size_t(n);
    }
    bytes.resize(have);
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
