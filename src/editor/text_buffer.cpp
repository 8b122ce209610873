#include "editor/text_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <type_traits>
#include <variant>
#include <vector>

namespace vq {

namespace {

// A vector with a movable gap: inserts and erases near the gap cost only the bytes moved.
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

// Starts of the paragraphs after the first: the byte after each LF that follows a CR.
template <typename T>
void collectStarts(const char *text, std::int64_t len, Offset base, std::vector<T> &out)
{
    const char *p = text;
    const char *end = text + len;
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!lf)
            break;
        if (lf > text && lf[-1] == '\r')
            out.push_back(T(base + (lf + 1 - text)));
        p = lf + 1;
    }
}

using NarrowIndex = Partitioning<std::int32_t>;
using WideIndex = Partitioning<std::int64_t>;

// Texts up to 1 GiB keep 32-bit starts. They are signed: a start stored without a pending step
// lies between -limit and 2 * limit.
constexpr Offset kNarrowLimit = (Offset(1) << 30) - 1;

} // namespace

struct TextBuffer::Impl {
    mutable SplitVector<char, std::string> bytes;
    mutable std::variant<NarrowIndex, WideIndex> paragraphs;
    Offset narrowLimit = kNarrowLimit;

    template <typename F>
    decltype(auto) index(F &&f) const
    {
        return std::visit(std::forward<F>(f), paragraphs);
    }
};

TextBuffer::TextBuffer(Offset narrowLimit) : d(new Impl)
{
    d->narrowLimit = std::min(narrowLimit, kNarrowLimit);
}

TextBuffer::~TextBuffer() { delete d; }

void TextBuffer::assign(std::string crlfText)
{
    const auto len = Offset(crlfText.size());
    auto build = [&](auto index) {
        using T = std::decay_t<decltype(index)>;
        using Stored = std::conditional_t<std::is_same_v<T, NarrowIndex>, std::int32_t, std::int64_t>;
        std::vector<Stored> starts{0};
        starts.reserve(size_t(len / 40 + 1));
        collectStarts(crlfText.data(), len, 0, starts);
        index.reset(std::move(starts));
        d->paragraphs = std::move(index);
    };
    if (len <= d->narrowLimit)
        build(NarrowIndex{});
    else
        build(WideIndex{});
    d->bytes.assign(std::move(crlfText));
}

Offset TextBuffer::length() const { return d->bytes.size(); }

std::int64_t TextBuffer::paragraphCount() const
{
    return d->index([](const auto &ix) { return ix.count(); });
}

Offset TextBuffer::paragraphStart(std::int64_t p) const
{
    return d->index([p](const auto &ix) { return ix.start(p); });
}

Offset TextBuffer::paragraphEnd(std::int64_t p) const
{
    return d->index([&](const auto &ix) {
        return p + 1 < ix.count() ? ix.start(p + 1) - 2 : length();
    });
}

std::int64_t TextBuffer::paragraphOf(Offset pos) const
{
    return d->index([pos](const auto &ix) { return ix.partitionOf(pos); });
}

char TextBuffer::at(Offset pos) const { return d->bytes.at(pos); }

std::string TextBuffer::text(Offset from, Offset to) const
{
    from = std::clamp<Offset>(from, 0, length());
    to = std::clamp<Offset>(to, from, length());
    if (from == to)
        return {};
    return std::string(d->bytes.range(from, to - from), size_t(to - from));
}

std::string_view TextBuffer::view(Offset from, Offset len) const
{
    from = std::clamp<Offset>(from, 0, length());
    len = std::clamp<Offset>(len, 0, length() - from);
    if (len == 0)
        return {};
    return std::string_view(d->bytes.range(from, len), size_t(len));
}

void TextBuffer::insert(Offset pos, std::string_view crlfText)
{
    if (crlfText.empty())
        return;
    const auto n = std::int64_t(crlfText.size());
    if (length() + n > d->narrowLimit && std::holds_alternative<NarrowIndex>(d->paragraphs)) {
        WideIndex wide;
        wide.reset(std::get<NarrowIndex>(d->paragraphs).allStarts());
        d->paragraphs = std::move(wide);
    }
    const std::int64_t p = paragraphOf(pos);
    std::vector<Offset> starts;
    collectStarts(crlfText.data(), n, pos, starts);
    d->bytes.insert(pos, crlfText.data(), n);
    d->index([&](auto &ix) {
        ix.invalidateFrom(pos);
        ix.shiftAfter(p, n);
        ix.insertStarts(p + 1, starts);
    });
}

void TextBuffer::erase(Offset pos, Offset len)
{
    if (len <= 0)
        return;
    const std::int64_t first = paragraphOf(pos);
    const std::int64_t last = paragraphOf(pos + len);
    d->bytes.erase(pos, len);
    d->index([&](auto &ix) {
        ix.invalidateFrom(pos);
        ix.eraseStarts(first + 1, last - first);
        ix.shiftAfter(first, -len);
    });
}

std::string normaliseBreaks(std::string_view text)
{
    // Room for LF-only text to grow, and for the editing gap of the buffer it is meant for.
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 4096);
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!lf)
            lf = end;
        // Lone CRs before the LF; a CR directly before it pairs with it.
        const char *q = p;
        for (;;) {
            const char *cr = static_cast<const char *>(std::memchr(q, '\r', size_t(lf - q)));
            if (!cr || (cr + 1 == lf && lf != end))
                break;
            out.append(q, size_t(cr - q));
            out += "\r\n";
            q = cr + 1;
        }
        if (lf == end) {
            out.append(q, size_t(end - q));
            break;
        }
        const bool pairedWithCr = lf > q && lf[-1] == '\r';
        out.append(q, size_t((pairedWithCr ? lf - 1 : lf) - q));
        out += "\r\n";
        p = lf + 1;
        if (!pairedWithCr && p < end && *p == '\r') // LF CR
            ++p;
    }
    return out;
}

std::string normaliseBreaks(std::string &&text)
{
    // CR LF only: every LF follows a CR, and there are as many CRs as LFs.
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    std::size_t lfs = 0;
    for (const char *p = begin; (p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)))); ++p) {
        if (p == begin || p[-1] != '\r')
            return normaliseBreaks(std::string_view(text));
        ++lfs;
    }
    if (std::size_t(std::count(begin, end, '\r')) != lfs)
        return normaliseBreaks(std::string_view(text));
    return std::move(text);
}

} // namespace vq
