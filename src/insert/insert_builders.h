#pragma once

namespace vq {
class TFrameForm;
void attachInsertBuilders(TFrameForm &);
} // namespace vq
