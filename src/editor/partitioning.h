#pragma once
// Paragraph starts with one lazily applied step and a coarse offset -> paragraph table.
#include "editor/split_vector.h"
#include "editor/units.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vq {

// Paragraph starts, stored as T (32 bits while the text is small enough: half the memory).
// Every start after `stepPartition_` still lacks `stepLength_`, so a run of edits in one place
// shifts the later starts once, when an edit elsewhere needs them. A coarse table maps every
// 2^kHintShift bytes of text to its paragraph, so a lookup searches a few starts instead of
// the whole index (which, for big texts, costs a cache miss per halving).
template <typename T>
class Partitioning {
public:
    Partitioning() { reset({0}); }

    void reset(std::vector<T> starts)
    {
        starts_.assign(std::move(starts));
        stepPartition_ = 0;
        stepLength_ = 0;
        rebuildHints(0);
    }

    // The real starts, for a change of the stored type.
    std::vector<Offset> allStarts() const
    {
        std::vector<Offset> out(static_cast<size_t>(count()));
        for (std::int64_t p = 0; p < count(); ++p)
            out[size_t(p)] = start(p);
        return out;
    }

    std::int64_t count() const { return starts_.size(); }

    Offset start(std::int64_t p) const
    {
        const Offset s = starts_.at(p);
        return p > stepPartition_ ? s + stepLength_ : s;
    }

    // Last partition whose start is <= pos.
    std::int64_t partitionOf(Offset pos) const
    {
        if (pos <= 0)
            return 0;
        if (pos < hintsValidTo_) {
            const auto b = std::int64_t(pos >> kHintShift);
            const auto nb = std::int64_t(hints_.size());
            if (b >= nb)
                return search(hints_.empty() ? 0 : std::int64_t(hints_.back()), count(), pos);
            const bool nextValid = b + 1 < nb && ((b + 1) << kHintShift) < hintsValidTo_;
            return search(std::int64_t(hints_[size_t(b)]),
                          nextValid ? std::int64_t(hints_[size_t(b + 1)]) + 1 : count(), pos);
        }
        if (++misses_ > count() / 128 + 64)
            rebuildHints(hintsValidTo_);
        return search(0, count(), pos);
    }

    // An edit at pos: the table stays right only before it.
    void invalidateFrom(Offset pos) { hintsValidTo_ = std::min(hintsValidTo_, pos); }

    // Adds delta to the start of every partition after p.
    void shiftAfter(std::int64_t p, Offset delta)
    {
        if (delta == 0)
            return;
        if (stepLength_ == 0) {
            stepPartition_ = p;
        } else if (p >= stepPartition_) {
            applyStepTo(p);
        } else if (p >= stepPartition_ - count() / 10) {
            backStepTo(p);
        } else {
            applyStepTo(count() - 1);
            stepPartition_ = p;
            stepLength_ = 0;
        }
        stepLength_ += delta;
        normaliseStep();
    }

    // Inserts partitions at p, p+1, ... with the given real starts.
    void insertStarts(std::int64_t p, const std::vector<Offset> &starts)
    {
        if (starts.empty())
            return;
        const std::int64_t n = std::int64_t(starts.size());
        const bool shifted = stepPartition_ >= p;
        std::vector<T> stored(starts.size());
        for (size_t i = 0; i < starts.size(); ++i)
            stored[i] = T(shifted ? starts[i] : starts[i] - stepLength_);
        if (shifted)
            stepPartition_ += n; // the new ones land among the already shifted starts
        starts_.insert(p, stored.data(), n);
    }

    // Removes partitions [p, p+n); p >= 1.
    void eraseStarts(std::int64_t p, std::int64_t n)
    {
        if (n <= 0)
            return;
        if (stepPartition_ >= p + n)
            stepPartition_ -= n;
        else if (stepPartition_ >= p)
            stepPartition_ = p - 1;
        starts_.erase(p, n);
        normaliseStep();
    }

private:
    static constexpr int kHintShift = 9;

    // Last partition in [lo, hi) whose start is <= pos, given start(lo) <= pos.
    std::int64_t search(std::int64_t lo, std::int64_t hi, Offset pos) const
    {
        // Starts after the step partition are stored without the step: search each run
        // by its own stored values.
        const std::int64_t split = std::clamp<std::int64_t>(stepPartition_ + 1, lo, hi);
        if (split < hi && pos >= Offset(starts_.at(split)) + stepLength_)
            return starts_.upperBound(split, hi, T(pos - stepLength_)) - 1;
        return std::max<std::int64_t>(starts_.upperBound(lo, split, T(pos)) - 1, lo);
    }

    // Fills the table from the first bucket at or after `from` on.
    void rebuildHints(Offset from) const
    {
        misses_ = 0;
        const auto firstBucket = size_t((from + (Offset(1) << kHintShift) - 1) >> kHintShift);
        const auto buckets = size_t(start(count() - 1) >> kHintShift) + 1;
        // Keep only entries known to be right; the rest are computed below (growing the
        // table here would fill it with paragraph 0).
        hints_.resize(std::min({firstBucket, buckets, hints_.size()}));
        std::int64_t p = hints_.empty() ? 0 : std::int64_t(hints_.back());
        for (size_t b = hints_.size(); b < buckets; ++b) {
            const Offset at = Offset(b) << kHintShift;
            while (p + 1 < count() && start(p + 1) <= at)
                ++p;
            hints_.push_back(T(p));
        }
        hintsValidTo_ = std::numeric_limits<Offset>::max();
    }

    void applyStepTo(std::int64_t p)
    {
        p = std::min(p, count() - 1);
        for (std::int64_t i = stepPartition_ + 1; i <= p; ++i)
            starts_.ref(i) = T(starts_.ref(i) + stepLength_);
        stepPartition_ = std::max(stepPartition_, p);
    }

    void backStepTo(std::int64_t p)
    {
        for (std::int64_t i = p + 1; i <= stepPartition_; ++i)
            starts_.ref(i) = T(starts_.ref(i) - stepLength_);
        stepPartition_ = p;
    }

    void normaliseStep()
    {
        if (stepPartition_ >= count() - 1) {
            stepPartition_ = count() - 1;
            stepLength_ = 0;
        }
    }

    SplitVector<T> starts_;
    std::int64_t stepPartition_ = 0;
    Offset stepLength_ = 0;
    mutable std::vector<T> hints_;
    mutable Offset hintsValidTo_ = 0;
    mutable std::int64_t misses_ = 0;
};

} // namespace vq
