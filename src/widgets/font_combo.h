#pragma once
// A drop-down of the installed font names that starts with "Arial", also where no font of
// that name is installed; a name can be typed.
#include <QComboBox>

namespace vq {

class FontCombo : public QComboBox {
    Q_OBJECT
public:
    explicit FontCombo(QWidget *parent = nullptr);
};

} // namespace vq
