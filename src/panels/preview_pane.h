#pragma once

namespace vq {
class TEditForm;
void attachPreview(TEditForm &);
} // namespace vq
