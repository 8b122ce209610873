#include "app/recovery_signals.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vq {

namespace {
int g_pipe[2] = {-1, -1};
QSocketNotifier *g_notifier = nullptr;

void onSignal(int)
{
    const int saved = errno;
    const char c = 1;
    [[maybe_unused]] auto n = ::write(g_pipe[1], &c, 1); // a full pipe already says it
    errno = saved;
}

// The program's own event loop runs at level 1; a modal dialog's or a menu's runs above it.
constexpr int kMainLoopLevel = 1;
constexpr int kRetryMs = 20;
// Past this many retries (a drag in progress, say) the program ends anyway.
constexpr int kMaxWaits = 250;
} // namespace

void QuitOnSignal::installHandlers()
{
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

QuitOnSignal::QuitOnSignal(std::function<void()> journal, std::function<void()> finish,
                           QObject *parent)
    : QObject(parent), journal_(std::move(journal)), finish_(std::move(finish))
{
    installHandlers();
    delete g_notifier;
    g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(g_notifier, &QSocketNotifier::activated, this, [this] {
        char buf[64];
        bool any = false;
        while (::read(g_pipe[0], buf, sizeof buf) > 0)
            any = true;
        if (any)
            signalled();
    });
}

QuitOnSignal::~QuitOnSignal()
{
    if (g_notifier && g_notifier->parent() == this)
        g_notifier = nullptr;
}

void QuitOnSignal::signalled()
{
    if (requested_) {
        // Asked again while still unwinding: the journals are already on disk.
        ::_exit(0);
    }
    requested_ = true;
    if (journal_)
        journal_();
    qApp->installEventFilter(this);
    closeModalWindows();
    // Not from here: this may run inside a modal dialog's loop, called from deep inside the
    // windowing system's code (a drop's error box).
    QTimer::singleShot(0, this, &QuitOnSignal::finishWhenUnwound);
}

void QuitOnSignal::finishWhenUnwound()
{
    if (finished_)
        return;
    closeModalWindows();
    const bool nested = QThread::currentThread()->loopLevel() > kMainLoopLevel ||
                        QApplication::activeModalWidget() || QApplication::activePopupWidget();
    if (nested && ++waits_ < kMaxWaits) {
        QTimer::singleShot(kRetryMs, this, &QuitOnSignal::finishWhenUnwound);
        return;
    }
    finishNow();
}

void QuitOnSignal::finishNow()
{
    if (!requested_ || finished_)
        return;
    finished_ = true;
    if (finish_)
        finish_();
}

bool QuitOnSignal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // Queued: a dialog's own loop starts after it is shown, and must be there to leave.
        if (w->isWindow() && w->isModal())
            QTimer::singleShot(0, w, [] { closeModalWindows(); });
    }
    return false;
}

void QuitOnSignal::closeModalWindows()
{
    // Topmost first; each one closed lets the next one below come up.
    for (int i = 0; i < 64; ++i) {
        QWidget *w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
        if (w->isVisible())
            w->hide(); // a box that refuses to close still leaves its loop when hidden
    }
}

} // namespace vq
