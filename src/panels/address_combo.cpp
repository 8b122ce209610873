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

bool AddressCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        lastKey_ = key->key();
        key->ignore();
        emit keyDown(key);
        if (key->isAccepted())
            return true;
        key->accept(); // as it came: the box handles it as usual
    }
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
