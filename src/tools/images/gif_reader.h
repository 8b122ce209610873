#pragma once
// Reads GIF 87a and 89a files into a GifAnimation. Input is untrusted: whatever giflib lets
// through is checked (colour tables, indices, frame bounds, sizes), so a bad file gives a
// GifCodecError and never a crash.
#include "tools/images/gif_animation.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vq {

// Larger screens or frames are refused (GifPictureTooLarge) before anything is allocated.
inline constexpr std::int64_t GifMaxPixels = std::int64_t(1) << 25;
// All frames of one file together.
inline constexpr std::int64_t GifMaxTotalPixels = std::int64_t(1) << 28;
inline constexpr std::int64_t GifMaxFileBytes = std::int64_t(256) << 20;

// Throws GifCodecError.
GifAnimation decodeGif(std::string_view bytes);
// Throws FileError when the file cannot be read, GifCodecError when it is not a good GIF.
GifAnimation readGifFile(const std::string &path);

} // namespace vq
