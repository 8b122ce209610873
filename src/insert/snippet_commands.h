#pragma once

namespace vq {
class TEditForm;
class TFrameForm;
// The menu entries that insert a fixed text, the page start, the colour picker and the
// extended characters palette.
void attachSnippetCommands(TEditForm &);
// The main window's builders behind those dialogs' OK buttons.
void attachSnippetBuilders(TFrameForm &);
} // namespace vq
