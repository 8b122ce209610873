#include "editor/text_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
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

// Paragraph starts. Every start after `stepPartition_` still lacks `stepLength_`, so a run of
// edits in one place shifts the later starts once, when an edit elsewhere needs them.
class Partitioning {
public:
    Partitioning() { reset({0}); }

    void reset(std::vector<Offset> starts)
    {
        starts_.assign(std::move(starts));
        stepPartition_ = 0;
        stepLength_ = 0;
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
        // Starts after the step partition are stored without the step: search each run
        // by its own stored values.
        const std::int64_t n = count();
        const std::int64_t split = stepPartition_ + 1;
        if (split < n && pos >= starts_.at(split) + stepLength_)
            return starts_.upperBound(split, n, pos - stepLength_) - 1;
        return std::max<std::int64_t>(starts_.upperBound(0, split, pos) - 1, 0);
    }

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
    void insertStarts(std::int64_t p, std::vector<Offset> &starts)
    {
        if (starts.empty())
            return;
        const std::int64_t n = std::int64_t(starts.size());
        if (stepPartition_ >= p) {
            stepPartition_ += n; // the new ones land among the already shifted starts
        } else {
            for (Offset &s : starts)
                s -= stepLength_;
        }
        starts_.insert(p, starts.data(), n);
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
    void applyStepTo(std::int64_t p)
    {
        p = std::min(p, count() - 1);
        for (std::int64_t i = stepPartition_ + 1; i <= p; ++i)
            starts_.ref(i) += stepLength_;
        stepPartition_ = std::max(stepPartition_, p);
    }

    void backStepTo(std::int64_t p)
    {
        for (std::int64_t i = p + 1; i <= stepPartition_; ++i)
            starts_.ref(i) -= stepLength_;
        stepPartition_ = p;
    }

    void normaliseStep()
    {
        if (stepPartition_ >= count() - 1) {
            stepPartition_ = count() - 1;
            stepLength_ = 0;
        }
    }

    SplitVector<Offset> starts_;
    std::int64_t stepPartition_ = 0;
    Offset stepLength_ = 0;
};

// Starts of the paragraphs after the first: the byte after each LF that follows a CR.
void collectStarts(const char *text, std::int64_t len, Offset base, std::vector<Offset> &out)
{
    const char *p = text;
    const char *end = text + len;
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!lf)
            break;
        if (lf > text && lf[-1] == '\r')
            out.push_back(base + (lf + 1 - text));
        p = lf + 1;
    }
}

} // namespace

struct TextBuffer::Impl {
    mutable SplitVector<char, std::string> bytes;
    Partitioning paragraphs;
};

TextBuffer::TextBuffer() : d(new Impl) {}

TextBuffer::~TextBuffer() { delete d; }

void TextBuffer::assign(std::string crlfText)
{
    std::vector<Offset> starts{0};
    starts.reserve(crlfText.size() / 40 + 1);
    collectStarts(crlfText.data(), std::int64_t(crlfText.size()), 0, starts);
    d->bytes.assign(std::move(crlfText));
    d->paragraphs.reset(std::move(starts));
}

Offset TextBuffer::length() const { return d->bytes.size(); }

std::int64_t TextBuffer::paragraphCount() const { return d->paragraphs.count(); }

Offset TextBuffer::paragraphStart(std::int64_t p) const { return d->paragraphs.start(p); }

Offset TextBuffer::paragraphEnd(std::int64_t p) const
{
    if (p + 1 < d->paragraphs.count())
        return d->paragraphs.start(p + 1) - 2;
    return length();
}

std::int64_t TextBuffer::paragraphOf(Offset pos) const { return d->paragraphs.partitionOf(pos); }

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
    const std::int64_t p = paragraphOf(pos);
    std::vector<Offset> starts;
    collectStarts(crlfText.data(), n, pos, starts);
    d->bytes.insert(pos, crlfText.data(), n);
    d->paragraphs.shiftAfter(p, n);
    d->paragraphs.insertStarts(p + 1, starts);
}

void TextBuffer::erase(Offset pos, Offset len)
{
    if (len <= 0)
        return;
    const std::int64_t first = paragraphOf(pos);
    const std::int64_t last = paragraphOf(pos + len);
    d->bytes.erase(pos, len);
    d->paragraphs.eraseStarts(first + 1, last - first);
    d->paragraphs.shiftAfter(first, -len);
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

} // namespace vq
