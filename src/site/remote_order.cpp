/*
 * Orders remote entries for the file view: rank puts ".." before folders before files, then the
 * current column compares, flipped when that column is descending, and the name breaks ties.
 */
#include "site/remote_order.h"

#include <algorithm>

namespace vq {

namespace {

int rank(const RemoteEntry &e) { return e.parent ? 0 : e.folder ? 1 : 2; }

template <class T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

int compareColumn(SortColumn column, const RemoteEntry &a, const RemoteEntry &b)
{
    switch (column) {
    // Char-by-char, case-sensitive comparison of the stored names.
    case SortColumn::Name: return a.name.compare(b.name) < 0 ? -1 : a.name == b.name ? 0 : 1;
    case SortColumn::Size: return threeWay(a.size, b.size);
    case SortColumn::Date:
        // A time the server did not give sorts before every real one.
        if (a.modified.isValid() != b.modified.isValid())
            return a.modified.isValid() ? 1 : -1;
        return a.modified.isValid() ? threeWay(a.modified, b.modified) : 0;
    case SortColumn::Type: return threeWay(a.type, b.type);
    }
    return 0;
}

} // namespace

void SortOrder::headerClicked(SortColumn c)
{
    // With Size current and ascending, a click on Size makes it descending; a click on Date
    // switches to Date with Date's own remembered direction.
    if (c == column_)
        descending_[std::size_t(c)] = !descending_[std::size_t(c)];
    else
        column_ = c;
}

bool SortOrder::lessThan(const RemoteEntry &a, const RemoteEntry &b) const
{
    if (rank(a) != rank(b))
        return rank(a) < rank(b);
    int c = compareColumn(column_, a, b);
    if (descending(column_))
        c = -c;
    // The name fallback is never flipped: two 10-byte files named b and a come out a, b in either
    // Size direction.
    if (c == 0)
        c = compareColumn(SortColumn::Name, a, b);
    return c < 0;
}

void SortOrder::sort(std::vector<RemoteEntry> &entries) const
{
    std::stable_sort(entries.begin(), entries.end(),
                     [this](const RemoteEntry &a, const RemoteEntry &b) { return lessThan(a, b); });
}

} // namespace vq
