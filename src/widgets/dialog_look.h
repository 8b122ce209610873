#pragma once
// The look the program's small dialogs share: a tool window centred on its parent window with a
// grey strip of bold white text across the top.
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vq {

void setDialogLook(QWidget *window, const QString &caption);
QLabel *makeDialogStrip(const QString &text);
QPushButton *makeDialogButton(const QString &text, const QString &objectName);
// Centres a window on its parent window (on the screen without one), kept on the screen.
void centreOnParent(QWidget *window);

} // namespace vq
