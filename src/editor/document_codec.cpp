/*
 * Validates and walks UTF-8, and converts document bytes to QString and back under the document's
 * encoding. utf8SequenceAt is the single validator: isValidUtf8, decode and charLength all go
 * through it. decode maps each byte that starts no valid sequence to U+DC00 plus that byte, and
 * encode turns those units back into the byte, so any byte string survives a round trip. In
 * Windows-1252 mode, decode hands the bytes to bytesToText, and encode gathers runs of characters
 * for textToBytes.
 */
#include "editor/document_codec.h"

#include "base/text_codec.h"

#include <cstring>

namespace vq {

int DocumentCodec::utf8SequenceAt(std::string_view s, std::size_t i, char32_t *cp)
{
    const auto *b = reinterpret_cast<const unsigned char *>(s.data());
    const std::size_t n = s.size();
    const unsigned char c = b[i];
    int len;
    char32_t v;
    if (c < 0x80) {
        if (cp)
            *cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        v = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        v = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        v = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string counts as invalid, so no byte past `s` is read.
    if (i + std::size_t(len) > n)
        return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char t = b[i + std::size_t(k)];
        if ((t & 0xC0) != 0x80)
            return 0;
        v = (v << 6) | (t & 0x3F);
    }
    // No overlong forms, no surrogates, nothing above U+10FFFF.
    if ((len == 3 && v < 0x800) || (len == 4 && (v < 0x10000 || v > 0x10FFFF)) ||
        (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    if (cp)
        *cp = v;
    return len;
}

bool DocumentCodec::isValidUtf8(std::string_view bytes)
{
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // Plain ASCII eight bytes at a time.
        if (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, bytes.data() + i, 8);
            // Any byte with its top bit set makes the masked word nonzero; that word is then
            // checked byte by byte, starting at i.
            if ((w & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const int len = utf8SequenceAt(bytes, i);
        if (!len)
            return false;
        i += std::size_t(len);
    }
    return true;
}

QString DocumentCodec::decode(std::string_view bytes) const
{
    if (!utf8())
        return bytesToText(bytes);
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const int len = utf8SequenceAt(bytes, i, &cp);
        if (!len) {
            // Only bytes 0x80..0xFF reach here, since ASCII is always valid, so the unit lies in
            // 0xDC80..0xDCFF. That is a lone low surrogate, which valid UTF-8 can never decode to.
            out += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        // A code point above the BMP takes two UTF-16 units: U+1F600 becomes D83D DE00.
        if (cp >= 0x10000) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
        i += std::size_t(len);
    }
    return out;
}

std::string DocumentCodec::encode(const QString &text) const
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    QString pending; // characters for the Windows-1252 encoder
    auto flush = [&] {
        if (!pending.isEmpty())
            out += textToBytes(pending);
        pending.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t u = text[i].unicode();
        const bool pair =
            QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        // This is checked before the mode test, so stray bytes come back unchanged under both
        // encodings; flushing first keeps them in order with the pending text.
        if (u >= 0xDC80 && u <= 0xDCFF) { // a stray byte kept by decode
            flush();
            out += char(u - 0xDC00);
            continue;
        }
        if (!utf8()) {
            pending += text[i];
            if (pair)
                pending += text[++i];
            continue;
        }
        if (pair) {
            u = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(u)) {
            // A lone surrogate has no UTF-8 form, so it is written as its numeric entity.
            out += "&#" + std::to_string(std::uint32_t(u)) + ";";
            continue;
        }
        // Standard UTF-8 packing: U+00E9 gives 0xC0|0x03 and 0x80|0x29, that is C3 A9.
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        } else {
            out += char(0xF0 | (u >> 18));
            out += char(0x80 | ((u >> 12) & 0x3F));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    // Writes any Windows-1252 run still pending at the end of the text.
    flush();
    return out;
}

} // namespace vq
