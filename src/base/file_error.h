#pragma once
// Errors of the file layer, worded as the user sees them in the error dialog, and the two
// ways the program reads and writes whole files.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vq {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // "Cannot open file "path". reason" / "Cannot create file "path". reason"
    static FileError cannotOpen(const std::string &path, const std::string &reason);
    static FileError cannotCreate(const std::string &path, const std::string &reason);
    // ""path" is not a regular file."
    static FileError notRegular(const std::string &path);
};

// A file larger than the reader's limit (or than memory can hold).
class FileTooLarge : public FileError {
public:
    FileTooLarge(const std::string &path, std::int64_t size, std::int64_t limit);
    std::int64_t size() const { return size_; }

private:
    std::int64_t size_;
};

struct ReadOptions {
    // The string gets room for size / slackDivisor + 4096 more bytes, so the caller can grow
    // it in place (0: no room).
    std::size_t slackDivisor = 0;
    // Larger files throw FileTooLarge before anything is read.
    std::int64_t maxBytes = std::numeric_limits<std::int64_t>::max();
};

// Reads a whole regular file. Throws FileError: missing, unreadable, a directory, not a
// regular file (a FIFO or device would block or never end), or FileTooLarge.
std::string readWholeFile(const std::string &path, ReadOptions options = {});

// Replaces the file's contents so that a failed or interrupted write leaves the old file
// whole: a temporary file beside it, every write checked, synced, then renamed over it.
// The new file keeps the old one's owner and group (where permitted), mode and user
// extended attributes; a file with more than one hard link is rewritten in place after a
// backup copy beside it, so its links keep sharing it. Throws FileError.
void writeFileAtomically(const std::string &path, std::string_view bytes);

} // namespace vq
