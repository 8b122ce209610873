#pragma once
// Display lines per paragraph, with running sums. One byte a paragraph (counts above 254 live
// in a side table) and one sum per block of paragraphs keep the memory small next to the text
// itself, while prefix sums and "which paragraph holds line n" stay O(log n).
#include "editor/units.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vq {

class LineCounts {
public:
    // n paragraphs of one line each, known or still to be measured.
    void reset(Paragraph n, bool known);
    Paragraph size() const { return Paragraph(v_.size()); }
    std::int64_t unknownCount() const { return unknown_; }

    bool known(Paragraph p) const { return v_[std::size_t(p)] != kUnknown; }
    std::int32_t count(Paragraph p) const
    {
        const std::uint8_t v = v_[std::size_t(p)];
        return v == kUnknown ? 1 : v == kBig ? big_.at(p) : v;
    }
    void set(Paragraph p, std::int32_t lines) // known from now on; lines >= 1
    {
        // The common case on open: one line, as an unknown paragraph was counted already.
        std::uint8_t &v = v_[std::size_t(p)];
        if (lines == 1 && v == kUnknown) {
            v = 1;
            --unknown_;
            return;
        }
        setSlow(p, lines);
    }
    void forget(Paragraph p); // unknown again: one line until measured
    // Replaces paragraphs [p, p + removed) by `added` paragraphs of one line.
    void replace(Paragraph p, Paragraph removed, Paragraph added, bool known);

    DisplayLine total() const { return prefix(size()); }
    DisplayLine prefix(Paragraph p) const; // lines before paragraph p
    // The paragraph holding display line `line` (clamped) and the line's index inside it.
    Paragraph find(DisplayLine line, DisplayLine &lineInPara) const;

private:
    static constexpr std::uint8_t kUnknown = 0;
    static constexpr std::uint8_t kBig = 255;

    void setSlow(Paragraph p, std::int32_t lines);
    std::int64_t blockCount() const { return (size() >> 6) + 1; }
    void store(std::int64_t p, std::int32_t lines);
    void add(std::int64_t p, std::int64_t delta);
    void spliceSums(std::int64_t p, std::int64_t removed, std::int64_t added, std::int64_t oldSize);
    std::int64_t sumOf(std::int64_t block) const;
    void buildTree();

    std::vector<std::uint8_t> v_;
    std::unordered_map<std::int64_t, std::int32_t> big_;
    std::vector<std::int64_t> sums_; // lines per block of 64 paragraphs
    std::vector<std::int64_t> tree_; // Fenwick tree over sums_, 1-based
    std::int64_t unknown_ = 0;
};

} // namespace vq
