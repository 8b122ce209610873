// Velquint 5: an editor for hand-written web pages.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "app/recovery.h"
#include "app/recovery_signals.h"
#include "app/splash.h"
#include "app/ui_services.h"
#include "program/command_line.h"
#include "program/register_features.h"
#include "program/single_instance.h"

#include <QDir>
#include <QIcon>
#include <QPainter>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {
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
} // namespace

int main(int argc, char **argv)
{
    // --help and --version need no display: read the command line before the toolkit starts.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const vq::CommandLine commandLine = vq::parseCommandLine(arguments, QDir::currentPath());
    if (commandLine.exitNow) {
        std::fputs(commandLine.out.toLocal8Bit().constData(), stdout);
        std::fputs(commandLine.err.toLocal8Bit().constData(), stderr);
        return commandLine.exitCode;
    }

    // Before anything can show a modal box.
    vq::QuitOnSignal::installHandlers();
    // As root the preview's browser engine starts only with its sandbox off. (Its shared
    // OpenGL context is made on the first preview: made here, it would slow every start.)
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    vq::VelquintApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velquint 5"));
    // No display name: Qt would append it to every window title ("... — Velquint 5"), and
    // the titles already say what they are.
    QApplication::setWindowIcon(programIcon());

    // A program already runs for this user and display: it opens the files and comes forward.
    vq::SingleInstance instance;
    if (!commandLine.newInstance && instance.handOver(commandLine.files))
        return 0;

    vq::registerAllFeatures();
    vq::QtUiServices services;
    vq::setUiServices(&services);

    // Destroyed in reverse order: the quit handling, then the journals, then the windows.
    std::unique_ptr<vq::TFrameForm> frame;
    std::unique_ptr<vq::Recovery> recovery;
    vq::QuitOnSignal quit(
        [&] {
            if (recovery)
                recovery->journalAllAndKeep();
        },
        [&] {
            // No close questions: the journals keep the changes for the next start.
            if (frame) {
                for (vq::TEditForm *doc : frame->documents())
                    doc->setQueried(true);
                frame->close();
            }
            QCoreApplication::exit(0);
        });

    auto *splash = new vq::SplashForm;
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    if (quit.requested())
        return 0;

    frame = std::make_unique<vq::TFrameForm>();
    services.setParentWindow(frame.get());
    frame->show();
    frame->activateWindow();

    recovery = std::make_unique<vq::Recovery>(*frame);
    recovery->offerLeftovers();

    if (!commandLine.newInstance)
        instance.listen([&frame](const QStringList &files) {
            if (!frame)
                return;
            if (frame->isMinimized())
                frame->showNormal();
            frame->raise();
            frame->activateWindow();
            frame->openCommandLineFiles(files);
        });

    // Files on the command line open as documents, as if dropped on the window.
    if (!quit.requested())
        frame->openCommandLineFiles(commandLine.files);
    // A signal during start-up: the event loop would forget a quit asked before it ran.
    if (quit.requested()) {
        quit.finishNow();
        return 0;
    }
    return app.exec();
}
