// Velquint 5: an editor for hand-written web pages.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "app/register_features.h"
#include "app/splash.h"
#include "app/ui_services.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2];

QIcon programIcon()
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1d, 0x4f, 0x9a));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QFont f;
    f.setBold(true);
    f.setPixelSize(30);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("V5"));
    return QIcon(pm);
}

// SIGTERM/SIGINT (a desktop session ending, Ctrl+C in a terminal) close the main window the
// normal way, with the close questions of modified documents.
void closeOnSignal(QWidget *window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto handler = [](int) {
        const char c = 1;
        [[maybe_unused]] auto n = ::write(g_signalPipe[0], &c, 1);
    };
    std::signal(SIGTERM, handler);
    std::signal(SIGINT, handler);
    auto *notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char c;
        [[maybe_unused]] auto n = ::read(g_signalPipe[1], &c, 1);
        window->close();
    });
}
} // namespace

int main(int argc, char **argv)
{
    // The preview's browser engine shares GL contexts with the widgets, and as root it starts
    // only with its sandbox off.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    vq::VelquintApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velquint 5"));
    // No display name: Qt would append it to every window title ("... — Velquint 5"), and
    // the titles already say what they are.
    QApplication::setWindowIcon(programIcon());

    vq::registerAllFeatures();
    vq::QtUiServices services;
    vq::setUiServices(&services);

    auto *splash = new vq::SplashForm;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    vq::TFrameForm frame;
    services.setParentWindow(&frame);
    frame.show();
    frame.activateWindow();
    closeOnSignal(&frame);

    // File names on the command line open as documents, as if dropped on the window.
    const QStringList args = QApplication::arguments().mid(1);
    for (const QString &arg : args) {
        vq::guarded([&] {
            vq::TEditForm *doc = frame.createDocument();
            doc->OpenFile(QFileInfo(arg).absoluteFilePath());
        });
    }
    return app.exec();
}
