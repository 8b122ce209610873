#include "widgets/color_lookup_edit.h"

namespace vq {

ColorLookupEdit::ColorLookupEdit(QWidget *parent) : LookupEdit(tr("Pick a colour"), parent) {}

QString ColorLookupEdit::htmlColorText(const QColor &c)
{
    return QString::asprintf("#%02X%02X%02X", c.red(), c.green(), c.blue());
}

void ColorLookupEdit::pick()
{
    if (!picker)
        return;
    if (const std::optional<QColor> c = picker(confirmed_))
        confirmed_ = *c;
    setText(htmlColorText(confirmed_));
}

} // namespace vq
