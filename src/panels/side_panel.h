#pragma once

namespace vq {
class TEditForm;
void attachSidePanel(TEditForm &);
} // namespace vq
