#pragma once
// How a chosen page reaches the new document.
#include <string_view>

namespace vq {

class Channel;
class DocumentPort;
class ShellPort;

namespace templates {

// The page replaces the active document's text through TempMemo, leaving it unmodified.
// TempMemo ignores the text it already holds, so the same page chosen again runs its
// handler directly (emptying TempMemo instead would empty the document).
void replaceThroughTempMemo(Channel &tempMemo, std::string_view page);

// The page replaces the text of the active document (a new one when none is open) as one
// edit, leaving it modified: the wizards' way.
void fillActiveDocument(ShellPort &shell, std::string_view page);

} // namespace templates
} // namespace vq
