#pragma once
// Between frames and true-colour pictures: a picture becomes a frame by colour reduction, a
// frame becomes a picture on its own or drawn onto the screen as a viewer shows it.
#include "tools/images/colour_reduction.h"
#include "tools/images/gif_animation.h"

#include <cstdint>
#include <vector>

namespace vq {

GifFrame frameFromPicture(const RgbaPicture &picture, ColourReduction method);
// The frame alone at its own size; its transparent pixels get the animation's background
// colour when `background` is given, else stay transparent.
RgbaPicture frameToPicture(const GifFrame &frame, const std::uint32_t *background = nullptr);
// The screen's background colour as 0xFFRRGGBB (white without a global colour table).
std::uint32_t backgroundColour(const GifAnimation &animation);
// The screen after each frame is drawn, honouring every frame's disposal, as viewers play it.
// The screen starts in the background colour. `count` limits how many frames are drawn.
std::vector<RgbaPicture> composeAnimation(const GifAnimation &animation,
                                          std::size_t count = SIZE_MAX);

} // namespace vq
