/*
 * Walks the bytes of a GIF block by block and turns each block into a short label, joining the
 * labels with " | ". byte reads one unsigned byte, or -1 past the end; word reads 16 bits
 * little-endian; subBlocks collects data sub-blocks up to their zero terminator. Colour tables and
 * image data are skipped, not decoded. The walk stops at the trailer or at the first block kind it
 * does not know.
 */
#pragma once
// A GIF file's blocks as one line of text, read straight from the bytes without giflib, so a
// test sees what the writer put into the file: "GIF89a 4x3 gct4 bg1 | loop 0 | gce disposal 2
// delay 10 transparent 1 | comment "hi" | image 0,0 2x2 lct2 interlaced | end".
#include <QString>
#include <QStringList>

#include <string_view>

namespace vq::test {

inline QString dumpGifBlocks(std::string_view gif)
{
    QStringList out;
    std::size_t at = 0;
    // -1 past the end stops subBlocks and shows up as "junk -1" in the main loop.
    auto byte = [&]() -> int { return at < gif.size() ? std::uint8_t(gif[at++]) : -1; };
    auto word = [&] {
        const int lo = byte();
        return lo | (byte() << 8);
    };
    // Bit 7 flags a table, and the low three bits k give 2^(k+1) entries; for example, packed 0x81
    // gives 4.
    auto tableSize = [](int packed) { return packed & 0x80 ? 2 << (packed & 7) : 0; };
    auto subBlocks = [&] {
        std::string data;
        for (int n = byte(); n > 0; n = byte()) {
            data.append(gif.substr(at, std::size_t(n)));
            at += std::size_t(n);
        }
        return data;
    };
    // 13 bytes is the 6-byte signature plus the 7-byte logical screen descriptor.
    if (gif.size() < 13)
        return "short";
    QString head = QString::fromLatin1(gif.substr(0, 6).data(), 6);
    at = 6;
    const int w = word(), h = word(), packed = byte(), bg = byte();
    byte(); // aspect
    head += QStringLiteral(" %1x%2").arg(w).arg(h);
    if (tableSize(packed))
        head += QStringLiteral(" gct%1 bg%2").arg(tableSize(packed)).arg(bg);
    // Each table entry is three bytes.
    at += std::size_t(3 * tableSize(packed));
    out << head;
    for (;;) {
        const int kind = byte();
        if (kind == 0x3B) {
            out << "end";
            break;
        }
        if (kind == 0x2C) {
            const int x = word(), y = word(), iw = word(), ih = word(), p = byte();
            QString image = QStringLiteral("image %1,%2 %3x%4").arg(x).arg(y).arg(iw).arg(ih);
            if (tableSize(p))
                image += QStringLiteral(" lct%1").arg(tableSize(p));
            if (p & 0x40)
                image += " interlaced";
            at += std::size_t(3 * tableSize(p)) + 1; // table, LZW code size
            subBlocks();
            out << image;
        } else if (kind == 0x21) {
            const int label = byte();
            const std::string data = subBlocks();
            if (label == 0xF9 && data.size() == 4) {
                // The delay is little-endian in data bytes 1 and 2. Disposal is bits 2 to 4 of the
                // packed byte, and bit 0 is the transparency flag.
                const int delay = std::uint8_t(data[1]) | std::uint8_t(data[2]) << 8;
                QString gce =
                    QStringLiteral("gce disposal %1 delay %2").arg((data[0] >> 2) & 7).arg(delay);
                if (data[0] & 1)
                    gce += QStringLiteral(" transparent %1").arg(std::uint8_t(data[3]));
                out << gce;
            } else if (label == 0xFE) {
                out << QStringLiteral("comment \"%1\"").arg(QString::fromLatin1(data));
            } else if (label == 0xFF && data.size() == 14 && data.substr(0, 11) == "NETSCAPE2.0") {
                out << QStringLiteral("loop %1").arg(std::uint8_t(data[12]) | std::uint8_t(data[13])
                                                                                  << 8);
            } else {
                // Any other label is printed as two hex digits, for example "extension 01".
                out << QStringLiteral("extension %1").arg(label, 2, 16, QLatin1Char('0'));
            }
        } else {
            out << QStringLiteral("junk %1").arg(kind);
            break;
        }
    }
    return out.join(" | ");
}

} // namespace vq::test
