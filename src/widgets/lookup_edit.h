#pragma once
// An edit with a small "..." button beside it; subclasses say what the button looks up.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vq {

class LookupEdit : public QWidget {
    Q_OBJECT
public:
    QString text() const;
    void setText(const QString &text);
    QLineEdit *edit() const { return edit_; }
    QToolButton *button() const { return button_; }

signals:
    void textChanged(const QString &text);

protected:
    LookupEdit(const QString &buttonHint, QWidget *parent);
    // What the button does.
    virtual void lookUp() = 0;

private:
    QLineEdit *edit_;
    QToolButton *button_;
};

} // namespace vq
