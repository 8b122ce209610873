#pragma once

namespace vq {
class ShellPort;
// Tools › ClipBook... and Insert › Clipart... in every document window.
void attachClipbook(ShellPort &shell);
} // namespace vq
