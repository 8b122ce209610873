/*
 * The button passes the last confirmed colour to picker; a chosen colour becomes the confirmed
 * one, and the text is rewritten either way.
 */
#include "widgets/color_lookup_edit.h"

#include "base/html_colour.h"

namespace vq {

ColorLookupEdit::ColorLookupEdit(QWidget *parent) : LookupEdit(tr("Pick a colour"), parent) {}

void ColorLookupEdit::pick()
{
    // Without a picker the text stays as it is.
    if (!picker)
        return;
    if (const std::optional<QColor> c = picker(confirmed_))
        confirmed_ = *c;
    setText(QString::fromStdString(
        htmlColourText(confirmed_.red(), confirmed_.green(), confirmed_.blue())));
}

} // namespace vq
