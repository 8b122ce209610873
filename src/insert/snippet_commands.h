#pragma once

namespace vq {
class TEditForm;
void attachSnippetCommands(TEditForm &);
} // namespace vq
