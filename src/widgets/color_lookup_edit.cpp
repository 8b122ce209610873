#include "widgets/color_lookup_edit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace vq {

ColorLookupEdit::ColorLookupEdit(QWidget *parent) : QWidget(parent)
{
    edit_ = new QLineEdit(this);
    button_ = new QToolButton(this);
    button_->setText("...");
    button_->setToolTip(tr("Pick a colour"));
    button_->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::textChanged, this, &ColorLookupEdit::textChanged);
    connect(button_, &QToolButton::clicked, this, &ColorLookupEdit::pick);
}

QString ColorLookupEdit::htmlColorText(const QColor &c)
{
    return QString::asprintf("#%02X%02X%02X", c.red(), c.green(), c.blue());
}

QString ColorLookupEdit::text() const { return edit_->text(); }

void ColorLookupEdit::setText(const QString &text) { edit_->setText(text); }

void ColorLookupEdit::pick()
{
    if (!picker)
        return;
    if (const std::optional<QColor> c = picker(confirmed_))
        confirmed_ = *c;
    setText(htmlColorText(confirmed_));
}

} // namespace vq
