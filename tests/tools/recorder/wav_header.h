/*
 * Reads the standard 44-byte WAV header back into named fields so the recorder and writer tests
 * can check each value the writer put there. WavHeader holds the four chunk tags as 4-byte arrays
 * and the numeric fields as plain integers, and readWavHeader fills them from fixed little-endian
 * offsets. A file shorter than 44 bytes gives empty tags and zero numbers, so the comparisons that
 * follow fail rather than read past the end.
 */
#pragma once
// The fields of a WAV file's 44-byte header, read back for the tests.
#include <QByteArray>
#include <QtEndian>

namespace vq::test {

struct WavHeader {
    QByteArray riff, wave, fmt, data;
    quint32 riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataSize = 0;
    quint16 formatTag = 0, channels = 0, blockAlign = 0, bits = 0;
};

inline WavHeader readWavHeader(const QByteArray &file)
{
    WavHeader h;
    if (file.size() < 44)
        return h;
    const char *b = file.constData();
    // Both helpers read unaligned little-endian integers straight from the buffer; the offsets
    // below are only in range because of the 44-byte check above.
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(b + at); };
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(b + at); };
    h.riff = file.mid(0, 4);
    h.riffSize = u32(4);
    h.wave = file.mid(8, 4);
    h.fmt = file.mid(12, 4);
    h.fmtSize = u32(16);
    h.formatTag = u16(20);
    h.channels = u16(22);
    h.sampleRate = u32(24);
    h.byteRate = u32(28);
    h.blockAlign = u16(32);
    h.bits = u16(34);
    h.data = file.mid(36, 4);
    h.dataSize = u32(40);
    return h;
}

} // namespace vq::test
