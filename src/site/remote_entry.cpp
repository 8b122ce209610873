/*
 * Checks names for characters that could split an FTP command or reach another remote folder.
 */
#include "site/remote_entry.h"

namespace vq {

bool breaksCommandLine(std::string_view text)
{
    // The explicit length keeps NUL inside the set.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool acceptableRemoteName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of(std::string_view("/\\\r\n\0", 5)) == std::string_view::npos;
}

} // namespace vq
