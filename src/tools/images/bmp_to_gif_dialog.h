#pragma once
// Tools › BMP To GIF...: writes a bitmap as a GIF, with a transparent colour and interlacing
// on request.
#include "tools/images/converter_dialog.h"

#include <QColor>

class QCheckBox;
class QLabel;

namespace vq {

class Tbmptogif : public ImageConverterDialog {
    Q_OBJECT
public:
    explicit Tbmptogif(QWidget *parent = nullptr);

    FileLookup *OutputEdit;
    QCheckBox *TransparentBox; // "Save with the following pixels as Transparent:"
    QPushButton *ColorPanel;   // the transparent colour; "Click to change..."
    QCheckBox *InterlacedBox;  // "Save Interlaced"
    QLabel *ProgressLabel;     // "%d%% Complete", hidden at 100

    QColor transparentColor() const { return color_; }
    void setTransparentColor(const QColor &c);
    // Loads the chosen bitmap and takes its bottom-left pixel as the transparent colour.
    void loadBitmap(const QString &path);
    void OkBtnClick() override;

private:
    QColor color_ = Qt::white;
};

void BMPToGIF1Click(QWidget *parent);

} // namespace vq
