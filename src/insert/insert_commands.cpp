#include "insert/insert_commands.h"

namespace vq {
void attachInsertCommands(TEditForm &) {}
} // namespace vq
