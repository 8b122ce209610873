#pragma once

namespace vq {
class ShellPort;
// The settings stores of the main window and the settings window.
void attachStore(ShellPort &shell);
} // namespace vq
