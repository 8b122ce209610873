#pragma once
// An animated GIF as the animator edits it: the logical screen, its frames and what the file
// says about them. Every frame carries its own colour table (its local one, or a copy of the
// global one), so a frame can be moved, cut and pasted without its colours changing.
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

struct GifColor {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const GifColor &, const GifColor &) = default;
};
using GifPalette = std::vector<GifColor>;

// What happens to a frame's area before the next frame is drawn ("Undraw Method").
enum class GifDisposal { Undefined = 0, Leave = 1, RestoreBackground = 2, RestorePrevious = 3 };

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // width * height indices into palette, row by row
    GifPalette palette;
    int delayMs = 0; // the file counts in 1/100 s
    GifDisposal disposal = GifDisposal::Undefined;
    int transparentIndex = -1; // -1: none
    bool interlaced = false;
    std::string comment; // the comment written before this image
    friend bool operator==(const GifFrame &, const GifFrame &) = default;
};

struct GifAnimation {
    int width = 0, height = 0; // the logical screen
    GifPalette globalPalette;  // may be empty
    int backgroundIndex = 0;   // into globalPalette
    std::string version = "89a";
    bool looping = false;
    int repeatCount = 0; // 0: for ever
    std::string trailingComment;
    std::vector<GifFrame> frames;
    friend bool operator==(const GifAnimation &, const GifAnimation &) = default;
};

// The order in which a frame's rows stand in the file: top to bottom, or in the four passes of
// an interlaced image.
std::vector<int> gifRowOrder(int height, bool interlaced);

// A frame's colours turned to grey, its indices unchanged.
void makeGrayscale(GifPalette &palette);
// Every frame and the global table to grey.
void makeGrayscale(GifAnimation &animation);

} // namespace vq
