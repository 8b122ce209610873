#pragma once
// A rule key prepared for testing at a text position: its first eight bytes are compared in one
// masked load, so most misses cost a few instructions whatever the key's length.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vq {

class PreparedKey {
public:
    PreparedKey() = default;
    // `key` as compared: as typed for a match-case rule, upper-cased for a case-blind one. It
    // must outlive this object. Whole words are the caller's to check: it knows the separators.
    PreparedKey(std::string_view key, bool matchCase, bool wholeWords = false)
        : key_(key), matchCase_(matchCase), wholeWords_(wholeWords)
    {
        unsigned char value[8] = {}, mask[8] = {};
        for (std::size_t i = 0; i < std::min<std::size_t>(8, key.size()); ++i) {
            value[i] = static_cast<unsigned char>(key[i]);
            // Clearing bit 5 folds a lower-case letter onto its capital and nothing else onto it.
            mask[i] = !matchCase && key[i] >= 'A' && key[i] <= 'Z' ? 0xDF : 0xFF;
        }
        std::memcpy(&value_, value, 8);
        std::memcpy(&mask_, mask, 8);
    }

    std::string_view key() const { return key_; }
    bool matchCase() const { return matchCase_; }
    bool wholeWords() const { return wholeWords_; }
    std::int64_t size() const { return std::int64_t(key_.size()); }

    // Whether the key starts at p, where `avail` bytes can be read.
    bool at(const char *p, std::int64_t avail) const
    {
        if (avail < size())
            return false;
        if (avail < 8)
            return restAt(p, 0);
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        if ((x ^ value_) & mask_)
            return false;
        return key_.size() <= 8 || restAt(p, 8);
    }

    // The first place in [from, to) where the key starts, or nullptr; nothing at or after `end`
    // is read.
    const char *find(const char *from, const char *to, const char *end) const
    {
        if (key_.empty() || end - from < size())
            return nullptr;
        to = std::min(to, end - size() + 1);
        const char first = key_[0];
        if (matchCase_ || first < 'A' || first > 'Z') {
            for (const char *p = from; p < to; ++p) {
                p = static_cast<const char *>(std::memchr(p, first, std::size_t(to - p)));
                if (!p)
                    return nullptr;
                if (at(p, end - p))
                    return p;
            }
            return nullptr;
        }
        for (const char *p = from; p < to; ++p)
            if ((*p & 0xDF) == first && at(p, end - p))
                return p;
        return nullptr;
    }

private:
    bool restAt(const char *p, std::size_t from) const
    {
        for (std::size_t j = from; j < key_.size(); ++j) {
            const char c = !matchCase_ && p[j] >= 'a' && p[j] <= 'z' ? char(p[j] - 32) : p[j];
            if (c != key_[j])
                return false;
        }
        return true;
    }

    std::string_view key_;
    bool matchCase_ = true;
    bool wholeWords_ = false;
    std::uint64_t value_ = 0, mask_ = 0;
};

// Which keys of a list may start at a position: a test of the first two bytes against tables,
// then the entries to try, in list order.
class KeyIndex {
public:
    void build(const std::vector<PreparedKey> &keys)
    {
        *this = KeyIndex();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string_view k = keys[i].key();
            if (k.empty())
                continue;
            const bool blind = !keys[i].matchCase();
            for (const unsigned char c : bothCases(k[0], blind)) {
                first_[c] = true;
                if (cands_[c].empty() || cands_[c].back() != i)
                    cands_[c].push_back(std::uint16_t(i));
                if (k.size() == 1)
                    std::fill(std::begin(second_[c]), std::end(second_[c]), ~std::uint64_t(0));
                else
                    for (const unsigned char d : bothCases(k[1], blind))
                        second_[c][d >> 6] |= std::uint64_t(1) << (d & 63);
            }
        }
    }

    // p < end; bytes from end on are not looked at.
    bool mayStart(const char *p, const char *end) const
    {
        const auto c = static_cast<unsigned char>(*p);
        if (!first_[c])
            return false;
        if (p + 1 >= end)
            return true;
        const auto d = static_cast<unsigned char>(p[1]);
        return (second_[c][d >> 6] >> (d & 63)) & 1;
    }
    const std::vector<std::uint16_t> &candidates(char c) const
    {
        return cands_[static_cast<unsigned char>(c)];
    }

private:
    static std::vector<unsigned char> bothCases(char c, bool blind)
    {
        const auto u = static_cast<unsigned char>(c);
        if (blind && u >= 'A' && u <= 'Z')
            return {u, static_cast<unsigned char>(u + 32)};
        return {u};
    }

    bool first_[256] = {};
    std::uint64_t second_[256][4] = {};
    std::vector<std::uint16_t> cands_[256];
};

} // namespace vq
