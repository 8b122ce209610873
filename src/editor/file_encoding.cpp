/*
 * Names the file encodings the editor offers, guesses a file's encoding, and converts between the
 * bytes on disk and the in-memory form. Memory holds either UTF-8 or Windows-1252 bytes. toMemory
 * keeps UTF-8 and Windows-1252 files as they are, dropping a UTF-8 BOM, and recodes UTF-16 and
 * ISO-8859-1/-15 files to UTF-8. toFile goes the other way: it starts from the document's codec,
 * decodes to QString where needed, and re-encodes, handling stray bytes and characters the target
 * cannot hold per encoding.
 */
#include "editor/file_encoding.h"

#include <array>
#include <string>

namespace vq {

namespace {

struct EncodingInfo {
    FileEncoding encoding;
    const char *name, *key;
};

// info() indexes this array by the enum's value, so entry i must describe the encoding whose value
// is i.
constexpr std::array<EncodingInfo, 7> kEncodings = {{
    {FileEncoding::Utf8, "UTF-8", "Utf8"},
    {FileEncoding::Utf8Bom, "UTF-8 BOM", "Utf8Bom"},
    {FileEncoding::Utf16Le, "UTF-16 LE", "Utf16Le"},
    {FileEncoding::Utf16Be, "UTF-16 BE", "Utf16Be"},
    {FileEncoding::Windows1252, "Windows-1252", "Windows1252"},
    {FileEncoding::Latin1, "ISO-8859-1", "Latin1"},
    {FileEncoding::Latin9, "ISO-8859-15", "Latin9"},
}};

constexpr std::array<FileEncoding, 7> kOrder = {
    FileEncoding::Utf8,        FileEncoding::Utf8Bom, FileEncoding::Utf16Le, FileEncoding::Utf16Be,
    FileEncoding::Windows1252, FileEncoding::Latin1,  FileEncoding::Latin9};

const EncodingInfo &info(FileEncoding e) { return kEncodings[std::size_t(e)]; }

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// The eight places where ISO-8859-15 differs from ISO-8859-1.
struct Latin9Pair {
    unsigned char byte;
    char16_t unicode;
};
constexpr std::array<Latin9Pair, 8> kLatin9 = {{{0xA4, 0x20AC},
                                                {0xA6, 0x0160},
                                                {0xA8, 0x0161},
                                                {0xB4, 0x017D},
                                                {0xB8, 0x017E},
                                                {0xBC, 0x0152},
                                                {0xBD, 0x0153},
                                                {0xBE, 0x0178}}};

char32_t latin9ToUnicode(unsigned char b)
{
    for (const Latin9Pair &p : kLatin9)
        if (p.byte == b)
            return p.unicode;
    return b;
}

// The byte of `u` in ISO-8859-1 or -15, or -1.
int toLatinByte(char32_t u, bool latin9)
{
    if (latin9) {
        // Each table entry is checked both ways. A character in the table gives its byte, and a
        // code point equal to a table byte gives -1, since in -15 that byte holds another
        // character. Any other code point up to 0xFF is its own byte.
        for (const Latin9Pair &p : kLatin9) {
            if (p.unicode == u)
                return p.byte;
            if (p.byte == u)
                return -1; // replaced by another character in -15
        }
    }
    return u <= 0xFF ? int(u) : -1;
}

void appendEntity(std::string &out, char32_t u)
{
    out += "&#" + std::to_string(std::uint32_t(u)) + ";";
}

void appendUtf16(std::string &out, char16_t unit, bool bigEndian)
{
    // Writes the high byte first for big-endian and the low byte first otherwise: U+00E9 gives E9
    // 00 in LE and 00 E9 in BE.
    const char lo = char(unit & 0xFF), hi = char(unit >> 8);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

QString decodeUtf16(std::string_view bytes, bool bigEndian)
{
    QString out;
    out.reserve(qsizetype(bytes.size() / 2 + 1));
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]),
                   b = static_cast<unsigned char>(bytes[i + 1]);
        return char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    const std::size_t units = bytes.size() / 2;
    for (std::size_t k = 0; k < units; ++k) {
        const char16_t u = unitAt(2 * k);
        // A high surrogate followed by a low one is kept as a pair. Any other surrogate becomes
        // the replacement character, so the result holds no lone surrogate for the UTF-8 encoder
        // to turn into an entity.
        if (QChar::isHighSurrogate(u) && k + 1 < units &&
            QChar::isLowSurrogate(unitAt(2 * k + 2))) {
            out += QChar(u);
            out += QChar(unitAt(2 * ++k));
        } else {
            out += QChar::isSurrogate(u) ? QChar(QChar::ReplacementCharacter) : QChar(u);
        }
    }
    // An odd trailing byte cannot form a unit, so it becomes one replacement character.
    if (bytes.size() % 2)
        out += QChar(QChar::ReplacementCharacter);
    return out;
}

} // namespace

std::span<const FileEncoding> fileEncodings() { return kOrder; }
const char *encodingName(FileEncoding e) { return info(e).name; }
const char *encodingKey(FileEncoding e) { return info(e).key; }

// BOMs are checked first. Without a BOM, valid UTF-8 reads as UTF-8, and that includes an empty
// file; anything else reads as Windows-1252. UTF-16 without a BOM is never detected.
FileEncoding detectFileEncoding(std::string_view bytes)
{
    if (startsWith(bytes, kUtf8Bom))
        return FileEncoding::Utf8Bom;
    if (startsWith(bytes, kUtf16LeBom))
        return FileEncoding::Utf16Le;
    if (startsWith(bytes, kUtf16BeBom))
        return FileEncoding::Utf16Be;
    return DocumentCodec::isValidUtf8(bytes) ? FileEncoding::Utf8 : FileEncoding::Windows1252;
}

MemoryText toMemory(std::string &&fileBytes, FileEncoding e)
{
    const DocumentCodec utf8(DocumentCodec::Utf8);
    switch (e) {
    case FileEncoding::Utf8: break;
    case FileEncoding::Utf8Bom:
        // The BOM is dropped only when present, so a file taken as UTF-8 BOM that lacks one is
        // kept whole.
        if (startsWith(fileBytes, kUtf8Bom))
            fileBytes.erase(0, kUtf8Bom.size());
        break;
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be: {
        const bool be = e == FileEncoding::Utf16Be;
        std::string_view body = fileBytes;
        // Only the BOM of the chosen byte order is removed; any other leading bytes decode as
        // ordinary units.
        if (startsWith(body, be ? kUtf16BeBom : kUtf16LeBom))
            body.remove_prefix(2);
        return {utf8.encode(decodeUtf16(body, be)), DocumentCodec::Utf8};
    }
    case FileEncoding::Windows1252: return {std::move(fileBytes), DocumentCodec::Windows1252};
    case FileEncoding::Latin1:
    case FileEncoding::Latin9: {
        // Each byte is one code point in ISO-8859-1, and -15 differs only at the table's bytes;
        // the text is then encoded as UTF-8 for memory.
        QString text(qsizetype(fileBytes.size()), Qt::Uninitialized);
        QChar *out = text.data();
        for (unsigned char b : fileBytes)
            *out++ = QChar(char16_t(e == FileEncoding::Latin9 ? latin9ToUnicode(b) : b));
        return {utf8.encode(text), DocumentCodec::Utf8};
    }
    }
    // The Utf8 and Utf8Bom cases end here, since their bytes, BOM dropped, are already the memory
    // form.
    return {std::move(fileBytes), DocumentCodec::Utf8};
}

std::string toFile(std::string_view memory, const DocumentCodec &codec, FileEncoding e)
{
    const DocumentCodec::Kind memoryKind = codec.kind();
    switch (e) {
    case FileEncoding::Utf8:
    case FileEncoding::Utf8Bom: {
        // UTF-8 memory is copied as it is, stray bytes included; Windows-1252 memory is decoded
        // and re-encoded as UTF-8.
        std::string body = memoryKind == DocumentCodec::Utf8
                               ? std::string(memory)
                               : DocumentCodec(DocumentCodec::Utf8).encode(codec.decode(memory));
        return e == FileEncoding::Utf8Bom ? std::string(kUtf8Bom) + body : body;
    }
    case FileEncoding::Windows1252:
        if (memoryKind == DocumentCodec::Windows1252)
            return std::string(memory);
        return DocumentCodec(DocumentCodec::Windows1252).encode(codec.decode(memory));
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be:
    case FileEncoding::Latin1:
    // These cases go through the per-character loop below.
    case FileEncoding::Latin9: break;
    }
    const QString text = codec.decode(memory);
    std::string out;
    const bool utf16 = e == FileEncoding::Utf16Le || e == FileEncoding::Utf16Be;
    const bool be = e == FileEncoding::Utf16Be;
    out.reserve(std::size_t(text.size()) * (utf16 ? 2 : 1) + 2);
    // UTF-16 output always starts with its BOM, which toMemory finds and drops on the next read.
    if (utf16)
        out += be ? kUtf16BeBom : kUtf16LeBom;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t u = text[i].unicode();
        const bool stray = u >= 0xDC80 && u <= 0xDCFF;
        if (utf16) {
            // A stray byte has no UTF-16 form; nor has a lone surrogate.
            const bool pair =
                QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (pair) {
                appendUtf16(out, char16_t(u), be);
                appendUtf16(out, text[++i].unicode(), be);
            } else {
                appendUtf16(out,
                            QChar::isSurrogate(u) ? char16_t(QChar::ReplacementCharacter)
                                                  : char16_t(u),
                            be);
            }
            continue;
        }
        // For Latin-1 and -15, a stray byte is written back as itself.
        if (stray) {
            out += char(u - 0xDC00);
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            u = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // A character with no byte in the chosen code page becomes a numeric entity: U+2014 gives
        // "&#8212;".
        const int b = toLatinByte(u, e == FileEncoding::Latin9);
        if (b >= 0)
            out += char(b);
        else
            appendEntity(out, u);
    }
    return out;
}

} // namespace vq
