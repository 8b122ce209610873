/*
 * Parses a zip archive held in memory by locating the end-of-central-directory record, walking the
 * central directory it points to, and following each entry to its local header for the data.
 * Stored entries are copied, while deflated ones are inflated with zlib as raw deflate into a
 * buffer of the recorded size. Each entry's bytes must match the recorded CRC-32 before they go
 * into a map keyed by name. All reads go through bounds-checked little-endian helpers, so a short
 * archive throws instead of reading past its end.
 */
#pragma once
// A small reader of zip archives for the tests: the entries' names and bytes, stored or
// deflated, each checked against its CRC. Throws std::runtime_error on anything else.
#include <QByteArray>
#include <QMap>
#include <QString>

#include <zlib.h>

#include <stdexcept>

namespace vq::test {

inline QMap<QString, QByteArray> zipEntries(const QByteArray &zip)
{
    auto u16 = [&](qsizetype at) {
        if (at < 0 || at + 2 > zip.size())
            throw std::runtime_error("zip: truncated");
        // Little-endian: the low byte first, so bytes 0x50 0x4b give 0x4b50.
        return quint32(quint8(zip[at])) | quint32(quint8(zip[at + 1])) << 8;
    };
    auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };

    // The end record is at least 22 bytes; scanning backwards from there skips any archive comment
    // after it.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && u32(end) != 0x06054b50)
        --end;
    if (end < 0)
        throw std::runtime_error("zip: no end of central directory");
    // The end record holds the entry count at offset 10 and the central directory's start at
    // offset 16.
    const quint32 count = u16(end + 10);
    qsizetype at = u32(end + 16);
    QMap<QString, QByteArray> entries;
    for (quint32 i = 0; i < count; ++i) {
        if (u32(at) != 0x02014b50)
            throw std::runtime_error("zip: bad central directory entry");
        const quint32 method = u16(at + 10), crc = u32(at + 16), packed = u32(at + 20),
                      size = u32(at + 24), nameLength = u16(at + 28);
        const qsizetype local = u32(at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // The next central header follows the 46 fixed bytes plus the name, extra-field and
        // comment lengths.
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
        if (u32(local) != 0x04034b50)
            throw std::runtime_error("zip: bad local header");
        // The local header's own name and extra lengths decide where the data starts, since they
        // need not match the central copy.
        const QByteArray data = zip.mid(local + 30 + u16(local + 26) + u16(local + 28), packed);
        QByteArray bytes;
        if (method == 0) {
            bytes = data;
        } else if (method == 8) {
            bytes.resize(size);
            z_stream z{};
            // Negative window bits select raw deflate, with no zlib header or trailer.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
            z.avail_in = uInt(data.size());
            z.next_out = reinterpret_cast<Bytef *>(bytes.data());
            z.avail_out = uInt(bytes.size());
            const int result = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            // Both a stream that stops early and a size other than the recorded one are errors.
            if (result != Z_STREAM_END || z.total_out != size)
                throw std::runtime_error("zip: bad deflate data in " + name.toStdString());
        } else {
            throw std::runtime_error("zip: unknown method");
        }
        if (crc32(0, reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())) != crc)
            throw std::runtime_error("zip: CRC mismatch in " + name.toStdString());
        // A repeated name replaces the earlier entry.
        entries.insert(name, bytes);
    }
    return entries;
}

} // namespace vq::test
