/*
 * Wraps a header-less table widget whose row and column counts only grow, while showSize hides
 * whatever lies beyond the requested size. Cell texts are read through items that may be missing,
 * and written through items created on demand.
 */
#include "insert/builder_grid.h"

#include <QHeaderView>

#include <algorithm>

namespace vq {

BuilderGrid::BuilderGrid(int cellWidth, int cellHeight, QWidget *parent) : QTableWidget(parent)
{
    // No fixed rows or columns: every cell is a cell of the output.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(cellWidth);
    horizontalHeader()->setMinimumSectionSize(10);
    verticalHeader()->setDefaultSectionSize(cellHeight);
    verticalHeader()->setMinimumSectionSize(10);
    setTabKeyNavigation(true);
    setEditTriggers(AllEditTriggers);
}

void BuilderGrid::showSize(int rows, int columns)
{
    // Grows only; what lies beyond the new size is hidden, not dropped.
    const int oldRows = rowCount(), oldColumns = columnCount();
    if (rows > oldRows)
        setRowCount(rows);
    if (columns > oldColumns)
        setColumnCount(columns);
    // The loop spans the old and new shown sizes and every existing row. Shown at 12, then at 1,
    // rows 1 to 11 are hidden. Then at 15, rows 12 to 14 are added and rows 1 to 14 are shown
    // again with their texts intact.
    for (int r = std::min(rows, rows_); r < std::max({rows, rows_, oldRows}); ++r)
        if (r < rowCount())
            setRowHidden(r, r >= rows);
    for (int c = std::min(columns, columns_); c < std::max({columns, columns_, oldColumns}); ++c)
        if (c < columnCount())
            setColumnHidden(c, c >= columns);
    rows_ = rows;
    columns_ = columns;
}

QString BuilderGrid::cellText(int row, int column) const
{
    const QTableWidgetItem *i = item(row, column);
    // A cell that was never set has no item and reads as empty.
    return i ? i->text() : QString();
}

void BuilderGrid::setCellText(int row, int column, const QString &text)
{
    if (QTableWidgetItem *i = item(row, column))
        i->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void BuilderGrid::commitEdit()
{
    if (QWidget *editor = indexWidget(currentIndex()))
        commitData(editor);
}

std::vector<std::vector<QString>> BuilderGrid::shownCells() const
{
    // Covers exactly the shown rows and columns; cells without items give empty strings.
    std::vector<std::vector<QString>> cells(static_cast<std::size_t>(rows_));
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            cells[std::size_t(r)].push_back(cellText(r, c));
    return cells;
}

} // namespace vq
