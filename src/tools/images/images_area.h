#pragma once

namespace vq {
class ShellPort;
// Tools › BMP To GIF..., GIF To BMP..., GIF De-Animation... and Gif Animator... in every
// document window; the animator's palette window, made once.
void attachImages(ShellPort &shell);
} // namespace vq
