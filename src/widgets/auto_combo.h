#pragma once
// An editable combo box that remembers the entries typed into it for the rest of the
// session. Combos that share a history key share what they remember, so a new dialog
// offers what was typed in the last one.
#include <QComboBox>

namespace vq {

class AutoCombo : public QComboBox {
    Q_OBJECT
public:
    explicit AutoCombo(const QString &historyKey = {}, QWidget *parent = nullptr);

    void setBaseItems(const QStringList &items); // the fixed suggestions, then the history
    // Adds the current text to the history (done on leaving the field, too).
    void remember();
    static QStringList history(const QString &key);
    static void clearHistory();

private:
    QString key_;
};

} // namespace vq
