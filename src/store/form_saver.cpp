#include "store/form_saver.h"

#include "app/error_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace vq {

namespace {
int stateNumber(Qt::WindowStates s)
{
    if (s & Qt::WindowMinimized)
        return 1;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 3;
    return 2;
}

bool isNormal(const QWidget *w) { return stateNumber(w->windowState()) == 2; }

// Stored bounds from another screen setup may lie where no screen is now: such a window would
// be out of reach.
bool onSomeScreen(const QRect &r)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return true;
    for (QScreen *s : screens)
        if (s->availableVirtualGeometry().intersects(r))
            return true;
    return false;
}
} // namespace

FormSaver::FormSaver(QWidget *owner, const QString &name) : QObject(owner), owner_(owner)
{
    setObjectName(name);
    owner->installEventFilter(this);
}

QString FormSaver::windowClassName(const QWidget *window)
{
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
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
            continue;
        if (QByteArray(w->metaObject()->className()).startsWith('Q'))
            continue; // menus, message boxes, file dialogs...
        out.append(w);
    }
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
            if (stateNumber(e->oldState()) == 2 && !isNormal(owner_))
                normalBounds_ = owner_->normalGeometry().isValid() ? owner_->normalGeometry()
                                                                   : owner_->geometry();
            break;
        }
        case QEvent::Close:
            guarded([this] { Store(); });
            break;
        case QEvent::Show:
            if (!event->spontaneous())
                guarded([this] { Restore(); });
            break;
        default:
            break;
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
    const DataStore saved = s;
    QRect r = w->geometry();
    if (StoreSize && isNormal(w)) {
        s.ErrorInt = r.width();
        const int width = s.ReadInteger(name + "_Width");
        s.ErrorInt = r.height();
        const int height = s.ReadInteger(name + "_Height");
        if (width > 0 && height > 0)
            r.setSize(QSize(width, height));
    }
    if (StoreLocation) {
        s.ErrorInt = r.top();
        const int top = s.ReadInteger(name + "_Top");
        s.ErrorInt = r.left();
        const int left = s.ReadInteger(name + "_Left");
        r.moveTo(left, top);
    }
    if (!onSomeScreen(r))
        r.moveTo(w->geometry().topLeft());
    if (r != w->geometry())
        w->setGeometry(r);
    if (StoreVisible && w != owner_) {
        s.ErrorBool = w->isVisible();
        w->setVisible(s.ReadBool(name + "_Visible"));
    }
    if (StoreState) {
        s.ErrorInt = 2;
        const int state = s.ReadInteger(name + "_WindowState");
        const Qt::WindowStates keep = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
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
        QRect r = c->geometry();
        if (StoreSize) {
            s.ErrorInt = r.width();
            r.setWidth(s.ReadInteger(name + "_Width"));
            s.ErrorInt = r.height();
            r.setHeight(s.ReadInteger(name + "_Height"));
        }
        if (StoreLocation) {
            s.ErrorInt = r.top();
            const int top = s.ReadInteger(name + "_Top");
            s.ErrorInt = r.left();
            r.moveTo(s.ReadInteger(name + "_Left"), top);
        }
        if (r != c->geometry())
            c->setGeometry(r);
        if (StoreVisible) {
            s.ErrorBool = !c->isHidden();
            c->setVisible(s.ReadBool(name + "_Visible"));
        }
        restoreControls(c);
    }
}

} // namespace vq
