#pragma once
// The window.open() call builder of the JavaScript editor: address, title, eight features
// (the tool bar always on) and the size.
#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;

namespace vq {

class SpinEdit;

class TWindowOpen : public QDialog {
    Q_OBJECT
public:
    explicit TWindowOpen(QWidget *parent);

    QLineEdit *Edit1, *Edit2;
    std::array<QCheckBox *, 8> boxes{};
    std::array<QLineEdit *, 8> featureEdits{}; // hidden: Edit3..Edit10
    SpinEdit *W1, *H1;

    std::string composed() const;
    void okClick();
    // Receives the composed call on OK.
    std::function<void(const std::string &)> onOk;
};

} // namespace vq
