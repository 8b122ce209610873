/*
 * Helpers for the shared dialog look. setDialogLook makes a titled tool window, and
 * addStripAndBody puts a grey strip above a body layout with margins. makeButtonRow pushes buttons
 * to the right, and showOnTop centres a window through centreOnParent the first time only,
 * recording this in the "placed" property.
 */
#include "widgets/dialog_look.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace vq {

void setDialogLook(QWidget *window, const QString &caption)
{
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

QLabel *makeDialogStrip(const QString &text)
{
    auto *strip = new QLabel(text);
    strip->setObjectName("StripLabel");
    strip->setStyleSheet("background:#808080; color:white; font-weight:bold; padding:8px 10px;");
    return strip;
}

QVBoxLayout *addStripAndBody(QWidget *window, const QString &stripText)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *strip = makeDialogStrip(stripText);
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(strip);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    layout->addLayout(body, 1);
    return body;
}

QHBoxLayout *makeButtonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QWidget *b : buttons)
        row->addWidget(b);
    return row;
}

QPushButton *makeDialogButton(const QString &text, const QString &objectName)
{
    auto *b = new QPushButton(text);
    b->setObjectName(objectName);
    // A button that gets focus does not become the dialog's default button.
    b->setAutoDefault(false);
    return b;
}

void centreOnParent(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->adjustSize();
    const QRect area = screen->availableGeometry();
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect r = window->frameGeometry();
    // The window is centred on its parent's frame when that parent is visible, otherwise on the
    // screen's available area.
    r.moveCenter(parent && parent->isVisible() ? parent->frameGeometry().center() : area.center());
    // Kept on the screen where the parent hangs over its edge.
    r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width())));
    r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height())));
    window->move(r.topLeft());
}

void showOnTop(QWidget *window)
{
    // Centring happens only for a hidden window never placed before, so a window the user moved
    // keeps its place when shown again.
    if (!window->isVisible() && !window->property("placed").toBool()) {
        centreOnParent(window);
        window->setProperty("placed", true);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vq
