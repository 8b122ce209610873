#pragma once

namespace vq {
class DocumentPort;
// The menu entries that insert a fixed text, the page start, the colour picker and the
// extended characters palette.
void attachSnippetCommands(DocumentPort &);
} // namespace vq
