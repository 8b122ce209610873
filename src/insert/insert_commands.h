#pragma once

namespace vq {
class DocumentPort;
void attachInsertCommands(DocumentPort &);
} // namespace vq
