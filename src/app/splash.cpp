/*
 * Shows a fixed-size borderless banner, centred on the primary screen, and animates a light band
 * across it from a 40 ms timer. It closes, and since WA_DeleteOnClose is set also deletes itself,
 * on the first of three events: another window of the program taking the focus, the banner losing
 * activation after having had it, or four seconds passing.
 */
#include "app/splash.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace vq {

SplashForm::SplashForm() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("Splash");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(340, 61);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    timer_ = startTimer(40);
    // Gone as soon as another window of the program takes the focus; without a window
    // manager nothing may ever take it, so do not linger either.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *w) {
        // A null window means the focus left the program, which does not close the banner here;
        // only a different window of the program does.
        if (w && w != windowHandle())
            close();
    });
    QTimer::singleShot(4000, this, &QWidget::close);
}

void SplashForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(0x10, 0x2a, 0x5c));
    g.setColorAt(1, QColor(0x2f, 0x6f, 0xb8));
    p.fillRect(rect(), g);
    // a light sweeping across the banner
    const int x = (frame_ * 9) % (width() + 120) - 60;
    QLinearGradient shine(x - 60, 0, x + 60, 0);
    shine.setColorAt(0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.5, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(rect(), shine);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(26);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Velquint 5"));
    f.setPixelSize(11);
    f.setBold(false);
    p.setFont(f);
    p.drawText(rect().adjusted(0, 0, -10, -6), Qt::AlignBottom | Qt::AlignRight,
               QStringLiteral("HTML editor"));
    p.setPen(QColor(0, 0, 0, 90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SplashForm::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange) {
        // wasActive_ keeps a banner that never became active from closing on its first
        // deactivation event.
        if (isActiveWindow())
            wasActive_ = true;
        else if (wasActive_)
            close();
    }
    QWidget::changeEvent(e);
}

void SplashForm::timerEvent(QTimerEvent *)
{
    // Each 40 ms tick moves the band one step and asks for a repaint.
    ++frame_;
    update();
}

} // namespace vq
