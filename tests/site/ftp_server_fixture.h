#pragma once
// A real FTP server on loopback for one test: tests/site/ftp_server.py run by Debian's
// python3 over a temporary root, ended by its process id.
#include "site/ftp_session.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace vq::test {

class FtpServer {
public:
    struct Options {
        bool tls = false;
        bool stor552 = false;
        bool noMlsd = false;
        QByteArray listing; // served for every MLSD and LIST when not empty
        int throttle = 0;   // bytes a second on data connections
    };

    // Set before start().
    Options options;

    FtpServer() { QDir(dir_.path()).mkdir(QStringLiteral("root")); }
    ~FtpServer() { kill(); }

    // Starts the server; false (with the reason in `failure`) when it did not come up.
    bool start()
    {
        QStringList args = {QStringLiteral(VQ_FTP_SERVER_SCRIPT), root(), user(), password()};
        if (options.tls) {
            if (!makeCertificate())
                return false;
            args << QStringLiteral("--tls") << dir_.filePath(QStringLiteral("server.pem"));
        }
        if (options.stor552)
            args << QStringLiteral("--stor-552");
        if (options.noMlsd)
            args << QStringLiteral("--no-mlsd");
        if (!options.listing.isEmpty()) {
            QFile f(dir_.filePath(QStringLiteral("listing")));
            if (!f.open(QIODevice::WriteOnly) || f.write(options.listing) != options.listing.size())
                return fail("cannot write the canned listing");
            args << QStringLiteral("--listing") << f.fileName();
        }
        if (options.throttle > 0)
            args << QStringLiteral("--throttle") << QString::number(options.throttle);
        // The server's log goes to a file: a full pipe would stall it.
        process_.setStandardErrorFile(dir_.filePath(QStringLiteral("server.log")));
        process_.start(QStringLiteral("/usr/bin/python3"), args);
        if (!process_.waitForStarted())
            return fail("python3 did not start");
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(30000))
                return fail("no port; see " + dir_.filePath("server.log").toUtf8());
        port_ = quint16(process_.readLine().trimmed().toUInt());
        pid_ = pid_t(process_.processId());
        return port_ != 0 || fail("no port");
    }

    QString root() const { return dir_.filePath(QStringLiteral("root")); }
    QString rootFile(const QString &name) const { return root() + '/' + name; }
    static QString user() { return QStringLiteral("site"); }
    static QString password() { return QStringLiteral("secret #1"); }
    quint16 port() const { return port_; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    QString caFile() const { return dir_.filePath(QStringLiteral("ca.pem")); }
    QString failure;

    FtpAccount account(int timeoutSeconds = 10) const
    {
        FtpAccount a;
        a.host = host().toStdString();
        a.login = user().toStdString();
        a.password = password().toStdString();
        a.tls = options.tls;
        a.caFile = options.tls ? caFile().toStdString() : std::string();
        a.timeoutSeconds = timeoutSeconds;
        return a;
    }

    void freeze() { signal(SIGSTOP); }
    void thaw() { signal(SIGCONT); }
    void kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGCONT);
            ::kill(pid_, SIGKILL);
            process_.waitForFinished();
            pid_ = 0;
        }
    }

private:
    void signal(int s)
    {
        if (pid_ > 0)
            ::kill(pid_, s);
    }
    bool fail(const QByteArray &why)
    {
        failure = QString::fromUtf8(why);
        return false;
    }
    // A self-signed certificate for 127.0.0.1, trusted by the client as its CA file.
    bool makeCertificate()
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                       dir_.filePath("key.pem"), "-out", caFile()});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return fail("openssl req failed: " + openssl.readAllStandardError());
        QFile cert(caFile()), key(dir_.filePath("key.pem")), both(dir_.filePath("server.pem"));
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly) ||
            !both.open(QIODevice::WriteOnly))
            return fail("cannot combine certificate and key");
        both.write(cert.readAll() + key.readAll());
        return true;
    }

    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    pid_t pid_ = 0;
};

} // namespace vq::test

// Starts `server` or fails the test with the reason.
#define VQ_START_FTP(server) QVERIFY2((server).start(), qPrintable((server).failure))
