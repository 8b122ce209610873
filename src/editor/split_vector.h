#pragma once
// A vector with a movable gap: inserts and erases near the gap cost only the elements moved.
// The text buffer keeps its bytes in one, the paragraph index its starts.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vq {

template <typename T, typename Container = std::vector<T>>
class SplitVector {
public:
    std::int64_t size() const { return std::int64_t(body_.size()) - gapLength_; }

    T at(std::int64_t i) const { return i < gapStart_ ? body_[i] : body_[i + gapLength_]; }
    T &ref(std::int64_t i) { return i < gapStart_ ? body_[i] : body_[i + gapLength_]; }

    // Takes the elements as they are; spare capacity becomes the first gap.
    void assign(Container v)
    {
        body_ = std::move(v);
        gapStart_ = std::int64_t(body_.size());
        gapLength_ = 0;
    }

    void insert(std::int64_t pos, const T *items, std::int64_t n)
    {
        if (n <= 0)
            return;
        makeRoom(n);
        moveGapTo(pos);
        std::copy(items, items + n, body_.begin() + gapStart_);
        gapStart_ += n;
        gapLength_ -= n;
    }

    void insertValue(std::int64_t pos, T value) { insert(pos, &value, 1); }

    void erase(std::int64_t pos, std::int64_t n)
    {
        if (n <= 0)
            return;
        moveGapTo(pos);
        gapLength_ += n;
    }

    // First index in [lo, hi) whose element is greater than value (elements sorted there).
    std::int64_t upperBound(std::int64_t lo, std::int64_t hi, const T &value) const
    {
        const std::int64_t mid = std::clamp(gapStart_, lo, hi);
        if (lo < mid) {
            const T *first = body_.data();
            const T *it = std::upper_bound(first + lo, first + mid, value);
            if (it != first + mid)
                return it - first;
        }
        const T *second = body_.data() + gapLength_;
        return std::upper_bound(second + mid, second + hi, value) - second;
    }

    // Makes [from, from+len) contiguous and returns its first element.
    const T *range(std::int64_t from, std::int64_t len)
    {
        if (from < gapStart_ && from + len > gapStart_) {
            // Move the gap out of the range by the shorter way.
            if (gapStart_ - from <= from + len - gapStart_)
                moveGapTo(from);
            else
                moveGapTo(from + len);
        }
        return body_.data() + (from < gapStart_ ? from : from + gapLength_);
    }

private:
    void moveGapTo(std::int64_t pos)
    {
        if (pos == gapStart_)
            return;
        T *b = body_.data();
        if (pos < gapStart_)
            std::memmove(b + pos + gapLength_, b + pos, size_t(gapStart_ - pos) * sizeof(T));
        else
            std::memmove(b + gapStart_, b + gapStart_ + gapLength_,
                         size_t(pos - gapStart_) * sizeof(T));
        gapStart_ = pos;
    }

    void makeRoom(std::int64_t n)
    {
        if (gapLength_ >= n)
            return;
        // Grow by a share of the size so that a long run of inserts stays amortised O(1).
        const std::int64_t used = size();
        const std::int64_t spare = std::int64_t(body_.capacity()) - used;
        const std::int64_t newGap = spare >= n ? spare : n + std::max<std::int64_t>(used / 8, 1024);
        moveGapTo(used);
        body_.resize(size_t(used + newGap));
        gapLength_ = newGap;
    }

    Container body_;
    std::int64_t gapStart_ = 0;
    std::int64_t gapLength_ = 0;
};

} // namespace vq
