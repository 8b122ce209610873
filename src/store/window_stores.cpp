#include "store/window_stores.h"

namespace vq {
void attachWindowStores(TFrameForm &) {}
} // namespace vq
