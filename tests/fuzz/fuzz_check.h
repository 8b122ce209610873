#pragma once
// A broken invariant aborts, so libFuzzer keeps the input as a crash with this message.
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition, ...)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n  ", __FILE__, __LINE__, #condition);   \
            std::fprintf(stderr, __VA_ARGS__);                                                     \
            std::fprintf(stderr, "\n");                                                            \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace vq::fuzz {

// Bytes for a message: printable ASCII as it is, everything else as \xHH.
inline std::string printable(std::string_view bytes)
{
    std::string out;
    for (const unsigned char c : bytes) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += c >= 0x20 && c < 0x7F && c != '\\' ? std::string(1, char(c)) : std::string(hex);
    }
    return out;
}
inline std::string printable(const QString &text) { return printable(text.toStdString()); }

} // namespace vq::fuzz
