#pragma once

namespace vq {
class TFrameForm;
void attachDocumentSource(TFrameForm &);
} // namespace vq
