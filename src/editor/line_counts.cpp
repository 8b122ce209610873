/*
 * Keeps how many display lines each paragraph takes, and answers at which line a paragraph starts
 * and which paragraph holds a given line. Counts take one byte each in v_, with larger ones in
 * big_. Paragraphs form blocks of 64 whose line sums sit in sums_, and a Fenwick tree over those
 * sums, tree_, gives prefix sums in logarithmic time. A single count change goes through add; a
 * splice adjusts sums_ and rebuilds the tree.
 */
#include "editor/line_counts.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {
constexpr std::int64_t kBlock = std::int64_t(1) << 6;
} // namespace

void LineCounts::reset(Paragraph n, bool known)
{
    // With 150 paragraphs the block sums come out as 64, 64 and 22.
    v_.assign(size_t(n), known ? 1 : kUnknown);
    big_.clear();
    unknown_ = known ? 0 : n;
    // Every paragraph one line: block sums without reading the counts.
    sums_.assign(size_t(blockCount()), 0);
    for (std::int64_t b = 0; b < blockCount(); ++b)
        sums_[size_t(b)] = std::min(n - b * kBlock, kBlock);
    buildTree();
}

void LineCounts::store(std::int64_t p, std::int32_t lines)
{
    std::uint8_t &v = v_[size_t(p)];
    if (v == kBig)
        big_.erase(p);
    if (lines < kBig) {
        v = std::uint8_t(lines);
    } else {
        v = kBig;
        big_[p] = lines;
    }
}

void LineCounts::setSlow(Paragraph p, std::int32_t lines)
{
    lines = std::max(lines, 1);
    // old is read before store overwrites the byte; only the difference reaches the block sum and
    // the tree, and counts below 1 are raised to 1.
    const std::int32_t old = count(p);
    if (!known(p))
        --unknown_;
    store(p, lines);
    if (lines != old)
        add(p, lines - old);
}

void LineCounts::forget(Paragraph p)
{
    if (!known(p))
        return;
    const std::int32_t old = count(p);
    // Storing 1 first removes any big_ entry; the sums then count the forgotten paragraph as one
    // line, as reset does.
    store(p, 1);
    v_[size_t(p)] = kUnknown;
    ++unknown_;
    if (old != 1)
        add(p, 1 - old);
}

void LineCounts::replace(Paragraph p, Paragraph removed, Paragraph added, bool known)
{
    // This must run before v_ is erased, while known() can still read the removed paragraphs'
    // bytes.
    for (std::int64_t i = p; i < p + removed; ++i)
        if (!this->known(i))
            --unknown_;
    if (!big_.empty()) {
        std::unordered_map<std::int64_t, std::int32_t> moved;
        // big_ is keyed by paragraph index, so entries past the change shift by added - removed
        // and those inside it are dropped.
        for (const auto &[q, lines] : big_) {
            if (q < p)
                moved.emplace(q, lines);
            else if (q >= p + removed)
                moved.emplace(q + added - removed, lines);
        }
        big_ = std::move(moved);
    }
    const std::int64_t oldSize = size();
    v_.erase(v_.begin() + p, v_.begin() + p + removed);
    v_.insert(v_.begin() + p, size_t(added), known ? 1 : kUnknown);
    if (!known)
        unknown_ += added;
    // Runs after v_ holds the new counts, because spliceSums reads later paragraphs at their new,
    // shifted indices.
    spliceSums(p, removed, added, oldSize);
    buildTree();
}

// After paragraphs [p, p + removed) became `added` others: blocks before p keep their sums,
// the one or two blocks around the change are summed again, and every later block differs
// from its old sum only by the d = added - removed counts that crossed each of its edges.
// So Enter in a big document costs O(blocks), not O(paragraphs).
void LineCounts::spliceSums(std::int64_t p, std::int64_t removed, std::int64_t added,
                            std::int64_t oldSize)
{
    const std::int64_t d = added - removed;
    // When more than a block's worth of paragraphs shifts, the edge corrections would read more
    // counts than summing each block afresh.
    if (std::abs(d) > kBlock) {
        sums_.assign(size_t(blockCount()), 0);
        for (std::int64_t b = 0; b < blockCount(); ++b)
            sums_[size_t(b)] = sumOf(b);
        return;
    }
    // A count of the old sequence, at an old index past the change (0 past its end).
    auto old = [&](std::int64_t i) -> std::int64_t { return i < oldSize ? count(i + d) : 0; };
    auto oldRange = [&](std::int64_t from, std::int64_t to) {
        std::int64_t s = 0;
        for (std::int64_t i = from; i < to; ++i)
            s += old(i);
        return s;
    };
    const std::vector<std::int64_t> before = std::move(sums_);
    sums_.assign(size_t(blockCount()), 0);
    const std::int64_t b0 = p / kBlock;
    const std::int64_t b1 =
        std::min(blockCount(), (p + std::max(added, removed) + kBlock - 1) / kBlock);
    for (std::int64_t b = 0; b < std::min(b0, std::int64_t(before.size())); ++b)
        sums_[size_t(b)] = before[size_t(b)];
    for (std::int64_t b = b0; b < b1; ++b)
        sums_[size_t(b)] = sumOf(b);
    for (std::int64_t b = std::max(b0, b1); b < blockCount(); ++b) {
        std::int64_t s = b < std::int64_t(before.size()) ? before[size_t(b)] : 0;
        const std::int64_t start = b * kBlock;
        if (d > 0)
            s += oldRange(start - d, start) - oldRange(start + kBlock - d, start + kBlock);
        else if (d < 0)
            s += oldRange(start + kBlock, start + kBlock - d) - oldRange(start, start - d);
        sums_[size_t(b)] = s;
    }
}

std::int64_t LineCounts::sumOf(std::int64_t block) const
{
    std::int64_t s = 0;
    for (std::int64_t p = block * kBlock, end = std::min(size(), p + kBlock); p < end; ++p)
        s += count(p);
    return s;
}

void LineCounts::buildTree()
{
    const auto blocks = std::int64_t(sums_.size());
    tree_.assign(size_t(blocks + 1), 0);
    for (std::int64_t i = 1; i <= blocks; ++i) {
        tree_[size_t(i)] += sums_[size_t(i - 1)];
        // This is a linear Fenwick build: each node passes its finished total to its parent i + (i
        // & -i), so tree_[i] sums blocks i - (i & -i) + 1 to i, one-based.
        const std::int64_t j = i + (i & -i);
        if (j <= blocks)
            tree_[size_t(j)] += tree_[size_t(i)];
    }
}

void LineCounts::add(std::int64_t p, std::int64_t delta)
{
    const std::int64_t block = p / kBlock;
    sums_[size_t(block)] += delta;
    for (auto i = size_t(block) + 1; i < tree_.size(); i += i & (~i + 1))
        tree_[i] += delta;
}

DisplayLine LineCounts::prefix(Paragraph p) const
{
    std::int64_t s = 0;
    const std::int64_t block = p / kBlock;
    // Whole blocks before p's block come from the tree, then up to 63 paragraphs of p's own block
    // are added one by one.
    for (auto i = size_t(block); i > 0; i -= i & (~i + 1))
        s += tree_[i];
    for (std::int64_t q = block * kBlock; q < p; ++q)
        s += count(q);
    return s;
}

Paragraph LineCounts::find(DisplayLine line, DisplayLine &lineInPara) const
{
    const std::int64_t n = size();
    const auto blocks = tree_.size() - 1;
    size_t pos = 0, step = 1;
    while (step * 2 <= blocks)
        step *= 2;
    std::int64_t rem = std::max<std::int64_t>(line, 0);
    // This descends by powers of two, taking a step whenever its node's lines fit in what remains,
    // so pos ends as the most leading blocks whose lines total no more than the line.
    for (; step; step >>= 1)
        if (pos + step <= blocks && tree_[pos + step] <= rem) {
            pos += step;
            rem -= tree_[pos];
        }
    std::int64_t p = std::int64_t(pos) * kBlock;
    for (; p < n; ++p) {
        const std::int32_t c = count(p);
        if (rem < c)
            break;
        rem -= c;
    }
    // A line past the total maps to the last line of the last paragraph; a negative line was
    // already clamped to 0.
    if (p >= n) { // past the end: the last line
        p = n - 1;
        rem = count(p) - 1;
    }
    lineInPara = rem;
    return p;
}

} // namespace vq
