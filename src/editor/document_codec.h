#pragma once
// How a document's bytes are read as characters. The buffer always keeps the bytes; this only
// says where characters begin and end and how they turn into Unicode and back. A document is
// read as UTF-8 when its bytes are valid UTF-8 (new documents too), otherwise as Windows-1252.
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace vq {

class DocumentCodec {
public:
    enum Kind { Utf8, Windows1252 };

    explicit DocumentCodec(Kind kind = Utf8) : kind_(kind) {}
    Kind kind() const { return kind_; }
    bool utf8() const { return kind_ == Utf8; }
    const char *name() const { return utf8() ? "UTF-8" : "Windows-1252"; }

    static Kind detect(std::string_view bytes) { return isValidUtf8(bytes) ? Utf8 : Windows1252; }
    static bool isValidUtf8(std::string_view bytes);

    // Length of a valid UTF-8 sequence starting at s[i], or 0.
    static int utf8SequenceAt(std::string_view s, std::size_t i, char32_t *cp = nullptr);

    // Bytes of the character at s[i]: 1 in Windows-1252, and for a byte that starts no valid
    // sequence; it never runs past the end of `s`.
    int charLength(std::string_view s, std::size_t i) const
    {
        if (!utf8() || static_cast<unsigned char>(s[i]) < 0x80)
            return 1;
        const int n = utf8SequenceAt(s, i);
        return n ? n : 1;
    }

    // Bytes that the encoding cannot show as a character (a stray byte in UTF-8) decode to
    // U+DC80 + byte and encode back to that byte, so a decode/encode round trip is exact.
    QString decode(std::string_view bytes) const;
    // A character the encoding cannot hold becomes an HTML numeric entity.
    std::string encode(const QString &text) const;

private:
    Kind kind_;
};

} // namespace vq
