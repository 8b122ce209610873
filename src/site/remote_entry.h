#pragma once
// One entry of a remote folder listing, as the listing parsers give it and the file view
// shows it.
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace vq {

struct RemoteEntry {
    std::string name;
    bool folder = false;
    bool parent = false;   // the ".." entry the view adds above a folder's own entries
    std::int64_t size = 0; // bytes; not shown for folders
    QDateTime modified;    // invalid when the server gave no time we could read
    QString type;          // type name shown in the Type column
};

// Whether a name from a server's listing may be shown and used as one entry of the current
// folder: not "." or "..", and no "/", "\", NUL, CR or LF that could reach another folder or
// split a command.
bool acceptableRemoteName(std::string_view name);

// Whether a typed or dropped name carries a CR, LF or NUL, which would split an FTP command.
bool breaksCommandLine(std::string_view text);

} // namespace vq
