#pragma once
// Reads a fuzz input front to back as small numbers and byte strings. Past the end every read
// gives zero or nothing, so any input decodes, and hand-written seeds stay readable.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vq::fuzz {

class FuzzReader {
public:
    FuzzReader(const std::uint8_t *data, std::size_t size)
        : data_(reinterpret_cast<const char *>(data)), size_(size)
    {}

    bool atEnd() const { return at_ >= size_; }
    std::uint8_t byte() { return atEnd() ? 0 : std::uint8_t(data_[at_++]); }
    std::uint16_t word() { return std::uint16_t(byte() | (byte() << 8)); }
    int choice(int n) { return byte() % n; }
    bool flag() { return byte() & 1; }

    // A length byte (taken modulo maxLength + 1), then that many bytes or what is left.
    std::string_view bytes(std::size_t maxLength)
    {
        const std::size_t wanted = byte() % (maxLength + 1);
        const std::size_t n = std::min(wanted, size_ - std::min(at_, size_));
        const std::string_view s(data_ + std::min(at_, size_), n);
        at_ += n;
        return s;
    }
    std::string_view rest()
    {
        const std::string_view s(data_ + std::min(at_, size_), size_ - std::min(at_, size_));
        at_ = size_;
        return s;
    }

private:
    const char *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace vq::fuzz
