/*
 * Makes a fixed 40x20 button that shows a colour through its style sheet. showPanelColour repaints
 * it and draws an invalid colour as transparent. Turning auto-default off stops it from becoming
 * the dialog's default button when it has focus.
 */
#include "tools/images/colour_panel.h"

#include <QPushButton>

namespace vq {

QPushButton *makeColourPanel(const char *objectName, const QString &hint)
{
    auto *panel = new QPushButton;
    panel->setObjectName(objectName);
    panel->setToolTip(hint);
    panel->setFixedSize(40, 20);
    panel->setAutoDefault(false);
    return panel;
}

void showPanelColour(QPushButton *panel, const QColor &colour)
{
    panel->setStyleSheet(
        QStringLiteral("background:%1; border:1px solid gray;")
            .arg(colour.isValid() ? colour.name() : QStringLiteral("transparent")));
}

} // namespace vq
