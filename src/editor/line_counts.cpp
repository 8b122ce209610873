#include "editor/line_counts.h"

#include <algorithm>

namespace vq {

void LineCounts::reset(std::int64_t n, bool known)
{
    v_.assign(size_t(n), known ? 1 : kUnknown);
    big_.clear();
    unknown_ = known ? 0 : n;
    // Every paragraph one line: block sums without reading the counts.
    const std::int64_t blocks = (n >> kBlockShift) + 1;
    tree_.assign(size_t(blocks + 1), 0);
    for (std::int64_t b = 0; b < blocks; ++b)
        tree_[size_t(b + 1)] = std::min<std::int64_t>(n - (b << kBlockShift), 1 << kBlockShift);
    buildTreeFromSums();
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

void LineCounts::set(std::int64_t p, std::int32_t lines)
{
    lines = std::max(lines, 1);
    const std::int32_t old = count(p);
    if (!known(p))
        --unknown_;
    store(p, lines);
    if (lines != old)
        treeAdd(p >> kBlockShift, lines - old);
}

void LineCounts::forget(std::int64_t p)
{
    if (!known(p))
        return;
    const std::int32_t old = count(p);
    store(p, 1);
    v_[size_t(p)] = kUnknown;
    ++unknown_;
    if (old != 1)
        treeAdd(p >> kBlockShift, 1 - old);
}

void LineCounts::replace(std::int64_t p, std::int64_t removed, std::int64_t added, bool known)
{
    for (std::int64_t i = p; i < p + removed; ++i)
        if (!this->known(i))
            --unknown_;
    if (!big_.empty()) {
        std::unordered_map<std::int64_t, std::int32_t> moved;
        for (const auto &[q, lines] : big_) {
            if (q < p)
                moved.emplace(q, lines);
            else if (q >= p + removed)
                moved.emplace(q + added - removed, lines);
        }
        big_ = std::move(moved);
    }
    v_.erase(v_.begin() + p, v_.begin() + p + removed);
    v_.insert(v_.begin() + p, size_t(added), known ? 1 : kUnknown);
    if (!known)
        unknown_ += added;
    rebuildTree();
}

void LineCounts::rebuildTree()
{
    const std::int64_t blocks = (size() >> kBlockShift) + 1;
    tree_.assign(size_t(blocks + 1), 0);
    for (std::int64_t p = 0; p < size(); ++p)
        tree_[size_t((p >> kBlockShift) + 1)] += count(p);
    buildTreeFromSums();
}

void LineCounts::buildTreeFromSums()
{
    const auto blocks = std::int64_t(tree_.size()) - 1;
    for (std::int64_t i = 1; i <= blocks; ++i) {
        const std::int64_t j = i + (i & -i);
        if (j <= blocks)
            tree_[size_t(j)] += tree_[size_t(i)];
    }
}

void LineCounts::treeAdd(std::int64_t block, std::int64_t delta)
{
    for (auto i = size_t(block) + 1; i < tree_.size(); i += i & (~i + 1))
        tree_[i] += delta;
}

std::int64_t LineCounts::prefix(std::int64_t p) const
{
    std::int64_t s = 0;
    const std::int64_t block = p >> kBlockShift;
    for (auto i = size_t(block); i > 0; i -= i & (~i + 1))
        s += tree_[i];
    for (std::int64_t q = block << kBlockShift; q < p; ++q)
        s += count(q);
    return s;
}

std::int64_t LineCounts::find(std::int64_t line, std::int64_t &lineInPara) const
{
    const std::int64_t n = size();
    const auto blocks = tree_.size() - 1;
    size_t pos = 0, step = 1;
    while (step * 2 <= blocks)
        step *= 2;
    std::int64_t rem = std::max<std::int64_t>(line, 0);
    for (; step; step >>= 1)
        if (pos + step <= blocks && tree_[pos + step] <= rem) {
            pos += step;
            rem -= tree_[pos];
        }
    std::int64_t p = std::int64_t(pos) << kBlockShift;
    for (; p < n; ++p) {
        const std::int32_t c = count(p);
        if (rem < c)
            break;
        rem -= c;
    }
    if (p >= n) { // past the end: the last line
        p = n - 1;
        rem = count(p) - 1;
    }
    lineInPara = rem;
    return p;
}

} // namespace vq
