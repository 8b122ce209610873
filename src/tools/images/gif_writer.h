#pragma once
// Writes a GifAnimation as a GIF file: screen, global colour table, loop block, and per frame
// its comment, graphic control (delay, disposal, transparency) and image, interlaced on request.
#include "tools/images/gif_animation.h"

#include <functional>
#include <string>

namespace vq {

// Told the share of rows written so far, 0 to 100.
using GifProgress = std::function<void(int percent)>;

// Throws GifCodecError for an animation no reader could take back (no frames, a frame
// outside the screen, an index outside its table, more than 256 colours).
std::string encodeGif(const GifAnimation &animation, const GifProgress &progress = {});
// Encodes, then replaces the file whole: a failed save keeps the old file. Throws
// GifCodecError or FileError.
void writeGifFile(const std::string &path, const GifAnimation &animation,
                  const GifProgress &progress = {});

} // namespace vq
