#pragma once
// A numeric edit with up/down buttons. Its text is free: a value typed outside the range is
// pulled into it only when the field loses the focus, and a text set by the program is kept
// as it is (a picture's 640 pixels stay 640 until the user visits the field).
#include <QAbstractSpinBox>

namespace vq {

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget *parent = nullptr);

    void setRange(int min, int max);
    int minimum() const { return min_; }
    int maximum() const { return max_; }

    QString text() const;
    void setText(const QString &text); // as given, never pulled into the range
    // The number shown; the minimum when the text is not a number.
    int value() const;

    void stepBy(int steps) override;

signals:
    void textChanged(const QString &text);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void pullIntoRange();

    int min_ = 0;
    int max_ = 100;
};

} // namespace vq
