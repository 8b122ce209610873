#pragma once
// Undo records as the editor keeps them: each holds the range the change put in, a linked
// flag and the text it removed, and costs the removed text plus 13 bytes of a shared budget.
#include <cstdint>
#include <deque>
#include <string>

namespace vq {

// Offsets are 64-bit: documents may be larger than 2 GiB.
struct UndoRecord {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::uint8_t linked = 0; // undone together with the record before it
    std::string removed;
    std::int64_t cost() const { return std::int64_t(removed.size()) + 13; }
};

class UndoHistory {
public:
    // Records a change that replaced `removed` at `start` by `insertedLength` bytes. `merge`
    // says the caller's grouping rule holds (empty selection, unmoved caret); the record is
    // then extended when the previous one ends at `start` and does not start there; text the
    // change removed (a Delete, an overwritten character) is appended to its removed text.
    // The budget trims redo steps and older records, never the newest: a change larger than
    // the whole budget (select all, one key) can still be taken back.
    void record(std::int64_t start, std::int64_t insertedLength, std::string removed, bool merge);
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < records_.size(); }
    // Undo/redo step: the record to apply; the caller applies it and hands back the text it
    // removed through `replaceApplied`.
    UndoRecord &recordToUndo() { return records_[position_ - 1]; }
    UndoRecord &recordToRedo() { return records_[position_]; }
    void stepBack() { --position_; }
    void stepForward() { ++position_; }
    void clear();

    int maxSpace() const { return maxSpace_; }
    void setMaxSpace(int bytes);
    int maxLevel() const { return maxLevel_; }
    void setMaxLevel(int records);

    std::size_t size() const { return records_.size(); }
    std::size_t position() const { return position_; }
    std::int64_t totalCost() const { return total_; }
    const UndoRecord &at(std::size_t i) const { return records_[i]; }
    void recost(std::int64_t delta) { total_ += delta; }

private:
    void enforceBudget();
    void dropOldest();
    std::deque<UndoRecord> records_;
    std::size_t position_ = 0;
    std::int64_t total_ = 0;
    int maxSpace_ = 65536;
    int maxLevel_ = 256;
};

} // namespace vq
