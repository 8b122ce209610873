#include "insert/snippet_commands.h"

namespace vq {
void attachSnippetCommands(TEditForm &) {}
} // namespace vq
