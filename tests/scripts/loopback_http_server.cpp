/*
 * Answers HTTP requests on the loopback interface from an in-memory table of pages. The
 * constructor starts listening on a port the system picks. Each accepted socket answers on
 * readyRead and deletes itself once it is disconnected. url() builds addresses on that port.
 * answer() waits for the whole request head, looks up the path from the request line, writes one
 * complete response and closes, so a connection carries a single response.
 */
#include "loopback_http_server.h"

#include <QTcpSocket>
#include <QUrl>

namespace vq::test {

LoopbackHttpServer::LoopbackHttpServer()
{
    // Several connections can queue before this slot runs, so the loop takes them all;
    // nextPendingConnection returns null once none is left.
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
    // With no port given, the system picks a free one; if listening fails, listening() reports
    // false and url() carries port 0.
    server_.listen(QHostAddress::LocalHost);
}

QString LoopbackHttpServer::url(const QString &name) const
{
    return QString("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(name);
}

void LoopbackHttpServer::answer(QTcpSocket *socket)
{
    // Requests are small GETs; wait until the header is whole.
    if (!socket->peek(64 * 1024).contains("\r\n\r\n"))
        return;
    // The request line, such as "GET /p1/page.htm HTTP/1.1", split on blanks; the second part is
    // the target.
    const QList<QByteArray> request = socket->readLine().trimmed().split(' ');
    // Discards the rest of the head, so a later readyRead does not see it again.
    socket->readAll();
    // QUrl keeps only the path, so a query does not spoil the lookup; a short request line gives
    // an empty path, which matches no page and gets the 404.
    const QString path =
        request.size() >= 2 ? QUrl(QString::fromLatin1(request[1])).path() : QString();
    const auto page = pages_.constFind(path);
    const QByteArray body = page != pages_.cend() ? *page : QByteArray("not found");
    QByteArray head = page != pages_.cend() ? "HTTP/1.1 200 OK\r\n"
                                              "Content-Type: text/html; charset=windows-1252\r\n"
                                            : "HTTP/1.1 404 Not Found\r\n"
                                              "Content-Type: text/plain\r\n";
    // no-store makes a reload fetch the page again, and Content-Length tells the client where the
    // body ends.
    head += "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n";
    socket->write(head + body);
    // Closes after the written bytes have gone out; the disconnected connection then deletes the
    // socket.
    socket->disconnectFromHost();
}

} // namespace vq::test
