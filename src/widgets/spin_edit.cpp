/*
 * A spin box that keeps its own integer range beside the line edit's unchecked text. value()
 * parses the text, stepBy writes a clamped number, and focusing out pulls a typed number into
 * range.
 */
#include "widgets/spin_edit.h"

#include <QLineEdit>

#include <algorithm>

namespace vq {

SpinEdit::SpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(UpDownArrows);
    setAccelerated(false);
    lineEdit()->setText("0");
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::textChanged);
}

void SpinEdit::setRange(int min, int max)
{
    min_ = min;
    // A maximum below the minimum collapses to it: setRange(10, 5) gives 10 to 10.
    max_ = std::max(min, max);
}

QString SpinEdit::text() const { return lineEdit()->text(); }

void SpinEdit::setText(const QString &text) { lineEdit()->setText(text); }

int SpinEdit::value() const
{
    bool ok = false;
    const int v = text().trimmed().toInt(&ok);
    return ok ? v : min_;
}

void SpinEdit::stepBy(int steps)
{
    // Widened to long long, so adding the steps to value() cannot overflow int before the clamp.
    const long long v = std::clamp<long long>(static_cast<long long>(value()) + steps, min_, max_);
    setText(QString::number(v));
    lineEdit()->selectAll();
}

QValidator::State SpinEdit::validate(QString &, int &) const
{
    return QValidator::Acceptable; // the family never validates what is typed
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    pullIntoRange();
    QAbstractSpinBox::focusOutEvent(event);
}

void SpinEdit::pullIntoRange()
{
    bool ok = false;
    // Parsed as long long, so a number beyond int's range is still clamped. Example: "99999999999"
    // becomes the maximum.
    const long long v = text().trimmed().toLongLong(&ok);
    if (!ok)
        return; // not a number: left as typed
    const long long clamped = std::clamp<long long>(v, min_, max_);
    if (clamped != v)
        setText(QString::number(clamped));
}

} // namespace vq
