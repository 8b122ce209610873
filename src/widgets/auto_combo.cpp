/*
 * Keeps, for the whole process, one list of entered texts per history key, shared by every
 * AutoCombo with that key. remember, run on editingFinished, adds the current text to that list
 * and to this combo's items. setBaseItems rebuilds the items as the fixed ones followed by
 * remembered entries not already present, and leaves the field empty.
 */
#include "widgets/auto_combo.h"

#include <QCompleter>
#include <QHash>
#include <QLineEdit>

namespace vq {

namespace {
QHash<QString, QStringList> &sessionHistory()
{
    // Created on first use and kept until the process ends. clearHistory empties it for all keys.
    static QHash<QString, QStringList> h;
    return h;
}
} // namespace

AutoCombo::AutoCombo(const QString &historyKey, QWidget *parent)
    : QComboBox(parent), key_(historyKey)
{
    setEditable(true);
    setInsertPolicy(NoInsert); // remember() keeps the list, without duplicates
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    completer()->setCompletionMode(QCompleter::InlineCompletion);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &AutoCombo::remember);
}

void AutoCombo::setBaseItems(const QStringList &items)
{
    clear();
    addItems(items);
    // Matching is exact and case-sensitive, so "Paris" and "paris" are both kept.
    for (const QString &s : sessionHistory().value(key_))
        if (findText(s, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            addItem(s);
    // No item is preselected, not even the first base item.
    setCurrentIndex(-1);
    setEditText(QString());
}

void AutoCombo::remember()
{
    const QString t = currentText();
    if (t.isEmpty())
        return;
    QStringList &h = sessionHistory()[key_];
    if (!h.contains(t))
        h << t;
    if (findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        addItem(t);
        setEditText(t); // adding an item must not change what is shown
    }
}

QStringList AutoCombo::history(const QString &key) { return sessionHistory().value(key); }

void AutoCombo::clearHistory() { sessionHistory().clear(); }

} // namespace vq
