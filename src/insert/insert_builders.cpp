#include "insert/insert_builders.h"

namespace vq {
void attachInsertBuilders(TFrameForm &) {}
} // namespace vq
