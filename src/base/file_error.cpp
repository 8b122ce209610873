#include "base/file_error.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vq {

FileError FileError::cannotOpen(const std::string &path, const std::string &reason)
{
    return FileError("Cannot open file \"" + path + "\". " + reason);
}

FileError FileError::cannotCreate(const std::string &path, const std::string &reason)
{
    return FileError("Cannot create file \"" + path + "\". " + reason);
}

FileError FileError::notRegular(const std::string &path)
{
    return FileError("\"" + path + "\" is not a regular file.");
}

namespace {

std::string groupedNumber(std::int64_t n)
{
    std::string digits = std::to_string(n);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(size_t(i), ",");
    return digits;
}

std::string describeTooLarge(const std::string &path, std::int64_t size, std::int64_t limit)
{
    std::string s = "Cannot open file \"" + path + "\". It is " + groupedNumber(size) + " bytes, ";
    if (limit >= 0)
        return s + "more than the " + groupedNumber(limit) + " bytes this file may have.";
    return s + "more than this computer's memory can hold.";
}

std::string reasonOf(int err)
{
    std::string s = std::strerror(err);
    if (!s.empty() && s.back() != '.')
        s += '.';
    return s;
}

// A file descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }
    // Closes now; false (errno set) when the close reports a failed write.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::int64_t physicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(pages) * pageSize;
}

// Writes every byte or sets errno and returns false; a short write is not an error by
// itself, but a write that stores nothing is (a full disk may accept part of a block).
bool writeAll(int fd, const char *p, std::size_t n, off_t at = -1)
{
    while (n > 0) {
        const ssize_t w = at >= 0 ? ::pwrite(fd, p, n, at) : ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        p += w;
        n -= size_t(w);
        if (at >= 0)
            at += w;
    }
    return true;
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file beside the target, named so that it is hidden and not taken for the target.
int createSibling(const std::string &target, const char *tag, std::string &name)
{
    std::string templ = folderOf(target) + "/." + baseNameOf(target) + tag + "XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd >= 0)
        name.assign(buf.data());
    return fd;
}

// The user's extended attributes of one file onto another (best effort: a file system
// without them has none to lose).
void copyUserXattrs(int from, int to)
{
    const ssize_t len = ::flistxattr(from, nullptr, 0);
    if (len <= 0)
        return;
    std::vector<char> names(size_t(len) + 1, '\0');
    const ssize_t got = ::flistxattr(from, names.data(), names.size());
    if (got <= 0)
        return;
    for (const char *n = names.data(); n < names.data() + got; n += std::strlen(n) + 1) {
        if (std::strncmp(n, "user.", 5) != 0)
            continue;
        const ssize_t vlen = ::fgetxattr(from, n, nullptr, 0);
        if (vlen < 0)
            continue;
        std::vector<char> value(size_t(vlen) + 1);
        const ssize_t vgot = ::fgetxattr(from, n, value.data(), value.size());
        if (vgot >= 0)
            ::fsetxattr(to, n, value.data(), size_t(vgot), 0);
    }
}

// Read, not set and restored: umask() would briefly change it for every thread.
mode_t defaultNewFileMode()
{
    mode_t mask = 022;
    if (FILE *f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "Umask:", 6) == 0) {
                mask = mode_t(std::strtoul(line + 6, nullptr, 8));
                break;
            }
        std::fclose(f);
    }
    return 0666 & ~mask;
}

// Follows a symbolic link to the file it names, so the link stays a link.
std::string resolvedTarget(const std::string &path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (real)
        return real.get();
    // A dangling link: write where it points.
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlink(path.c_str(), buf.data(), PATH_MAX);
    if (n <= 0)
        return path;
    std::string dest(buf.data(), size_t(n));
    return dest.front() == '/' ? dest : folderOf(path) + "/" + dest;
}

// A new file beside the target renamed over it.
void replaceByRename(const std::string &path, const std::string &target, const struct stat *old,
                     std::string_view bytes)
{
    std::string tmpName;
    Fd tmp(createSibling(target, ".new-", tmpName));
    if (tmp.get() < 0)
        throw FileError::cannotCreate(path, reasonOf(errno));
    auto fail = [&](int err) {
        ::unlink(tmpName.c_str());
        return FileError::cannotCreate(path, reasonOf(err));
    };
    if (!writeAll(tmp.get(), bytes.data(), bytes.size()) || ::fdatasync(tmp.get()) != 0)
        throw fail(errno);
    if (old) {
        // Owner first: a change of owner clears set-id bits that the mode then restores.
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
            // Not permitted to give it away: keep at least the group where we may.
            if (::fchown(tmp.get(), old->st_uid, old->st_gid) != 0 &&
                ::fchown(tmp.get(), uid_t(-1), old->st_gid) != 0) {}
        }
        Fd orig(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (orig.get() >= 0)
            copyUserXattrs(orig.get(), tmp.get());
    }
    if (::fchmod(tmp.get(), old ? (old->st_mode & 07777) : defaultNewFileMode()) != 0)
        throw fail(errno);
    if (!tmp.close())
        throw fail(errno);
    if (::rename(tmpName.c_str(), target.c_str()) != 0)
        throw fail(errno);
    Fd folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

// A file with several hard links must stay the one file they share: write it in place, with
// a backup beside it until the new contents are safely on disk.
void rewriteInPlace(const std::string &path, const std::string &target, std::string_view bytes)
{
    const std::string old = readWholeFile(target);
    std::string backupName;
    {
        Fd backup(createSibling(target, ".backup-", backupName));
        if (backup.get() < 0)
            throw FileError::cannotCreate(path, reasonOf(errno));
        if (!writeAll(backup.get(), old.data(), old.size()) || ::fdatasync(backup.get()) != 0 ||
            !backup.close()) {
            const int err = errno;
            ::unlink(backupName.c_str());
            throw FileError::cannotCreate(path, reasonOf(err));
        }
    }
    Fd f(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (f.get() < 0) {
        const int err = errno;
        ::unlink(backupName.c_str());
        throw FileError::cannotCreate(path, reasonOf(err));
    }
    if (writeAll(f.get(), bytes.data(), bytes.size(), 0) &&
        ::ftruncate(f.get(), off_t(bytes.size())) == 0 && ::fdatasync(f.get()) == 0 && f.close()) {
        ::unlink(backupName.c_str());
        return;
    }
    const int err = errno;
    // Put the old contents back; the space they need is still allocated to the file.
    if (f.get() >= 0 && writeAll(f.get(), old.data(), old.size(), 0) &&
        ::ftruncate(f.get(), off_t(old.size())) == 0 && ::fdatasync(f.get()) == 0) {
        ::unlink(backupName.c_str());
        throw FileError::cannotCreate(path, reasonOf(err));
    }
    throw FileError::cannotCreate(path, reasonOf(err) + " The previous contents are kept in \"" +
                                            backupName + "\".");
}

} // namespace

FileTooLarge::FileTooLarge(const std::string &path, std::int64_t size, std::int64_t limit)
    : FileError(describeTooLarge(path, size, limit)), size_(size)
{}

std::string readWholeFile(const std::string &path, ReadOptions options)
{
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    Fd f(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (f.get() < 0)
        throw FileError::cannotOpen(path, reasonOf(errno));
    struct stat st;
    if (::fstat(f.get(), &st) != 0)
        throw FileError::cannotOpen(path, reasonOf(errno));
    if (S_ISDIR(st.st_mode))
        throw FileError::cannotOpen(path, "Is a directory.");
    if (!S_ISREG(st.st_mode))
        throw FileError::notRegular(path);
    ::fcntl(f.get(), F_SETFL, ::fcntl(f.get(), F_GETFL) & ~O_NONBLOCK);

    const std::int64_t size = st.st_size;
    if (size > options.maxBytes)
        throw FileTooLarge(path, size, options.maxBytes);
    if (size > physicalMemory())
        throw FileTooLarge(path, size, -1);
    std::string bytes;
    try {
        if (options.slackDivisor > 0)
            bytes.reserve(size_t(size) + size_t(size) / options.slackDivisor + 4096);
        // Straight into the string; one byte more than the size shows the end (the file may
        // also have grown since).
        bytes.resize(size_t(size) + 1);
        size_t have = 0;
        for (;;) {
            if (have == bytes.size()) {
                if (std::int64_t(have) >= options.maxBytes)
                    throw FileTooLarge(path, std::int64_t(have) + 1, options.maxBytes);
                bytes.resize(bytes.size() + (1 << 16));
            }
            const ssize_t n = ::read(f.get(), bytes.data() + have, bytes.size() - have);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw FileError::cannotOpen(path, reasonOf(errno));
            }
            if (n == 0)
                break;
            have += size_t(n);
        }
        bytes.resize(have);
    } catch (const std::bad_alloc &) {
        throw FileTooLarge(path, size, -1);
    }
    return bytes;
}

void writeFileAtomically(const std::string &path, std::string_view bytes)
{
    const std::string target = resolvedTarget(path);
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT)
            throw FileError::cannotCreate(path, reasonOf(errno));
        replaceByRename(path, target, nullptr, bytes);
        return;
    }
    if (S_ISDIR(st.st_mode))
        throw FileError::cannotCreate(path, "Is a directory.");
    if (!S_ISREG(st.st_mode))
        throw FileError::notRegular(path);
    if (st.st_nlink > 1)
        rewriteInPlace(path, target, bytes);
    else
        replaceByRename(path, target, &st, bytes);
}

} // namespace vq
