#pragma once
// Writes PCM sound into a RIFF WAVE file as it arrives. The header's sizes are brought up to
// date after every second of sound, so a killed program leaves a file that plays what was
// recorded; the 32-bit sizes of the format are never passed.
#include <QFile>
#include <QString>

#include <cstdint>

namespace vq {

struct WavFormat {
    int sampleRate = 44100;
    int bitsPerSample = 16; // 8: unsigned samples, 16: signed little-endian
    int channels = 2;
    int blockAlign() const { return channels * bitsPerSample / 8; }
    int byteRate() const { return sampleRate * blockAlign(); }
};

// The most sound data a WAV file can describe, in whole blocks of `format`.
std::uint64_t wavDataLimit(const WavFormat &format);

class WavWriter {
public:
    // Creates or empties the file and writes the header. `dataLimit` lowers the format's own
    // limit (tests). Throws FileError.
    WavWriter(const QString &path, const WavFormat &format, std::uint64_t dataLimit = UINT64_MAX);
    // Completes the header; errors are lost here, so call close() to hear of them.
    ~WavWriter();
    WavWriter(const WavWriter &) = delete;
    WavWriter &operator=(const WavWriter &) = delete;

    // Appends the sound; false once the limit is reached, after writing the whole blocks that
    // still fit. Throws FileError when the file cannot be written.
    bool append(const char *data, std::size_t size);
    // Sound bytes written so far.
    std::uint64_t dataBytes() const { return data_; }
    std::uint64_t dataLimit() const { return limit_; }
    // Writes the final sizes and closes the file. Throws FileError.
    void close();

private:
    void writeAt(qint64 offset, const QByteArray &bytes);
    // `pad`: the byte after odd data, once written.
    void updateSizes(std::uint64_t pad = 0);
    [[noreturn]] void fail() const;

    QFile file_;
    WavFormat format_;
    std::uint64_t limit_;
    std::uint64_t data_ = 0;
    std::uint64_t sizesWrittenAt_ = 0;
};

} // namespace vq
