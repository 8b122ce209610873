#include "panels/side_panel.h"

namespace vq {
void attachSidePanel(TEditForm &) {}
} // namespace vq
