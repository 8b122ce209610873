#pragma once
// Pictures to and from files and the clipboard's images, in the toolkit's QImage, and the
// conversion to and from the codec's own picture type.
#include "tools/images/colour_reduction.h"

#include <QImage>
#include <QString>

namespace vq {

// Pictures larger than this many megabytes of pixels are refused as the file error.
inline constexpr int PictureAllocationLimitMb = 256;

// Throws FileError when the file cannot be read or is no picture the toolkit knows.
QImage readPicture(const QString &path);
// Replaces the file whole as a BMP. Throws FileError.
void writeBitmap(const QString &path, const QImage &image);

RgbaPicture toRgbaPicture(const QImage &image);
QImage toImage(const RgbaPicture &picture);

} // namespace vq
