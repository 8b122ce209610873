#pragma once

namespace vq {
class ShellPort;
// Tools › HTML Compressor... in every document window.
void attachCompressor(ShellPort &shell);
} // namespace vq
