/*
 * Helpers that give the insertion dialogs a shared look: a caption with tool window flags, a grey
 * title strip, buttons that are never auto-default, and placement in the middle of the screen.
 */
#include "insert/snippet_dialog_look.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace vq {

void setInsertDialogLook(QWidget *window, const QString &caption)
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

QPushButton *makeDialogButton(const QString &text, const QString &objectName)
{
    auto *b = new QPushButton(text);
    b->setObjectName(objectName);
    // Because the button is not auto-default, pressing Enter in a field does not press it.
    b->setAutoDefault(false);
    return b;
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The size is settled first, so the frame rectangle centred below is the final one.
    window->adjustSize();
    QRect r = window->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    window->move(r.topLeft());
}

} // namespace vq
