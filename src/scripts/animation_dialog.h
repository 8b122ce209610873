#pragma once
// The text animation builder: non-modal; OK with neither "Min" nor "Max" does nothing.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vq {

class ShellPort;

class TAnimation : public QDialog {
    Q_OBJECT
public:
    explicit TAnimation(ShellPort &shell);
    static TAnimation *show(ShellPort &shell);

    QLineEdit *Memo1;
    QComboBox *ComboBox1;
    QRadioButton *Min, *Max;
    void okClick();

private:
    ShellPort &shell_;
};

} // namespace vq
