#include "print/print_commands.h"

namespace vq {
void attachPrinting(TEditForm &) {}
} // namespace vq
