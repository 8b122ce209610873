#pragma once
// An edit with a button that picks a colour and writes it as HTML colour text ("#RRGGBB",
// upper-case hex). A cancelled pick still writes the colour last confirmed in this field,
// black the first time. Anything typed is kept unchanged.
#include "widgets/lookup_edit.h"
#include <QColor>

#include <functional>
#include <optional>

namespace vq {

class ColorLookupEdit : public LookupEdit {
    Q_OBJECT
public:
    explicit ColorLookupEdit(QWidget *parent = nullptr);

    QColor lastConfirmed() const { return confirmed_; }

    // (initial colour) -> the confirmed colour, or nothing when cancelled.
    std::function<std::optional<QColor>(const QColor &)> picker;
    void pick();

private:
    void lookUp() override { pick(); }
    QColor confirmed_{Qt::black};
};

} // namespace vq
