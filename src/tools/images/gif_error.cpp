/*
 * Turns giflib's encoder (E_GIF_) and decoder (D_GIF_) error codes, along with the further Gif
 * codes listed in the switch, into short English texts. It also builds GifCodecError from a code.
 * The exception keeps the code, and its message is the number followed by the text in square
 * brackets, which convert then shows to the user.
 */
#include "tools/images/gif_error.h"

#include <gif_lib.h>

namespace vq {

std::string gifErrorText(int code)
{
    switch (code) {
    case E_GIF_ERR_OPEN_FAILED: return "Cannot start writing";
    case E_GIF_ERR_WRITE_FAILED: return "Write failed";
    case E_GIF_ERR_HAS_SCRN_DSCR: return "Screen written twice";
    case E_GIF_ERR_HAS_IMAG_DSCR: return "Image written twice";
    case E_GIF_ERR_NO_COLOR_MAP: return "No colour table";
    case E_GIF_ERR_DATA_TOO_BIG: return "More pixels than the image holds";
    case E_GIF_ERR_NOT_ENOUGH_MEM: return "Out of memory";
    case E_GIF_ERR_DISK_IS_FULL: return "Disk full";
    case E_GIF_ERR_CLOSE_FAILED: return "Cannot finish writing";
    case E_GIF_ERR_NOT_WRITEABLE: return "Not open for writing";
    case D_GIF_ERR_OPEN_FAILED: return "Cannot start reading";
    case D_GIF_ERR_READ_FAILED: return "Read failed";
    case D_GIF_ERR_NOT_GIF_FILE: return "Not a GIF file";
    case D_GIF_ERR_NO_SCRN_DSCR: return "No screen description";
    case D_GIF_ERR_NO_IMAG_DSCR: return "No image description";
    case D_GIF_ERR_NO_COLOR_MAP: return "No colour table";
    case D_GIF_ERR_WRONG_RECORD: return "Unknown block";
    case D_GIF_ERR_DATA_TOO_BIG: return "More pixels than the image holds";
    case D_GIF_ERR_NOT_ENOUGH_MEM: return "Out of memory";
    case D_GIF_ERR_CLOSE_FAILED: return "Cannot finish reading";
    case D_GIF_ERR_NOT_READABLE: return "Not open for reading";
    case D_GIF_ERR_IMAGE_DEFECT: return "Damaged image data";
    case D_GIF_ERR_EOF_TOO_SOON: return "The file ends too soon";
    case GifNoImages: return "No images";
    case GifPixelOutOfRange: return "Pixel colour outside the colour table";
    case GifBackgroundOutOfRange: return "Background colour outside the colour table";
    case GifImageOutsideScreen: return "Image outside the screen";
    case GifPictureTooLarge: return "Picture too large";
    case GifTooManyColors: return "More than 256 colours";
    case GifImageDataMissing: return "Image data missing";
    // Any code not listed gets a generic text, so no code leaves the message empty.
    default: return "Unknown error";
    }
}

GifCodecError::GifCodecError(int code)
    : std::runtime_error(std::to_string(code) + " [" + gifErrorText(code) + "]"), code_(code)
{}

} // namespace vq
