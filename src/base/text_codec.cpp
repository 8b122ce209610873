/*
 * Converts between bytes and text, one character per byte. Decoding maps bytes 0x80..0x9F through
 * a table and leaves every other byte as its own code point. Encoding writes code points below
 * 0x80 and 0xA0..0xFF as themselves, and table characters as their byte. Anything else becomes a
 * decimal numeric entity.
 */
#include "base/text_codec.h"

#include <array>

namespace vq {

namespace {
// 0x80..0x9F of Windows-1252; 0 where the code page has no character (kept as the C1 code).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t toUnicode(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80])
        return kHigh[b - 0x80];
    return b;
}
} // namespace

QString bytesToText(std::string_view bytes)
{
    QString s;
    s.resize(qsizetype(bytes.size()));
    QChar *out = s.data();
    for (unsigned char b : bytes)
        *out++ = QChar(toUnicode(b));
    return s;
}

std::string textToBytes(const QString &text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t u = text[i].unicode();
        // A surrogate pair is joined first, so a character beyond the BMP becomes one entity:
        // U+1F600 gives "&#128512;", not two entities.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            u = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        int found = -1;
        // A zero slot cannot match, since u is at least 0x80 here.
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == u)
                found = k;
        if (found >= 0)
            out += char(0x80 + found);
        else if (u >= 0x80 && u <= 0x9F) // C1 codes the code page leaves unassigned
            out += char(u);
        else
            out += "&#" + std::to_string(uint32_t(u)) + ";";
    }
    return out;
}

} // namespace vq
