/*
 * Reads and writes a list of paths stored one per line. parseFileList accepts CR, LF or CRLF and
 * drops empty lines, and formatFileList writes CRLF after every path. appendNew adds only the
 * paths not yet listed. readFileListFile loads a size-capped file, and FileListSaver writes only
 * when the list is dirty or the write is forced, reporting a run of failures once.
 */
#include "site/file_list.h"

#include "base/file_error.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace vq {

FileList parseFileList(std::string_view bytes)
{
    FileList list;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Example: "a\r\n\nb" gives "a"; the CRLF is skipped as a pair; the empty line at index 3
        // is dropped; then "b" follows. A lone CR also ends a line.
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        if (end > start)
            list.emplace_back(bytes.substr(start, end - start));
        // When end equals the size, substr returns an empty view, so start moves past the end and
        // the loop stops.
        start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return list;
}

std::string formatFileList(const FileList &list)
{
    std::string out;
    // The last path gets CRLF too. A list with no empty paths and no line breaks, which
    // breaksLines checks, parses back unchanged.
    for (const std::string &path : list) {
        out += path;
        out += "\r\n";
    }
    return out;
}

bool breaksLines(std::string_view path) { return path.find_first_of("\r\n") != path.npos; }

std::string lineBreakRefusal(std::string_view path)
{
    return "The name of the file \"" + std::string(path) +
           "\" holds a line break, which the list cannot keep. Rename the file to add it.";
}

std::size_t appendNew(FileList &list, const std::vector<std::string> &paths)
{
    // The set is seeded with the listed paths, so duplicates inside paths are added once; the
    // comparison is exact string equality.
    std::unordered_set<std::string> listed(list.begin(), list.end());
    std::size_t added = 0;
    for (const std::string &path : paths)
        if (listed.insert(path).second) {
            list.push_back(path);
            ++added;
        }
    return added;
}

FileListLoad readFileListFile(const std::string &path)
{
    FileListLoad load;
    // A missing file gives found false, an empty list and no error.
    if (!QFileInfo::exists(QString::fromStdString(path)))
        return load;
    load.found = true;
    try {
        ReadOptions options;
        // The read is capped at kMaxFileListBytes; a FileError becomes load.error while found
        // stays true.
        options.maxBytes = kMaxFileListBytes;
        load.list = parseFileList(readWholeFile(path, options));
    } catch (const FileError &e) {
        load.error = e.what();
    }
    return load;
}

std::optional<std::string> FileListSaver::save(const FileList &list, bool always)
{
    if (!dirty_ && !always)
        return std::nullopt;
    try {
        writeFileAtomically(path_, formatFileList(list));
    } catch (const FileError &e) {
        dirty_ = true; // the next tick tries again
        // Only the first failure in a run returns its message; later ones return nothing until a
        // successful save resets failing_.
        if (std::exchange(failing_, true))
            return std::nullopt;
        return e.what();
    }
    dirty_ = false;
    failing_ = false;
    return std::nullopt;
}

} // namespace vq
