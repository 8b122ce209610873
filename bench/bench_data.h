#pragma once
// Generated benchmark data and the checks that every engine must agree on.
#include <cstdint>
#include <string>
#include <string_view>

namespace bench {

enum class Breaks { CrLf, Lf, Mixed };
// About `bytes` of HTML, ~53 bytes a line, the same for the same seed.
std::string generateHtml(std::size_t bytes, Breaks breaks, unsigned seed);
// One paragraph of `bytes` without any break.
std::string generateSingleLine(std::size_t bytes, unsigned seed);

// Hash and line count of a text with every break (CR LF, LF CR, CR, LF) counted as one.
std::uint64_t textHash(std::string_view text);
std::int64_t lineCount(std::string_view text);

// Resident memory of this process in KiB.
long residentKb();

void writeFile(const std::string &path, std::string_view bytes);

} // namespace bench
