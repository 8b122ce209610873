// The SMTP client against a real server on loopback: what arrives, and how failures read.
#include "smtp_server_fixture.h"
#include "tools/mail/mime_message.h"
#include "tools/mail/smtp_client.h"

#include <QJsonArray>
#include <QTest>

using namespace vq;

class TestSmtp : public QObject {
    Q_OBJECT
    test::SmtpServer server_;

    // A working baseline: STARTTLS, the server's own certificate as the trusted CA, and a
    // 10-second timeout; each failure row changes only what it breaks.
    MailAccount account() const
    {
        MailAccount a;
        a.server = "127.0.0.1";
        a.port = server_.port;
        a.security = MailAccount::StartTls;
        a.senderAddress = "me@example.org";
        a.caFile = server_.certificate;
        a.timeoutSeconds = 10;
        return a;
    }
    static std::string message(const MailMessage &m)
    {
        return composeMime(m, QDateTime::currentDateTime(), "=_boundary", "1@example.org");
    }
    static MailMessage simple()
    {
        MailMessage m;
        m.from = {"Me", "me@example.org"};
        m.to = {{"", "you@example.org"}};
        m.subject = "Hi";
        m.text = "Hello";
        return m;
    }

private slots:
    void initTestCase() { QVERIFY(server_.start(true, "reject@example.org")); }

    void deliversOverStartTls()
    {
        std::string binary;
        // Because 7 shares no factor with 256, i*7 mod 256 runs through every byte value, so all
        // 256 values appear in the 3000 bytes.
        for (int i = 0; i < 3000; ++i)
            binary += char(i * 7 % 256);
        MailMessage m = simple();
        m.from.name = QStringLiteral("Jørgen Ø");
        m.cc = {{"Cé Cee", "cc@example.org"}};
        // The subject is 308 characters, so it must arrive cut to 255.
        m.subject = QStringLiteral("Ünïcode ") + QString(300, 'x');
        // The line starting with "." and the non-ASCII text must reach the server unchanged apart
        // from CR LF line ends, as checked below.
        m.text = QStringLiteral("line one\nline two é\n.starts with a dot\n") + QString(100, 'z');
        m.attachments = {{"presentation.html", binary}, {"naïve file.txt", "text\n"}};
        m.receipt = true;
        const SmtpOutcome sent =
            sendSmtp(account(), "me@example.org",
                     {"you@example.org", "cc@example.org", "bcc@example.org"}, message(m));
        QVERIFY2(sent.ok, sent.reason.c_str());
        // Polled, since the server writes its files after it answers the client.
        QTRY_COMPARE(server_.received(), 1);

        const QJsonObject got = server_.message(1);
        QVERIFY(got["tls"].toBool());
        QCOMPARE(got["rcpt_tos"].toArray().size(), 3);
        QVERIFY(!got["bcc_header"].toBool());
        QCOMPARE(got["from"].toString(), QStringLiteral("Jørgen Ø <me@example.org>"));
        QCOMPARE(got["cc"].toString(), QStringLiteral("Cé Cee <cc@example.org>"));
        QCOMPARE(got["subject"].toString(), cutSubject(m.subject));
        QCOMPARE(got["subject"].toString().size(), 255);
        QCOMPARE(got["receipt"].toString(), QStringLiteral("Jørgen Ø <me@example.org>"));
        QCOMPARE(got["text"].toString(), QString(m.text).replace("\n", "\r\n"));
        const QJsonArray files = got["attachments"].toArray();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0]["name"].toString(), QStringLiteral("presentation.html"));
        QCOMPARE(QByteArray::fromBase64(files[0]["data"].toString().toLatin1()),
                 QByteArray::fromStdString(binary));
        QCOMPARE(files[1]["name"].toString(), QStringLiteral("naïve file.txt"));
        QCOMPARE(QByteArray::fromBase64(files[1]["data"].toString().toLatin1()),
                 QByteArray("text\n"));
        // CR LF throughout: no bare LF reached the server.
        const QByteArray raw = server_.raw(1);
        QVERIFY(!raw.isEmpty());
        // Every LF must sit right after a CR; i > 0 guards the first byte, and the failure message
        // gives the offset.
        for (qsizetype i = raw.indexOf('\n'); i >= 0; i = raw.indexOf('\n', i + 1))
            QVERIFY2(i > 0 && raw[i - 1] == '\r', qPrintable(QString::number(i)));
    }

    // One refused recipient fails the whole message: nobody gets it.
    void refusedRecipientSendsNothing()
    {
        // The server is shared with the other tests, so the count before this send is the
        // baseline.
        const int before = server_.received();
        const SmtpOutcome sent =
            sendSmtp(account(), "me@example.org", {"you@example.org", "reject@example.org"},
                     message(simple()));
        QVERIFY(!sent.ok);
        QVERIFY2(QString::fromStdString(sent.reason).contains("550"), sent.reason.c_str());
        // An unchanged count shows the other recipient did not get the message either.
        QCOMPARE(server_.received(), before);
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("port"); // 0: the test server's
        QTest::addColumn<bool>("trustServer");
        // Port 1 has no listener, so the connection itself fails.
        QTest::newRow("nothing listens") << "127.0.0.1" << 1 << true;
        QTest::newRow("certificate not trusted") << "127.0.0.1" << 0 << false;
        // The slash and question mark make this something other than a plain host name.
        QTest::newRow("not a host name") << "127.0.0.1/x?y" << 0 << true;
        QTest::newRow("empty server") << "" << 0 << true;
    }
    void failuresAreReported()
    {
        QFETCH(QString, server);
        QFETCH(int, port);
        QFETCH(bool, trustServer);
        MailAccount a = account();
        a.server = server;
        a.port = port ? port : server_.port;
        // Trust switches to the system CA bundle instead of the test server's certificate, so
        // verification is expected to fail.
        if (!trustServer)
            a.caFile = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
        const int before = server_.received();
        const SmtpOutcome sent =
            sendSmtp(a, "me@example.org", {"you@example.org"}, message(simple()));
        QVERIFY(!sent.ok);
        QVERIFY(!sent.reason.empty());
        QCOMPARE(server_.received(), before);
    }
};

QTEST_GUILESS_MAIN(TestSmtp)
#include "test_smtp.moc"
