#pragma once

namespace vq {
class ShellPort;
// Printing from every document window.
void attachPrint(ShellPort &shell);
} // namespace vq
