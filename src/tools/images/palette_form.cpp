/*
 * Draws a colour table as a grid of 16-pixel cells, 16 to a row, and sizes the window to fit.
 */
#include "tools/images/palette_form.h"

#include <QPainter>

#include <algorithm>

namespace vq {

namespace {
constexpr int kCell = 16;
constexpr int kColumns = 16;
} // namespace

TPaletteForm::TPaletteForm(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("PaletteForm");
    setWindowTitle(QStringLiteral("Palette"));
    // The extra pixel leaves room for the right and bottom grid lines.
    setFixedSize(kColumns * kCell + 1, kColumns * kCell + 1);
}

void TPaletteForm::setColours(const GifPalette &palette)
{
    palette_ = palette;
    // Rows are rounded up, with at least one: 20 colours give 2 rows and a height of 33.
    const int rows = std::max<int>(1, int((palette_.size() + kColumns - 1) / kColumns));
    setFixedSize(kColumns * kCell + 1, rows * kCell + 1);
    update();
}

void TPaletteForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(Qt::darkGray);
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const GifColor c = palette_[i];
        // Entry 17 lands in column 1, row 1, at (16, 16).
        const QRect cell(int(i % kColumns) * kCell, int(i / kColumns) * kCell, kCell, kCell);
        painter.fillRect(cell, QColor(c.r, c.g, c.b));
        painter.drawRect(cell);
    }
}

} // namespace vq
