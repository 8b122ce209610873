#pragma once
// An address box that completes what the user types from its own list: the first item that
// starts with the typed text (ignoring case) fills the box, and the completed tail is selected
// so that typing on overwrites it. Backspace and Delete never complete, so the user can erase.
// Unlike the dialogs' AutoCombo it never adds entries itself: its owner keeps the list.
#include <QComboBox>

#include <functional>

namespace vq {

class AddressCombo : public QComboBox {
    Q_OBJECT
public:
    explicit AddressCombo(QWidget *parent = nullptr);

    bool Complete = true;
    int MinComplete = 0;
    // May veto a completion (return false) or change the completed text.
    std::function<bool(QString &completed)> OnComplete;

    // The last key pressed in the box (Qt::Key_*), 0 before any.
    int lastKey() const { return lastKey_; }

signals:
    // A key went down in the box; the handler may accept it to keep it from the box.
    void keyDown(QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textEdited(const QString &text);

    int lastKey_ = 0;
};

} // namespace vq
