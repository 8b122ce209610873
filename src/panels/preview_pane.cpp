#include "panels/preview_pane.h"

namespace vq {
void attachPreview(TEditForm &) {}
} // namespace vq
