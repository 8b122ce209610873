/*
 * Writes a 44-byte PCM header whose sizes describe no sound, then appends sound after it. The two
 * size fields are rewritten in place after each second of data and on close, and the position is
 * put back at the end each time. Appends and the limit work in whole blocks, so the file never
 * ends inside a sample frame.
 */
#include "tools/recorder/wav_writer.h"

#include "base/file_error.h"

#include <QtEndian>

#include <algorithm>

namespace vq {

namespace {

// Header layout: the RIFF size is at byte 4, the data size at byte 40, and the sound starts at
// byte 44.
constexpr qint64 kHeaderBytes = 44;
constexpr qint64 kRiffSizeAt = 4;
constexpr qint64 kDataSizeAt = 40;

QByteArray le32(std::uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray le16(std::uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

QByteArray header(const WavFormat &f)
{
    QByteArray h;
    h += "RIFF" + le32(36) + "WAVE";
    h += "fmt " + le32(16) + le16(1) + le16(std::uint16_t(f.channels)) +
         le32(std::uint32_t(f.sampleRate)) + le32(std::uint32_t(f.byteRate())) +
         le16(std::uint16_t(f.blockAlign())) + le16(std::uint16_t(f.bitsPerSample));
    h += "data" + le32(0);
    return h;
}

// At least 1, so a format whose block is under one byte does not divide by zero.
std::uint64_t blockOf(const WavFormat &f) { return std::uint64_t(std::max(1, f.blockAlign())); }

std::uint64_t wholeBlocks(std::uint64_t bytes, const WavFormat &f)
{
    return bytes / blockOf(f) * blockOf(f);
}

} // namespace

std::uint64_t wavDataLimit(const WavFormat &format)
{
    // The RIFF size counts 36 header bytes, the data and a pad byte after odd data.
    return wholeBlocks(0xFFFFFFFFull - 36 - 1, format);
}

WavWriter::WavWriter(const QString &path, const WavFormat &format, std::uint64_t dataLimit)
    : file_(path), format_(format),
      limit_(wholeBlocks(std::min(dataLimit, wavDataLimit(format)), format))
{
    // Unbuffered: a full disk shows at the write that hits it.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw FileError::cannotCreate(path.toStdString(), file_.errorString().toStdString());
    const QByteArray h = header(format_);
    if (file_.write(h) != h.size() || !file_.flush())
        fail();
}

WavWriter::~WavWriter()
{
    try {
        close();
    } catch (const FileError &) {
        // already reported by whoever wrote last
    }
}

bool WavWriter::append(const char *data, std::size_t size)
{
    // Example: limit 100, 98 bytes written, 8 offered, 4-byte blocks. Take is 0, so nothing is
    // written, the sizes are updated and false is returned.
    const bool fits = data_ + size <= limit_;
    const std::uint64_t take = fits ? size : wholeBlocks(limit_ - data_, format_);
    if (take > 0 && file_.write(data, qint64(take)) != qint64(take))
        fail();
    data_ += take;
    if (!fits || data_ - sizesWrittenAt_ >= std::uint64_t(format_.byteRate()))
        updateSizes();
    return fits;
}

void WavWriter::updateSizes(std::uint64_t pad)
{
    writeAt(kRiffSizeAt, le32(std::uint32_t(36 + data_ + pad)));
    writeAt(kDataSizeAt, le32(std::uint32_t(data_)));
    // Puts the position back after the data so the next append continues there.
    if (!file_.seek(kHeaderBytes + qint64(data_ + pad)))
        fail();
    sizesWrittenAt_ = data_;
}

void WavWriter::close()
{
    // A second close, such as the destructor's after an explicit one, does nothing.
    if (!file_.isOpen())
        return;
    // Chunks are padded to an even size.
    const std::uint64_t pad = data_ % 2;
    // The pad is written before updateSizes so that the seek there lands past it.
    if (pad && file_.write("\0", 1) != 1)
        fail();
    updateSizes(pad);
    file_.close();
}

void WavWriter::writeAt(qint64 offset, const QByteArray &bytes)
{
    if (!file_.seek(offset) || file_.write(bytes) != bytes.size())
        fail();
}

void WavWriter::fail() const
{
    throw FileError("Cannot write file \"" + file_.fileName().toStdString() + "\". " +
                    file_.errorString().toStdString());
}

} // namespace vq
