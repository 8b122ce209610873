#pragma once
// Keys as the desktop delivers them: to the top-level window of a widget, from where Qt routes
// them (shortcuts, mnemonics, then the window's focus widget). A test that sends keys to an
// inner widget skips that path and can pass while the real key does nothing.
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace vq::test {

inline QWindow *topWindowOf(QWidget *w)
{
    QWidget *top = w->window();
    if (!top->windowHandle())
        top->winId(); // makes the native window the keys go to
    return top->windowHandle();
}

inline void pressKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString &text = {})
{
    QTest::sendKeyEvent(QTest::KeyAction::Click, topWindowOf(w), key, text, mods);
}

// Types printable characters one by one.
inline void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        const Qt::Key key = c.isLetter() ? Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'))
                                         : Qt::Key(c.unicode());
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        pressKey(w, key, mods, QString(c));
    }
}

} // namespace vq::test
