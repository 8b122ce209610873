#pragma once
// The order of the remote file view: ".." first, then folders, then files; within each group
// by the sort column, each column with its own direction; ties by name.
#include "site/remote_entry.h"

#include <array>
#include <vector>

namespace vq {

enum class SortColumn { Name, Size, Date, Type };

class SortOrder {
public:
    SortColumn column() const { return column_; }
    bool descending(SortColumn c) const { return descending_[std::size_t(c)]; }
    // The "Order" menu: another column, its direction as it was.
    void setColumn(SortColumn c) { column_ = c; }
    // A click on a column header: the sort column again turns its direction round.
    void headerClicked(SortColumn c);

    bool lessThan(const RemoteEntry &a, const RemoteEntry &b) const;
    void sort(std::vector<RemoteEntry> &entries) const;

private:
    SortColumn column_ = SortColumn::Name;
    std::array<bool, 4> descending_{};
};

} // namespace vq
