#pragma once

namespace vq {
class ShellPort;
// The side panel's tabs and the preview pane of every document window, and the shared document
// source window.
void attachPanels(ShellPort &shell);
} // namespace vq
