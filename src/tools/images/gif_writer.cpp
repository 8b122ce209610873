/*
 * Encodes a GifAnimation into an in-memory string through giflib's callback writer. check
 * validates the whole animation before giflib is opened. encodeGif then writes the screen with its
 * global table and the optional loop block. For each frame it writes the comment, control block,
 * descriptor and rows, and it ends with the trailing comment. Colour tables are held by makeMap's
 * owning pointer, and the guard closes the handle unless closing has already been tried.
 */
#include "tools/images/gif_writer.h"

#include "base/file_error.h"
#include "tools/images/gif_error.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace vq {

namespace {

// Appends to the std::string passed to EGifOpen and reports every byte as written.
int writeSink(GifFileType *gif, const GifByteType *bytes, int n)
{
    static_cast<std::string *>(gif->UserData)
        ->append(reinterpret_cast<const char *>(bytes), std::size_t(n));
    return n;
}

struct OpenGif {
    GifFileType *gif;
    // Set before EGifCloseFile is called by hand, so the destructor does not close the handle a
    // second time.
    bool closed = false;
    ~OpenGif()
    {
        int ignored = 0;
        if (!closed)
            EGifCloseFile(gif, &ignored);
    }
};

struct MapDeleter {
    void operator()(ColorMapObject *m) const { GifFreeMapObject(m); }
};
using ColorMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// GIF tables hold a power of two colours: the rest is padded with black.
ColorMap makeMap(const GifPalette &palette)
{
    if (palette.empty())
        return nullptr;
    if (palette.size() > 256)
        throw GifCodecError(GifTooManyColors);
    // The smallest power of two, starting from 2, that holds the palette: 1 colour gives 2, and 5
    // give 8 with entries 5 to 7 black.
    int count = 2;
    while (std::size_t(count) < palette.size())
        count *= 2;
    std::vector<GifColorType> colours(std::size_t(count), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    ColorMap map(GifMakeMapObject(count, colours.data()));
    if (!map)
        throw GifCodecError(E_GIF_ERR_NOT_ENOUGH_MEM);
    return map;
}

[[noreturn]] void fail(GifFileType *gif)
{
    throw GifCodecError(gif->Error != 0 ? gif->Error : E_GIF_ERR_WRITE_FAILED);
}

// Refuses up front anything the encoder could not write, so giflib never sees a frame out of
// bounds or an index past its table.
void check(const GifAnimation &a)
{
    if (a.frames.empty())
        throw GifCodecError(GifNoImages);
    // Screen sizes are 16-bit fields in the file, hence the 65535 limit.
    if (a.width <= 0 || a.height <= 0 || a.width > 65535 || a.height > 65535)
        throw GifCodecError(GifImageOutsideScreen);
    // The background index matters only with a global table; a negative one converts to a huge
    // size and is refused.
    if (!a.globalPalette.empty() && std::size_t(a.backgroundIndex) >= a.globalPalette.size())
        throw GifCodecError(GifBackgroundOutOfRange);
    for (const GifFrame &f : a.frames) {
        if (f.width <= 0 || f.height <= 0 || f.left < 0 || f.top < 0 ||
            f.left + f.width > a.width || f.top + f.height > a.height)
            throw GifCodecError(GifImageOutsideScreen);
        if (f.pixels.size() != std::size_t(f.width) * std::size_t(f.height))
            throw GifCodecError(GifImageDataMissing);
        if (f.palette.empty())
            throw GifCodecError(E_GIF_ERR_NO_COLOR_MAP);
        if (f.palette.size() > 256)
            throw GifCodecError(GifTooManyColors);
        const std::size_t colours = f.palette.size();
        if (std::any_of(f.pixels.begin(), f.pixels.end(), [&](auto p) { return p >= colours; }))
            throw GifCodecError(GifPixelOutOfRange);
    }
}

// In blocks of our own: EGifPutComment would stop at a NUL byte.
void putComment(GifFileType *gif, const std::string &comment)
{
    if (comment.empty())
        return;
    if (EGifPutExtensionLeader(gif, COMMENT_EXT_FUNC_CODE) == GIF_ERROR)
        fail(gif);
    // Sub-blocks hold at most 255 bytes, so a 600-byte comment goes as 255, 255 and 90.
    for (std::size_t at = 0; at < comment.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, comment.size() - at);
        if (EGifPutExtensionBlock(gif, int(n), comment.data() + at) == GIF_ERROR)
            fail(gif);
    }
    if (EGifPutExtensionTrailer(gif) == GIF_ERROR)
        fail(gif);
}

void putLoop(GifFileType *gif, int repeatCount)
{
    // The count is written low byte first: 300 becomes 44, 1. Values outside 0 to 65535 are
    // clamped.
    const auto count = std::uint16_t(std::clamp(repeatCount, 0, 65535));
    GifByteType loop[3] = {1, GifByteType(count & 0xFF), GifByteType(count >> 8)};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 3, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR)
        fail(gif);
}

void putControl(GifFileType *gif, const GifFrame &f)
{
    GraphicsControlBlock gcb;
    gcb.DisposalMode = int(f.disposal);
    gcb.UserInputFlag = false;
    // Milliseconds to hundredths, rounding down: 75 ms gives 7, and anything under 10 ms gives 0.
    gcb.DelayTime = std::clamp(f.delayMs / 10, 0, 65535);
    // An index outside the frame's table is written as no transparency rather than refused.
    gcb.TransparentColor =
        f.transparentIndex >= 0 && std::size_t(f.transparentIndex) < f.palette.size()
            ? f.transparentIndex
            : NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    const std::size_t n = EGifGCBToExtension(&gcb, block);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), block) == GIF_ERROR)
        fail(gif);
}

} // namespace

std::string encodeGif(const GifAnimation &a, const GifProgress &progress)
{
    check(a);
    std::string out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, writeSink, &error);
    if (!gif)
        throw GifCodecError(error);
    OpenGif guard{gif};
    // Any version other than 87a writes an 89a header.
    EGifSetGifVersion(gif, a.version != "87a");

    const ColorMap global = makeMap(a.globalPalette);
    // Colour resolution is 8 bits. Without a global table the background index is written as 0.
    if (EGifPutScreenDesc(gif, a.width, a.height, 8, global ? a.backgroundIndex : 0,
                          global.get()) == GIF_ERROR)
        fail(gif);
    // The loop block comes right after the screen descriptor, before any frame.
    if (a.looping)
        putLoop(gif, a.repeatCount);

    // Progress is counted in rows over all frames. The total is never 0, since check requires at
    // least one frame of positive height.
    std::int64_t rows = 0, done = 0;
    for (const GifFrame &f : a.frames)
        rows += f.height;
    for (const GifFrame &f : a.frames) {
        putComment(gif, f.comment);
        // A frame with no delay, no disposal and no transparency gets no control block.
        if (f.delayMs != 0 || f.disposal != GifDisposal::Undefined || f.transparentIndex >= 0)
            putControl(gif, f);
        // A frame whose table equals the global one writes no table of its own and uses the global
        // table.
        const ColorMap local = f.palette == a.globalPalette ? nullptr : makeMap(f.palette);
        // giflib forgets the previous image's table when this one has none: freed here.
        if (!local && gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        if (EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local.get()) ==
            GIF_ERROR)
            fail(gif);
        // giflib writes rows in the order given; an interlaced image wants them in four passes.
        for (const int y : gifRowOrder(f.height, f.interlaced)) {
            auto *row = const_cast<GifPixelType *>(f.pixels.data() + std::size_t(y) * f.width);
            if (EGifPutLine(gif, row, f.width) == GIF_ERROR)
                fail(gif);
            // Reported every 64 rows and at the last row: with 1000 rows, row 64 gives 6 and row
            // 1000 gives 100.
            if (progress && (++done % 64 == 0 || done == rows))
                progress(int(done * 100 / rows));
        }
    }
    // Written after the last image, where decodeGif reads it back as trailingComment.
    putComment(gif, a.trailingComment);
    guard.closed = true;
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        throw GifCodecError(error);
    return out;
}

void writeGifFile(const std::string &path, const GifAnimation &animation,
                  const GifProgress &progress)
{
    // The whole file is encoded before the file is touched, so an encoding error leaves the file
    // as it was.
    writeFileAtomically(path, encodeGif(animation, progress));
}

} // namespace vq
