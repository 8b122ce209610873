#pragma once
// The texts of the table and list builders: one TD per cell and one LI per item, every cell
// written, field texts taken unchanged.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

struct TableFields {
    std::string border, align, width, cellpadding, cellspacing, color;
};

// Rows of cells, top to bottom; every row has the grid's column count (possibly none).
using CellRows = std::vector<std::vector<std::string>>;

// The opening tag, a "<tr>" ... "</TR>" block per row and "</TABLE>" without a break.
std::string composeTable(const TableFields &fields, const CellRows &rows);

struct ListFields {
    bool ordered = true;
    std::string type; // the type of the checked kind
};

// "<OL ...>" or "<UL ...>", one LI line per item, the end tag and a break.
std::string composeList(const ListFields &fields, const std::vector<std::string> &items);

// The largest count a grid follows.
inline constexpr int kMaxGridCount = 100;
// The size a count field's text asks for, pulled into 0..100; nothing while the text is no
// integer (emptied while typing).
std::optional<int> gridCount(std::string_view text);

} // namespace vq
