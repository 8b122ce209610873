/*
 * Converts between codec frames and 0xAARRGGBB pictures. frameFromPicture hands a picture to
 * colour reduction and moves the result into a frame, and frameToPicture looks up each index in
 * the frame's own table. composeAnimation replays the frames onto one screen-sized picture that
 * starts in backgroundColour. After each frame is drawn it takes a copy, then applies that frame's
 * disposal before the next frame is drawn.
 */
#include "tools/images/gif_pictures.h"

namespace vq {

namespace {

// Full alpha over the table's red, green and blue: {255, 0, 16} gives 0xFFFF0010.
std::uint32_t argbOf(GifColor c) { return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b; }

} // namespace

GifFrame frameFromPicture(const RgbaPicture &picture, ColourReduction method)
{
    IndexedPicture reduced = reduceColours(picture, method);
    GifFrame f;
    f.width = reduced.width;
    f.height = reduced.height;
    f.pixels = std::move(reduced.pixels);
    f.palette = std::move(reduced.palette);
    f.transparentIndex = reduced.transparentIndex;
    return f;
}

RgbaPicture frameToPicture(const GifFrame &frame, const std::uint32_t *background)
{
    RgbaPicture p{frame.width, frame.height, {}};
    p.pixels.reserve(frame.pixels.size());
    for (const std::uint8_t index : frame.pixels) {
        // The transparent index becomes the given background, or 0 (fully transparent) without
        // one. An index past the table becomes opaque black.
        if (int(index) == frame.transparentIndex)
            p.pixels.push_back(background ? *background : 0u);
        else
            p.pixels.push_back(index < frame.palette.size() ? argbOf(frame.palette[index])
                                                            : 0xFF000000u);
    }
    return p;
}

std::uint32_t backgroundColour(const GifAnimation &a)
{
    // A negative index, or one past the global table, falls back to opaque white.
    if (a.backgroundIndex >= 0 && std::size_t(a.backgroundIndex) < a.globalPalette.size())
        return argbOf(a.globalPalette[std::size_t(a.backgroundIndex)]);
    return 0xFFFFFFFFu;
}

std::vector<RgbaPicture> composeAnimation(const GifAnimation &a, std::size_t count)
{
    const std::uint32_t background = backgroundColour(a);
    RgbaPicture screen{a.width, a.height,
                       std::vector<std::uint32_t>(std::size_t(a.width) * a.height, background)};
    std::vector<RgbaPicture> shown;
    for (const GifFrame &f : a.frames) {
        if (shown.size() == count)
            break;
        const RgbaPicture before = screen;
        // Visits each frame pixel that lands on the screen and passes on the screen pixel, the
        // frame index and the screen index. Parts of the frame hanging off the screen are skipped.
        auto eachPixel = [&](auto &&draw) {
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x) {
                    const int sx = f.left + x, sy = f.top + y;
                    if (sx >= 0 && sy >= 0 && sx < a.width && sy < a.height)
                        draw(screen.pixels[std::size_t(sy) * a.width + sx],
                             std::size_t(y) * f.width + x, std::size_t(sy) * a.width + sx);
                }
        };
        eachPixel([&](std::uint32_t &to, std::size_t from, std::size_t) {
            const std::uint8_t index = f.pixels[from];
            if (int(index) != f.transparentIndex && index < f.palette.size())
                to = argbOf(f.palette[index]);
        });
        // The copy is taken before disposal, so each entry shows the frame as drawn. Disposal only
        // changes what the next frame is drawn over.
        shown.push_back(screen);
        if (f.disposal == GifDisposal::RestoreBackground)
            eachPixel([&](std::uint32_t &to, std::size_t, std::size_t) { to = background; });
        else if (f.disposal == GifDisposal::RestorePrevious)
            eachPixel(
                [&](std::uint32_t &to, std::size_t, std::size_t at) { to = before.pixels[at]; });
    }
    return shown;
}

} // namespace vq
