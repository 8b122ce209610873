#pragma once
// The file list: the full paths of the files the user opens often, kept one a line in
// "filelist.vql" in the program folder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// Paths as bytes, exactly as the file holds them, so they are written back unchanged.
using FileList = std::vector<std::string>;

// Files larger than this are refused rather than read.
inline constexpr std::int64_t kMaxFileListBytes = 16 * 1024 * 1024;

// Lines end with CR LF, LF or CR; empty lines are no entries.
FileList parseFileList(std::string_view bytes);
// Each entry followed by CR LF; an empty list is an empty file.
std::string formatFileList(const FileList &list);

// A path with a line break would come back as two entries (Linux allows both in names).
bool breaksLines(std::string_view path);
// What the user is told when such a path is refused.
std::string lineBreakRefusal(std::string_view path);

// Appends each path not listed yet, in order, and returns how many. Paths are compared
// exactly: Linux names that differ by case are different files.
std::size_t appendNew(FileList &list, const std::vector<std::string> &paths);

struct FileListLoad {
    bool found = false;
    FileList list;
    std::string error; // the file exists but could not be read
};
FileListLoad readFileListFile(const std::string &path);

// Writes the list only after a change, and tells a failing save once until one succeeds.
class FileListSaver {
public:
    explicit FileListSaver(std::string path) : path_(std::move(path)) {}

    void changed() { dirty_ = true; }
    bool pending() const { return dirty_; }
    // Writes the list when it changed since the last good save, or when `always`. Returns the
    // failure to report: the first one after a success, nothing for the repeats.
    std::optional<std::string> save(const FileList &list, bool always = false);

private:
    std::string path_;
    bool dirty_ = false;
    bool failing_ = false;
};

} // namespace vq
