#pragma once

namespace vq {
class ShellPort;
// Tools › File Tool... in every document window.
void attachFileTool(ShellPort &shell);
} // namespace vq
