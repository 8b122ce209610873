/*
 * Decodes GIF bytes held in memory through giflib's callback reader. decodeGif walks the records
 * in file order. Extensions fill a Pending with the next image's control block and comments, and
 * each image descriptor turns them into a frame and then clears them. Screen, frame and total
 * sizes, colour tables and indices are checked as they are read, and each failure is thrown as
 * GifCodecError. The guard closes giflib's handle on every exit.
 */
#include "tools/images/gif_reader.h"

#include "base/file_error.h"
#include "tools/images/gif_error.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

// The bytes giflib reads from and how far it has read; `at` never passes the size.
struct Source {
    std::string_view bytes;
    std::size_t at = 0;
};

int readSource(GifFileType *gif, GifByteType *out, int wanted)
{
    auto *s = static_cast<Source *>(gif->UserData);
    // Hands over at most what is left: with 10 bytes left and 16 wanted, 10 are copied, and 0 once
    // all are read. A negative request copies nothing.
    const std::size_t n = std::min(std::size_t(std::max(wanted, 0)), s->bytes.size() - s->at);
    std::memcpy(out, s->bytes.data() + s->at, n);
    s->at += n;
    return int(n);
}

// DGifCloseFile on every way out.
struct OpenGif {
    GifFileType *gif;
    ~OpenGif()
    {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

// Some of giflib's failures set no number (a file that ends before its first code size).
[[noreturn]] void fail(GifFileType *gif)
{
    throw GifCodecError(gif->Error != 0 ? gif->Error : D_GIF_ERR_READ_FAILED);
}

GifPalette paletteOf(const ColorMapObject *map)
{
    GifPalette palette;
    if (!map || !map->Colors)
        return palette;
    for (int i = 0; i < map->ColorCount; ++i)
        palette.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return palette;
}

// The comment's sub-blocks in one string; several comments before one image are joined by a
// line break.
void appendComment(std::string &to, const std::string &comment)
{
    if (!to.empty())
        to += "\r\n";
    to += comment;
}

// What the extensions since the last image leave for the next one; a control block applies only to
// the image that follows it.
struct Pending {
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    bool hasGcb = false;
    std::string comment;
};

void readExtension(GifFileType *gif, GifAnimation &a, Pending &pending)
{
    int code = 0;
    GifByteType *block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        fail(gif);
    std::string comment;
    bool netscape = false;
    // Only the first sub-block of a graphic control or application extension is its header; later
    // ones are data.
    bool first = true;
    while (block) {
        const int length = block[0];
        if (code == GRAPHICS_EXT_FUNC_CODE && first && length == 4) {
            DGifExtensionToGCB(std::size_t(length), block + 1, &pending.gcb);
            pending.hasGcb = true;
        } else if (code == COMMENT_EXT_FUNC_CODE) {
            comment.append(reinterpret_cast<const char *>(block + 1), std::size_t(length));
        } else if (code == APPLICATION_EXT_FUNC_CODE && first) {
            netscape = length == 11 && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                                        std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
        } else if (netscape && length >= 3 && block[1] == 1) {
            a.looping = true;
            a.repeatCount = block[2] | (block[3] << 8);
        }
        first = false;
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            fail(gif);
    }
    if (code == COMMENT_EXT_FUNC_CODE)
        appendComment(pending.comment, comment);
}

void readImage(GifFileType *gif, GifAnimation &a, Pending &pending, std::int64_t &totalPixels)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        fail(gif);
    const GifImageDesc &d = gif->Image;
    GifFrame f;
    f.left = d.Left;
    f.top = d.Top;
    f.width = d.Width;
    f.height = d.Height;
    f.interlaced = d.Interlace;
    const std::int64_t pixels = std::int64_t(f.width) * f.height;
    // Checked before the pixel buffer is allocated below, so an off-screen or oversized frame is
    // refused before any memory is spent on it.
    if (f.width <= 0 || f.height <= 0 || f.left + f.width > a.width || f.top + f.height > a.height)
        throw GifCodecError(GifImageOutsideScreen);
    // Summed over all frames so far, so a frame that fits alone can still push the file past
    // GifMaxTotalPixels.
    totalPixels += pixels;
    if (pixels > GifMaxPixels || totalPixels > GifMaxTotalPixels)
        throw GifCodecError(GifPictureTooLarge);
    // A local table wins; otherwise the frame takes a copy of the global one. With neither, the
    // frame cannot be shown.
    f.palette = d.ColorMap ? paletteOf(d.ColorMap) : a.globalPalette;
    if (f.palette.empty())
        throw GifCodecError(D_GIF_ERR_NO_COLOR_MAP);

    f.pixels.resize(std::size_t(pixels));
    // Rows are read in gifRowOrder order, so interlaced passes land on their own rows and the
    // buffer is always top to bottom.
    for (const int y : gifRowOrder(f.height, f.interlaced))
        if (DGifGetLine(gif, f.pixels.data() + std::size_t(y) * std::size_t(f.width), f.width) ==
            GIF_ERROR)
            fail(gif);
    const std::size_t colours = f.palette.size();
    // Indices are checked against the frame's table here: a 4-colour table with a pixel of 7 is
    // refused.
    if (std::any_of(f.pixels.begin(), f.pixels.end(), [&](auto p) { return p >= colours; }))
        throw GifCodecError(GifPixelOutOfRange);

    if (pending.hasGcb) {
        // Hundredths of a second to milliseconds: 7 gives 70. Disposal modes above 3 become 3 and
        // negative ones become 0.
        f.delayMs = pending.gcb.DelayTime * 10;
        f.disposal = GifDisposal(std::clamp(pending.gcb.DisposalMode, 0, 3));
        // An index outside the table makes no pixel transparent: dropped, not refused.
        const int t = pending.gcb.TransparentColor;
        f.transparentIndex = t >= 0 && std::size_t(t) < colours ? t : -1;
    }
    f.comment = std::move(pending.comment);
    // Cleared so the next image starts without this one's control block or comments.
    pending = Pending{};
    a.frames.push_back(std::move(f));
}

} // namespace

GifAnimation decodeGif(std::string_view bytes)
{
    Source source{bytes};
    int error = 0;
    GifFileType *gif = DGifOpen(&source, readSource, &error);
    if (!gif)
        throw GifCodecError(error != 0 ? error : D_GIF_ERR_READ_FAILED);
    OpenGif guard{gif};

    GifAnimation a;
    // giflib's own version query answers "87a" for many 89a files.
    a.version = bytes.size() >= 6 && bytes.substr(3, 3) == "87a" ? "87a" : "89a";
    a.width = gif->SWidth;
    a.height = gif->SHeight;
    if (std::int64_t(a.width) * a.height > GifMaxPixels)
        throw GifCodecError(GifPictureTooLarge);
    a.globalPalette = paletteOf(gif->SColorMap);
    // Without a global table the background index means nothing.
    a.backgroundIndex = a.globalPalette.empty() ? 0 : gif->SBackGroundColor;
    // With no global table the index is 0 and passes. Otherwise an index of 4 in a 4-entry table,
    // or a negative one, is refused.
    if (std::size_t(a.backgroundIndex) >= std::max<std::size_t>(a.globalPalette.size(), 1))
        throw GifCodecError(GifBackgroundOutOfRange);

    Pending pending;
    std::int64_t totalPixels = 0;
    // Record types other than image, extension and end are passed over.
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            fail(gif);
        if (record == IMAGE_DESC_RECORD_TYPE)
            readImage(gif, a, pending, totalPixels);
        else if (record == EXTENSION_RECORD_TYPE)
            readExtension(gif, a, pending);
        else if (record == TERMINATE_RECORD_TYPE)
            break;
    }
    // From here on, callers are guaranteed at least one frame.
    if (a.frames.empty())
        throw GifCodecError(GifNoImages);
    // Comments after the last image have no frame to go with.
    a.trailingComment = std::move(pending.comment);
    return a;
}

GifAnimation readGifFile(const std::string &path)
{
    ReadOptions options;
    // The size limit goes to readWholeFile along with the path.
    options.maxBytes = GifMaxFileBytes;
    return decodeGif(readWholeFile(path, options));
}

} // namespace vq
