/*
 * Lets a later start pass its file list to the running program over a local socket named for the
 * user and display. handOver is the client side: it sends the encoded list and waits for an "ok"
 * line. listen is the server side: it gathers each connection's bytes until a complete message
 * arrives, answers "ok", and hands the files to the callback.
 */
#include "program/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

#include <unistd.h>

namespace vq {

namespace {

// One path a line, percent-encoded (a name may hold a line break), and an empty line at the end.
QByteArray encodeFiles(const QStringList &files)
{
    QByteArray message;
    for (const QString &f : files)
        message += QUrl::toPercentEncoding(f) + '\n';
    return message + '\n';
}

// The files of a complete message, or nothing while it is incomplete.
std::optional<QStringList> decodeFiles(const QByteArray &buffer)
{
    // A message is complete once its closing empty line has arrived: either the buffer starts with
    // it (no files) or two line breaks meet.
    if (!buffer.startsWith('\n') && !buffer.contains("\n\n"))
        return std::nullopt;
    QStringList files;
    for (const QByteArray &line : buffer.split('\n')) {
        // The first empty line ends the list; anything after it is ignored.
        if (line.isEmpty())
            break;
        files << QUrl::fromPercentEncoding(line);
    }
    return files;
}

} // namespace

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent), name_(std::move(name))
{}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    // Each character that is not a letter or digit becomes '_', so display ":0" appears as "_0".
    for (QChar &c : display)
        if (!c.isLetterOrNumber())
            c = u'_';
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The uid keeps users apart even when the temporary folder is shared.
    return folder + QStringLiteral("/velquint5-%1-%2").arg(::getuid()).arg(display);
}

bool SingleInstance::handOver(const QStringList &files, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    // Each wait below has its own timeout, so the whole hand-over can take several times
    // timeoutMs.
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encodeFiles(files));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    // Only an "ok" line counts as handed over. Anything else makes main start its own program.
    return socket.readLine().trimmed() == "ok";
}

bool SingleInstance::listen(std::function<void(const QStringList &)> open)
{
    open_ = std::move(open);
    server_ = new QLocalServer(this);
    // Only this user may connect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // Nobody answered on it (handOver failed first), so it is a crashed program's leftover.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_))
            return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // Several connections may be waiting at one signal, so all are taken.
        while (QLocalSocket *socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                pending_.remove(socket);
                socket->deleteLater();
            });
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                QByteArray &buffer = pending_[socket];
                buffer += socket->readAll();
                // A sender whose bytes exceed MaxMessage before the message completes is cut off.
                if (buffer.size() > MaxMessage) {
                    pending_.remove(socket);
                    socket->abort();
                    return;
                }
                const std::optional<QStringList> files = decodeFiles(buffer);
                if (!files)
                    return;
                pending_.remove(socket);
                // The answer goes out before open_ runs, so the waiting start can end while the
                // files are still opening.
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
                if (open_)
                    open_(*files);
            });
        }
    });
    return true;
}

} // namespace vq
