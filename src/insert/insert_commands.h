#pragma once

namespace vq {
class TEditForm;
void attachInsertCommands(TEditForm &);
} // namespace vq
