/*
 * Reads and writes pictures through Qt's image classes, and copies pixels row by row between
 * QImage and RgbaPicture in Qt's 32-bit ARGB format.
 */
#include "tools/images/picture_files.h"

#include "base/file_error.h"

#include <QImageReader>
#include <QSaveFile>

#include <cstring>

namespace vq {

QImage readPicture(const QString &path)
{
    QImageReader reader(path);
    // Qt refuses to allocate a larger image, and the null result becomes a FileError carrying the
    // reader's message.
    reader.setAllocationLimit(PictureAllocationLimitMb);
    QImage image = reader.read();
    if (image.isNull())
        throw FileError::cannotOpen(path.toStdString(), reader.errorString().toStdString());
    return image;
}

void writeBitmap(const QString &path, const QImage &image)
{
    // QSaveFile replaces the target only on commit, so a failed save leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError::cannotCreate(path.toStdString(), file.errorString().toStdString());
    // A BMP has no alpha for most readers: written opaque.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&file, "BMP") || !file.commit())
        throw FileError::cannotCreate(path.toStdString(), file.errorString().toStdString());
}

RgbaPicture toRgbaPicture(const QImage &image)
{
    // Converted first so that each pixel is one 0xAARRGGBB word, the layout RgbaPicture uses.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    RgbaPicture p{argb.width(), argb.height(), {}};
    p.pixels.resize(std::size_t(p.width) * std::size_t(p.height));
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.pixels.data() + std::size_t(y) * p.width, argb.constScanLine(y),
                    std::size_t(p.width) * 4);
    return p;
}

QImage toImage(const RgbaPicture &p)
{
    QImage image(p.width, p.height, QImage::Format_ARGB32);
    // Expects width times height pixels, each row copied into its scan line.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(image.scanLine(y), p.pixels.data() + std::size_t(y) * p.width,
                    std::size_t(p.width) * 4);
    return image;
}

} // namespace vq
