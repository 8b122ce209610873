#pragma once
// The look the program's small dialogs share: a tool window centred on its parent window with a
// grey strip of bold white text across the top.
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vq {

void setDialogLook(QWidget *window, const QString &caption);
QLabel *makeDialogStrip(const QString &text);
QPushButton *makeDialogButton(const QString &text, const QString &objectName);
// Lays `window` out as the strip above a body with the margins the dialogs share and returns
// the body; the strip keeps its height when the window grows.
QVBoxLayout *addStripAndBody(QWidget *window, const QString &stripText);
// A row with `buttons` at its right end.
QHBoxLayout *makeButtonRow(std::initializer_list<QWidget *> buttons);
// Centres a window on its parent window (on the screen without one), kept on the screen.
void centreOnParent(QWidget *window);
// Shows a long-lived window in front: centred the first time it is shown, where the user left
// it after that.
void showOnTop(QWidget *window);

} // namespace vq
