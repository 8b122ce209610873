#pragma once

namespace vq {
class TEditForm;
void attachPrinting(TEditForm &);
} // namespace vq
