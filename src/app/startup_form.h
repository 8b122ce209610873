#pragma once
// The welcome window shown one second after start: six ways to begin.
#include <QDialog>

#include <functional>

class QRadioButton;
class QPushButton;

namespace vq {

class TStartup : public QDialog {
    Q_OBJECT
public:
    enum Choice {
        BlankDocument,
        Templates,
        QuickStart,
        OpenFile,
        SharedBorder,
        Theme,
        ChoiceCount
    };
    explicit TStartup(QWidget *parent = nullptr);
    QRadioButton *choice(Choice c) const { return choices_[c]; }
    QPushButton *ContinueButton;
    // What each choice does; a choice without an action is disabled.
    void setAction(Choice c, std::function<void()> action);
    // "Continue...": perform the checked choice and close.
    void ContinueClick();

private:
    QRadioButton *choices_[ChoiceCount];
    std::function<void()> actions_[ChoiceCount];
};

} // namespace vq
