#include "panels/address_combo.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vq {

AddressCombo::AddressCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // The box's own rules replace Qt's completer, and Enter never adds items by itself.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &AddressCombo::textEdited);
}

// Keys typed into the box reach the combo box, the focus widget, which hands them to its line
// edit directly; keys sent to the line edit itself come past the filter, and those it leaves
// (Enter) go on to the combo box. So every key is seen once here or there.
void AddressCombo::keyPressEvent(QKeyEvent *event)
{
    lastKey_ = event->key();
    event->ignore();
    emit keyDown(event);
    if (event->isAccepted())
        return;
    event->accept(); // as it came: the box handles it as usual
    QComboBox::keyPressEvent(event);
}

bool AddressCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress)
        lastKey_ = static_cast<QKeyEvent *>(event)->key();
    return QComboBox::eventFilter(watched, event);
}

void AddressCombo::textEdited(const QString &typed)
{
    if (!Complete || lastKey_ == Qt::Key_Backspace || lastKey_ == Qt::Key_Delete)
        return;
    if (typed.size() < MinComplete || count() == 0)
        return;
    for (int i = 0; i < count(); ++i) {
        QString item = itemText(i);
        if (!item.startsWith(typed, Qt::CaseInsensitive))
            continue;
        if (OnComplete && !OnComplete(item))
            return;
        QLineEdit *edit = lineEdit();
        edit->setText(item);
        edit->setSelection(int(typed.size()), int(item.size() - typed.size()));
        return;
    }
}

} // namespace vq
