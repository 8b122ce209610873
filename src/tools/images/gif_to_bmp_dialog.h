#pragma once
// Tools › GIF To BMP...: the GIF's first image as a bitmap.
#include "tools/images/converter_dialog.h"

namespace vq {

class Tgiftobmp : public ImageConverterDialog {
    Q_OBJECT
public:
    explicit Tgiftobmp(QWidget *parent = nullptr);
    FileLookup *OutputEdit;
    void OkBtnClick() override;
};

void GIFToBMP1Click(QWidget *parent);

} // namespace vq
