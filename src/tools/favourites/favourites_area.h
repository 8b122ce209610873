#pragma once

namespace vq {
class ShellPort;
// Tools › IE Favorite URLs -> HTML in every document window.
void attachFavourites(ShellPort &shell);
} // namespace vq
