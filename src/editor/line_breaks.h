#pragma once
// The line breaks of a document's file. The editor keeps every break as CR LF in memory; a
// file is written back with the breaks it was read with, so saving a Unix file changes no line.
#include <string>
#include <string_view>

namespace vq {

enum class LineBreak { CrLf, Lf, Cr };

// The most frequent break of the file's bytes (CR LF, lone LF, lone CR); CR LF when there is
// none or on a tie with it.
LineBreak dominantBreak(std::string_view fileBytes);

// The CR LF text with every CR LF pair written as `style`; other bytes as they are.
std::string withBreaks(std::string_view crlfText, LineBreak style);

// As the status bar shows it: "CR LF", "LF", "CR".
const char *breakName(LineBreak style);

} // namespace vq
