#pragma once

namespace vq {
class DocumentPort;
void attachSidePanel(DocumentPort &);
} // namespace vq
