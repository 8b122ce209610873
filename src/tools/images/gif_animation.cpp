/*
 * Helpers over the GifAnimation model: the order in which a frame's rows are stored in the file,
 * and turning colour tables to grey in place.
 */
#include "tools/images/gif_animation.h"

#include <algorithm>
#include <utility>

namespace vq {

std::vector<int> gifRowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(std::size_t(std::max(height, 0)));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // The four interlace passes take every 8th row from 0, every 8th from 4, every 4th from 2 and
    // every 2nd from 1; height 5 gives 0, 4, 2, 1, 3.
    for (const auto &[start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < height; y += step)
            rows.push_back(y);
    return rows;
}

void makeGrayscale(GifPalette &palette)
{
    for (GifColor &c : palette) {
        // ITU-R BT.601 weights, in integers so the result does not depend on rounding modes.
        const auto grey = std::uint8_t((299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000);
        c = {grey, grey, grey};
    }
}

void makeGrayscale(GifAnimation &animation)
{
    makeGrayscale(animation.globalPalette);
    for (GifFrame &f : animation.frames)
        makeGrayscale(f.palette);
}

} // namespace vq
