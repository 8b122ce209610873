#pragma once
// Texts built into the program as Qt resources (menus, snippets, trees, templates).
#include <QString>

#include <string>
#include <string_view>

namespace vq {

// The bytes of the resource at `path` (":/..."). A missing one is a fault of the build, not of
// the user's files: std::logic_error.
std::string embeddedText(const QString &path);

// `text` with every line ended by CR LF, the last one too: how a memo's text reads.
std::string asMemoLines(std::string_view text);

} // namespace vq
