/*
 * Saves the size, place, window state and visibility of the owner and of the application's other
 * own windows into FormStore, along with the same values for their named controls, and puts them
 * back later. The event filter drives all of it. Closing the owner runs Store. A show of the owner
 * that the program asks for runs Restore. Leaving the normal state records the owner's normal
 * bounds, so a maximised or minimised owner still stores the size it returns to. Restore reads
 * each value with the current one as the error default, then fits the result onto an existing
 * screen before applying it.
 */
#include "store/form_saver.h"

#include "app/error_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace vq {

namespace {
// Minimised is checked first, so a window that is both minimised and maximised stores 1; anything
// neither minimised, maximised nor full screen stores 2.
int stateNumber(Qt::WindowStates s)
{
    if (s & Qt::WindowMinimized)
        return 1;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 3;
    return 2;
}

bool isNormal(const QWidget *w) { return stateNumber(w->windowState()) == 2; }

// Bounds in 64 bits: stored numbers may be anything a 32-bit integer holds.
struct Bounds {
    qint64 left, top, width, height;
};

// Length of the part of the span that lies inside the area, and zero when they are apart. For
// example, start 1800 and length 400 on an area 0..1920 gives min(2200, 1920) - 1800 = 120.
qint64 overlap(qint64 start, qint64 length, qint64 areaStart, qint64 areaLength)
{
    return std::max<qint64>(0, std::min(start + length, areaStart + areaLength) -
                                   std::max(start, areaStart));
}

// Moves start back so the span ends inside the area, but never before areaStart. For example,
// start 1800, length 400 and area 0..1920 give 1520; a span longer than the area starts at
// areaStart.
qint64 fitted(qint64 start, qint64 length, qint64 areaStart, qint64 areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// Stored bounds from another screen setup, or a damaged file, may lie where no screen is now
// or be larger than any: such a window would be out of reach, or cost gigabytes of memory.
// The window goes on the screen that shows most of it (where it is now when none shows any
// of it), no larger than that screen and wholly on it, frame included.
QRect fitOnScreen(Bounds b, const QWidget *w)
{
    const QRect now = w->geometry();
    QRect area;
    qint64 best = 0;
    for (QScreen *s : QGuiApplication::screens()) {
        const QRect a = s->availableGeometry();
        const qint64 shown = overlap(b.left, b.width, a.x(), a.width()) *
                             overlap(b.top, b.height, a.y(), a.height());
        if (shown > best) {
            best = shown;
            area = a;
        }
    }
    // No screen shows any of the stored rectangle, so only its size is kept, placed where the
    // window is now on its own screen or the primary one.
    if (best == 0) {
        b.left = now.x();
        b.top = now.y();
        if (const QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
            area = s->availableGeometry();
    }
    // The frame, as far as it is known yet, goes on the screen too.
    const QRect frame = w->frameGeometry();
    // Shrinks the area by the frame margins: an 8-pixel side frame and a 30-pixel title bar move
    // the area's left edge in by 8 and its top edge down by 30.
    area.adjust(now.left() - frame.left(), now.top() - frame.top(), now.right() - frame.right(),
                now.bottom() - frame.bottom());
    // With no screen area left to fit into, the window keeps its current geometry.
    if (area.isEmpty())
        return now;
    const QSize least = w->minimumSize();
    // Expanding to the minimum size keeps the clamp's upper bound at or above its lower one. A
    // minimum larger than the screen therefore wins, and the window then starts at the area's
    // edge.
    const QSize most = w->maximumSize().boundedTo(area.size()).expandedTo(least);
    b.width = std::clamp<qint64>(b.width, least.width(), most.width());
    b.height = std::clamp<qint64>(b.height, least.height(), most.height());
    return QRect(int(fitted(b.left, b.width, area.x(), area.width())),
                 int(fitted(b.top, b.height, area.y(), area.height())), int(b.width),
                 int(b.height));
}

// Controls may lie partly outside their window, but not so far that their edges overflow.
int bounded(qint64 n, qint64 least) { return int(std::clamp<qint64>(n, least, QWIDGETSIZE_MAX)); }
} // namespace

// The saver is a child of the owner and receives the owner's events through eventFilter.
FormSaver::FormSaver(QWidget *owner, const QString &name) : QObject(owner), owner_(owner)
{
    setObjectName(name);
    owner->installEventFilter(this);
}

QString FormSaver::windowClassName(const QWidget *window)
{
    // Strips the namespace, so "vq::MainWindow" gives "MainWindow"; this name prefixes every key
    // of the window.
    QString name = QString::fromLatin1(window->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

QList<QWidget *> FormSaver::windows() const
{
    QList<QWidget *> out{owner_};
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == owner_ || !w->isWindow())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
            type == Qt::Desktop)
            continue;
        // Any class whose name starts with Q is left out, whatever it is.
        if (QByteArray(w->metaObject()->className()).startsWith('Q'))
            continue; // menus, message boxes, file dialogs...
        out.append(w);
    }
    // Everything after the owner is sorted by class name; windows of one class share one set of
    // keys.
    std::stable_sort(out.begin() + 1, out.end(), [](QWidget *a, QWidget *b) {
        return windowClassName(a) < windowClassName(b);
    });
    return out;
}

bool FormSaver::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == owner_) {
        switch (event->type()) {
        case QEvent::WindowStateChange: {
            const auto *e = static_cast<QWindowStateChangeEvent *>(event);
            // Runs only on leaving the normal state. When normalGeometry is not valid, the current
            // geometry at that moment still holds the normal bounds.
            if (stateNumber(e->oldState()) == 2 && !isNormal(owner_))
                normalBounds_ = owner_->normalGeometry().isValid() ? owner_->normalGeometry()
                                                                   : owner_->geometry();
            break;
        }
        // A failed store is reported only when DataStore counts it as a new failure, and it never
        // stops the close.
        case QEvent::Close: try { Store();
            } catch (const std::exception &e) {
                if (DataStore::isNewWriteFailure(e))
                    reportError(e);
            }
            break;
        case QEvent::Show:
            // Only shows the program asks for restore the layout, not spontaneous ones sent by the
            // window system.
            if (!event->spontaneous())
                guarded([this] { Restore(); });
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FormSaver::Store()
{
    if (!FormStore.Enabled)
        return;
    if (OnStore)
        OnStore();
    for (QWidget *w : windows())
        storeWindow(w);
}

void FormSaver::storeWindow(QWidget *w)
{
    const QString name = windowClassName(w);
    if (StoreState)
        FormStore.WriteInteger(name + "_WindowState", stateNumber(w->windowState()));
    std::optional<QRect> bounds;
    // Bounds are written only for a normal window, or for the owner from its recorded normal
    // bounds; other minimised or maximised windows keep their earlier stored values.
    if (isNormal(w))
        bounds = w->geometry();
    else if (w == owner_)
        bounds = normalBounds_;
    if (bounds) {
        if (StoreSize) {
            FormStore.WriteInteger(name + "_Width", bounds->width());
            FormStore.WriteInteger(name + "_Height", bounds->height());
        }
        if (StoreLocation) {
            FormStore.WriteInteger(name + "_Top", bounds->top());
            FormStore.WriteInteger(name + "_Left", bounds->left());
        }
    }
    if (StoreVisible)
        FormStore.WriteBool(name + "_Visible", w->isVisible());
    if (StoreControls)
        storeControls(w);
}

void FormSaver::storeControls(QWidget *parent)
{
    for (QWidget *c : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Unnamed controls have no key, and a control the hook refuses is skipped together with
        // all its children.
        if (c->isWindow() || c->objectName().isEmpty() || (OnStoreControl && !OnStoreControl(c)))
            continue;
        const QString name = c->objectName();
        if (StoreSize) {
            FormStore.WriteInteger(name + "_Width", c->width());
            FormStore.WriteInteger(name + "_Height", c->height());
        }
        if (StoreLocation) {
            FormStore.WriteInteger(name + "_Top", c->y());
            FormStore.WriteInteger(name + "_Left", c->x());
        }
        if (StoreVisible)
            FormStore.WriteBool(name + "_Visible", !c->isHidden());
        storeControls(c);
    }
}

void FormSaver::Restore()
{
    if (!FormStore.Enabled)
        return;
    for (QWidget *w : windows())
        restoreWindow(w);
    if (OnRestore)
        OnRestore();
}

// Each value is read with the current one as the error default: what is missing stays.
void FormSaver::restoreWindow(QWidget *w)
{
    const QString name = windowClassName(w);
    DataStore &s = FormStore;
    // The error defaults change for each read, and this copy puts them back at the end.
    const DataStore saved = s;
    const QRect now = w->geometry();
    Bounds b{now.x(), now.y(), now.width(), now.height()};
    // Size is read only for a normal window, and both stored numbers must be positive, so a zero
    // or negative width leaves the size as it is.
    if (StoreSize && isNormal(w)) {
        s.ErrorInt = now.width();
        const int width = s.ReadInteger(name + "_Width");
        s.ErrorInt = now.height();
        const int height = s.ReadInteger(name + "_Height");
        if (width > 0 && height > 0) {
            b.width = width;
            b.height = height;
        }
    }
    if (StoreLocation) {
        s.ErrorInt = now.top();
        b.top = s.ReadInteger(name + "_Top");
        s.ErrorInt = now.left();
        b.left = s.ReadInteger(name + "_Left");
    }
    // fitOnScreen runs only when some stored value differs from the current geometry, so a window
    // with nothing stored is not moved.
    if (b.left != now.x() || b.top != now.y() || b.width != now.width() ||
        b.height != now.height()) {
        const QRect r = fitOnScreen(b, w);
        if (r != now)
            w->setGeometry(r);
    }
    // The owner is skipped because it is the window being shown.
    if (StoreVisible && w != owner_) {
        s.ErrorBool = w->isVisible();
        w->setVisible(s.ReadBool(name + "_Visible"));
    }
    if (StoreState) {
        // A missing state reads as 2, which changes nothing for a normal window.
        s.ErrorInt = 2;
        const int state = s.ReadInteger(name + "_WindowState");
        // Other state flags are kept; state 2 also clears full screen, since stateNumber counts
        // full screen as 3.
        const Qt::WindowStates keep =
            w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (state == 1)
            w->setWindowState(keep | Qt::WindowMinimized);
        else if (state == 3)
            w->setWindowState(keep | Qt::WindowMaximized);
        else if (state == 2 && !isNormal(w))
            w->setWindowState(keep & ~Qt::WindowFullScreen);
    }
    if (StoreControls)
        restoreControls(w);
    s.ErrorInt = saved.ErrorInt;
    s.ErrorBool = saved.ErrorBool;
}

void FormSaver::restoreControls(QWidget *parent)
{
    DataStore &s = FormStore;
    for (QWidget *c : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (c->isWindow() || c->objectName().isEmpty() || (OnStoreControl && !OnStoreControl(c)))
            continue;
        const QString name = c->objectName();
        const QRect now = c->geometry();
        QRect r = now;
        if (StoreSize) {
            s.ErrorInt = now.width();
            // Stored numbers are clamped, sizes to 0..QWIDGETSIZE_MAX and positions to plus or
            // minus that, so no rectangle edge overflows int.
            const int width = bounded(s.ReadInteger(name + "_Width"), 0);
            s.ErrorInt = now.height();
            r.setSize(QSize(width, bounded(s.ReadInteger(name + "_Height"), 0)));
        }
        if (StoreLocation) {
            s.ErrorInt = now.top();
            const int top = bounded(s.ReadInteger(name + "_Top"), -QWIDGETSIZE_MAX);
            s.ErrorInt = now.left();
            r.moveTo(bounded(s.ReadInteger(name + "_Left"), -QWIDGETSIZE_MAX), top);
        }
        if (r != now)
            c->setGeometry(r);
        if (StoreVisible) {
            s.ErrorBool = !c->isHidden();
            c->setVisible(s.ReadBool(name + "_Visible"));
        }
        restoreControls(c);
    }
}

} // namespace vq
