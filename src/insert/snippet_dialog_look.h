#pragma once
// The look the insertion dialogs share: a tool window centred on the screen with a grey strip
// of bold white text across the top.
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vq {

void setInsertDialogLook(QWidget *window, const QString &caption);
QLabel *makeDialogStrip(const QString &text);
QPushButton *makeDialogButton(const QString &text, const QString &objectName);
void centreOnScreen(QWidget *window);

} // namespace vq
