#include "panels/document_source.h"

namespace vq {
void attachDocumentSource(TFrameForm &) {}
} // namespace vq
