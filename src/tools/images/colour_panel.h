#pragma once
// A small button that shows a colour and opens the colour dialog when clicked.
#include <QColor>
#include <QString>

class QPushButton;

namespace vq {

QPushButton *makeColourPanel(const char *objectName, const QString &hint);
void showPanelColour(QPushButton *panel, const QColor &colour);

} // namespace vq
