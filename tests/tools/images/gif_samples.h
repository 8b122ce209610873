#pragma once
// Small animations of our own making for the image tool tests.
#include "tools/images/gif_animation.h"

namespace vq::test {

inline GifPalette samplePalette(int colours)
{
    GifPalette p;
    for (int i = 0; i < colours; ++i)
        p.push_back({std::uint8_t(i * 37), std::uint8_t(255 - i * 11), std::uint8_t(i * 5)});
    return p;
}

// A frame whose pixels run through its palette, so every row differs (interlacing shows).
inline GifFrame sampleFrame(int width, int height, GifPalette palette, int left = 0, int top = 0)
{
    GifFrame f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    for (int i = 0; i < width * height; ++i)
        f.pixels.push_back(std::uint8_t((i + i / width) % int(palette.size())));
    f.palette = std::move(palette);
    return f;
}

// `frames` frames of 8x6 on an 8x6 screen, sharing the global table, each 100 ms.
inline GifAnimation sampleAnimation(int frames)
{
    GifAnimation a;
    a.width = 8;
    a.height = 6;
    a.globalPalette = samplePalette(4);
    a.looping = true;
    for (int i = 0; i < frames; ++i) {
        GifFrame f = sampleFrame(8, 6, a.globalPalette);
        f.pixels[0] = std::uint8_t(i % 4); // tells the frames apart
        f.delayMs = 100;
        a.frames.push_back(f);
    }
    return a;
}

} // namespace vq::test
