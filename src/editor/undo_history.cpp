#include "editor/undo_history.h"

#include <algorithm>

namespace vq {

void UndoHistory::record(std::int64_t start, std::int64_t insertedLength, std::string removed,
                         bool merge)
{
    while (records_.size() > position_) {
        total_ -= records_.back().cost();
        records_.pop_back();
    }

    if (merge && position_ > 0) {
        UndoRecord &prev = records_[position_ - 1];
        if (prev.end == start && prev.start != start) {
            // Whatever this change removed lay right after the previous record's text.
            prev.end = start + insertedLength;
            total_ += std::int64_t(removed.size());
            prev.removed += removed;
            enforceBudget();
            return;
        }
    }

    UndoRecord r;
    r.start = start;
    r.end = start + insertedLength;
    r.removed = std::move(removed);
    total_ += r.cost();
    records_.push_back(std::move(r));
    ++position_;
    enforceBudget();
}

void UndoHistory::clear()
{
    records_.clear();
    position_ = 0;
    total_ = 0;
}

void UndoHistory::setMaxSpace(int bytes)
{
    maxSpace_ = bytes;
    enforceBudget();
}

void UndoHistory::setMaxLevel(int records)
{
    maxLevel_ = records;
    const std::size_t keep = std::size_t(std::max(records, 0));
    // The oldest done steps go first; only then the farthest redo steps.
    while (records_.size() > keep && position_ > 0)
        dropOldest();
    while (records_.size() > keep) {
        total_ -= records_.back().cost();
        records_.pop_back();
    }
}

void UndoHistory::enforceBudget()
{
    while (total_ > maxSpace_ && records_.size() > position_) {
        total_ -= records_.back().cost();
        records_.pop_back();
    }
    while (total_ > maxSpace_ && position_ > 1)
        dropOldest();
}

void UndoHistory::dropOldest()
{
    total_ -= records_.front().cost();
    records_.pop_front();
    --position_;
    // What it was linked to is gone: the next record starts a step of its own.
    if (!records_.empty())
        records_.front().linked = 0;
}

} // namespace vq
