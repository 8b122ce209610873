#pragma once
// Turns a true-colour picture into at most 256 indexed colours by the methods of the
// animator's "Color Depth Method" list. Pixels less than half opaque become one transparent
// index of their own.
#include "tools/images/gif_animation.h"

#include <cstdint>
#include <vector>

namespace vq {

// A picture of our own, independent of any toolkit: 0xAARRGGBB, row by row.
struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

// In the order of the list.
enum class ColourReduction {
    FrequencyOfUse, // the most used colours
    Quantizing,     // median cut over the picture's colours
    Truncate784,    // a fixed grid of 7 reds, 8 greens and 4 blues
    Truncate666,    // a fixed grid of 6 levels each
    Tripel          // the most used cells of a 32x32x32 grid, each its cell's mean colour
};

struct IndexedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    GifPalette palette;
    int transparentIndex = -1;
};

// Pictures that already have few enough colours keep them exactly, except under the two
// fixed grids.
IndexedPicture reduceColours(const RgbaPicture &picture, ColourReduction method);

// The index of the palette's colour nearest to `colour` (the first of equals); -1 when empty.
int nearestColour(const GifPalette &palette, GifColor colour);

// The levels of one channel of a fixed grid with `levels` steps from 0 to 255.
std::uint8_t gridLevel(int step, int levels);

} // namespace vq
