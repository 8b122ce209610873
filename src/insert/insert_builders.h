#pragma once

namespace vq {
class ShellPort;
// Registers every builder of the insertion dialogs under the name it is clicked by.
void attachInsertBuilders(ShellPort &);
} // namespace vq
