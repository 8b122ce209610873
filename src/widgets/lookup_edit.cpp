#include "widgets/lookup_edit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace vq {

LookupEdit::LookupEdit(const QString &buttonHint, QWidget *parent) : QWidget(parent)
{
    edit_ = new QLineEdit(this);
    button_ = new QToolButton(this);
    button_->setText("...");
    button_->setToolTip(buttonHint);
    button_->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    setFocusProxy(edit_);
    // One line high, as the edit inside: in a form it would otherwise take the spare height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(edit_, &QLineEdit::textChanged, this, &LookupEdit::textChanged);
    connect(button_, &QToolButton::clicked, this, [this] { lookUp(); });
}

QString LookupEdit::text() const { return edit_->text(); }

void LookupEdit::setText(const QString &text) { edit_->setText(text); }

} // namespace vq
