#include "widgets/file_lookup.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace vq {

FileLookup::FileLookup(QWidget *parent) : QWidget(parent)
{
    edit_ = new QLineEdit(this);
    button_ = new QToolButton(this);
    button_->setText("...");
    button_->setToolTip(tr("Browse"));
    button_->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::textChanged, this, &FileLookup::textChanged);
    connect(button_, &QToolButton::clicked, this, &FileLookup::browse);
}

QString FileLookup::text() const { return edit_->text(); }

void FileLookup::setText(const QString &text) { edit_->setText(text); }

void FileLookup::browse()
{
    if (!chooser)
        return;
    if (const std::optional<QString> path = chooser(filter_, text()))
        setText(*path);
}

} // namespace vq
