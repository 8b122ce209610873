#pragma once
// A small HTTP server on 127.0.0.1 that serves pages from memory. Browsers keep cookies only
// for pages that come over HTTP, so the cookie scripts are tried on it.
#include <QByteArray>
#include <QHash>
#include <QTcpServer>

namespace vq::test {

class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    LoopbackHttpServer();
    bool listening() const { return server_.isListening(); }
    // "http://127.0.0.1:<port>/<name>"
    QString url(const QString &name) const;
    // Serves `bytes` as an 8-bit HTML page under "/<name>"; other paths answer 404.
    void setPage(const QString &name, const QByteArray &bytes) { pages_['/' + name] = bytes; }

private:
    void answer(QTcpSocket *socket);

    QTcpServer server_;
    QHash<QString, QByteArray> pages_;
};

} // namespace vq::test
