#pragma once
// Folder listings as FTP servers send them: MLSD facts, or LIST lines in the Unix or the DOS
// style. Entries a listing must not give us (".", "..", names with path separators or line
// breaks) are left out, and so are lines that are not entries.
#include "site/remote_entry.h"

#include <QDate>

#include <string_view>
#include <vector>

namespace vq {

std::vector<RemoteEntry> parseMlsd(std::string_view listing);
// `today` dates the Unix style's "Dec 13 04:04", which has no year.
std::vector<RemoteEntry> parseList(std::string_view listing, QDate today = QDate::currentDate());

} // namespace vq
