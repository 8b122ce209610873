#pragma once
// The editable grid of the table and list builders. Its shown size follows the count fields;
// cells outside it are only hidden, so shrinking on the way from "12" to "15" through "1"
// loses no text, and the texts come back when the grid grows again.
#include <QTableWidget>

#include <vector>

namespace vq {

class BuilderGrid : public QTableWidget {
    Q_OBJECT
public:
    BuilderGrid(int cellWidth, int cellHeight, QWidget *parent = nullptr);

    void showSize(int rows, int columns);
    int shownRows() const { return rows_; }
    int shownColumns() const { return columns_; }

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString &text);
    // Takes over the text of a cell being edited, as leaving it would.
    void commitEdit();
    // The shown cells, row by row.
    std::vector<std::vector<QString>> shownCells() const;

private:
    int rows_ = 0, columns_ = 0;
};

} // namespace vq
