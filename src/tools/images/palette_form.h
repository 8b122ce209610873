#pragma once
// The palette window: a frame's colour table as a grid of 16 cells a row. Made once for the
// program's whole run and only hidden when closed; the animator lends it to itself while open.
#include "tools/images/gif_animation.h"

#include <QWidget>

namespace vq {

class TPaletteForm : public QWidget {
    Q_OBJECT
public:
    explicit TPaletteForm(QWidget *parent = nullptr);

    void setColours(const GifPalette &palette);
    const GifPalette &colours() const { return palette_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GifPalette palette_;
};

} // namespace vq
