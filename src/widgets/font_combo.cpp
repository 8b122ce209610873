/*
 * Fills an editable combo with the installed font families and selects Arial, or shows "Arial" as
 * typed text when it is not installed.
 */
#include "widgets/font_combo.h"

#include <QCompleter>
#include <QFontDatabase>

namespace vq {

FontCombo::FontCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    setCompleter(nullptr); // a typed name stays as typed
    addItems(QFontDatabase::families());
    setMaxVisibleItems(20);
    const int arial = findText("Arial", Qt::MatchExactly);
    if (arial >= 0)
        setCurrentIndex(arial);
    else
        setEditText("Arial");
}

} // namespace vq
