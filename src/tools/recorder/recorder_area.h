#pragma once

namespace vq {
class ShellPort;
// Tools › HD Sound Recorder... in every document window.
void attachRecorder(ShellPort &shell);
} // namespace vq
