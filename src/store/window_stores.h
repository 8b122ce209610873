#pragma once

namespace vq {
class TFrameForm;
void attachWindowStores(TFrameForm &);
} // namespace vq
