#pragma once
// Errors of the file layer, worded as the user sees them in the error dialog.
#include <stdexcept>
#include <string>

namespace vq {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // "Cannot open file "path". reason" / "Cannot create file "path". reason"
    static FileError cannotOpen(const std::string &path, const std::string &reason);
    static FileError cannotCreate(const std::string &path, const std::string &reason);
};

// Reads a whole file; throws FileError (missing, unreadable, a directory). With a slack
// divisor d the string has room for size / d + 4096 more bytes, so the caller can grow it
// in place.
std::string readWholeFile(const std::string &path, std::size_t slackDivisor = 0);
// Writes atomically (temporary file beside the target, then rename): a failed or
// interrupted write leaves the old file whole. Throws FileError.
void writeFileAtomically(const std::string &path, std::string_view bytes);

} // namespace vq
