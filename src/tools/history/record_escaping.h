#pragma once
// Addresses and titles taken from the browser's records come from the web: written into the
// user's page as they are, a '"' or '<' in them would write markup.
#include <QString>

namespace vq {

// '"', '<', '>', blanks and control characters percent-encoded; the rest as it is.
QString safeLinkAddress(const QString &address);
// '&', '<' and '>' as entities.
QString safeLinkText(const QString &text);

} // namespace vq
