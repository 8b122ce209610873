#pragma once
// Tools › GIF De-Animation...: every frame of a GIF as its own bitmap, Frame001.bmp onwards,
// in a chosen folder.
#include "tools/images/converter_dialog.h"

namespace vq {

class FolderLookup;

class Tdeanimation : public ImageConverterDialog {
    Q_OBJECT
public:
    explicit Tdeanimation(QWidget *parent = nullptr);
    FolderLookup *FolderEdit;
    void OkBtnClick() override;
};

// "folder/Frame001.bmp" for n = 1.
QString deanimationFrameFile(const QString &folder, int n);

void GIFDeanimation1Click(QWidget *parent);

} // namespace vq
