/*
 * Runs a Python SMTP test server as a child process over a fresh temporary directory, and reads
 * back what it received. start launches python3 with the script and the directory. It then reads
 * the child's standard output line by line until a PORT line gives the listening port, keeping any
 * CERT line as the certificate. Tests point their clients at port and certificate. Each message
 * arrives as n.json (summary) and n.eml (raw bytes) in that directory, and received counts the
 * json files. stop kills the child and clears the port; the directory stays until the next start
 * replaces it or the object is destroyed.
 */
#pragma once
// The test SMTP server (smtp_server.py beside this file, under Debian's python3 with aiosmtpd)
// on a free loopback port, and the messages it received.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vq::test {

class SmtpServer {
public:
    ~SmtpServer() { stop(); }

    // False when the server did not come up.
    bool start(bool starttls, const QString &reject = QString())
    {
        // Stopping first keeps a repeated start from leaving the earlier child running, and it
        // resets port to 0, which the wait loop below depends on.
        stop();
        // A new directory on every start makes message numbering and received() begin from an
        // empty folder; replacing the pointer drops the previous directory.
        dir_ = std::make_unique<QTemporaryDir>();
        QStringList args{QStringLiteral(VQ_SMTP_SERVER_SCRIPT), dir_->path()};
        if (starttls)
            args << QStringLiteral("--starttls");
        if (!reject.isEmpty())
            args << QStringLiteral("--reject") << reject;
        process_ = std::make_unique<QProcess>();
        // Standard error goes straight to the test's own output, so only standard output is parsed
        // for the CERT and PORT lines.
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_->start(QStringLiteral("/usr/bin/python3"), args);
        // Loops until a PORT line sets a nonzero port; a PORT line whose number fails to parse
        // gives 0 and the wait goes on.
        while (port == 0) {
            // Each wait allows 20 seconds without new output before start gives up.
            if (!process_->canReadLine() && !process_->waitForReadyRead(20000))
                return false;
            while (process_->canReadLine()) {
                const QString line = QString::fromUtf8(process_->readLine()).trimmed();
                // The text after the five-character prefix is taken as it stands, e.g. "PORT 2525"
                // gives 2525.
                if (line.startsWith(QLatin1String("CERT ")))
                    certificate = line.mid(5);
                else if (line.startsWith(QLatin1String("PORT ")))
                    port = line.mid(5).toInt();
            }
        }
        return true;
    }

    void stop()
    {
        if (process_) {
            process_->kill();
            // Waiting after kill lets the child finish before its QProcess is destroyed.
            process_->waitForFinished();
            process_.reset();
        }
        port = 0;
    }

    // The summary of the n-th message (1, 2...); empty when it has not arrived.
    QJsonObject message(int n) const
    {
        // For n = 2 this reads "2.json"; a missing file, or content that is not a JSON object,
        // gives an empty object.
        QFile f(dir_->filePath(QString::number(n) + QStringLiteral(".json")));
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object()
                                           : QJsonObject();
    }
    QByteArray raw(int n) const
    {
        QFile f(dir_->filePath(QString::number(n) + QStringLiteral(".eml")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int received() const
    {
        // Only the .json files are counted, so the .eml twins are not counted twice; with files
        // numbered from 1, message(received()) is the latest.
        return int(QDir(dir_->path()).entryList({QStringLiteral("*.json")}).size());
    }

    int port = 0;
    QString certificate;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> process_;
};

} // namespace vq::test
