#pragma once
// An edit with a button that picks a colour and writes it as HTML colour text ("#RRGGBB",
// upper-case hex). A cancelled pick still writes the colour last confirmed in this field,
// black the first time. Anything typed is kept unchanged.
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

namespace vq {

class ColorLookupEdit : public QWidget {
    Q_OBJECT
public:
    explicit ColorLookupEdit(QWidget *parent = nullptr);

    static QString htmlColorText(const QColor &c);

    QString text() const;
    void setText(const QString &text);
    QLineEdit *edit() const { return edit_; }
    QToolButton *button() const { return button_; }
    QColor lastConfirmed() const { return confirmed_; }

    // (initial colour) -> the confirmed colour, or nothing when cancelled.
    std::function<std::optional<QColor>(const QColor &)> picker;
    void pick();

signals:
    void textChanged(const QString &text);

private:
    QLineEdit *edit_;
    QToolButton *button_;
    QColor confirmed_{Qt::black};
};

} // namespace vq
