#pragma once

namespace vq {
class ShellPort;
// Tools › File Search... in every document window.
void attachFileSearch(ShellPort &shell);
} // namespace vq
