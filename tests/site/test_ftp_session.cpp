// The FTP session and the upload worker against real servers on loopback.
#include "site/ftp_session.h"
#include "site/upload_thread.h"

#include "site/ftp_server_fixture.h"
#include "support/file_bytes.h"

#include <QSignalSpy>
#include <QTest>

using namespace vq;
using vq::test::FtpServer;

namespace {

// Sorted, so comparisons do not depend on the order in which the server lists entries. Folders get
// a "/" suffix.
QStringList namesOf(const std::vector<RemoteEntry> &entries)
{
    QStringList out;
    for (const RemoteEntry &e : entries)
        out << QString::fromStdString(e.name) + (e.folder ? "/" : "");
    out.sort();
    return out;
}

} // namespace

class TestFtpSession : public QObject {
    Q_OBJECT
    QTemporaryDir local_;

private slots:
    // Both kinds of connection: every command and transfer, with names an URL must escape.
    void roundTrip_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("noMlsd");
        QTest::newRow("ftp") << false << false;
        QTest::newRow("ftp, LIST only") << false << true;
        QTest::newRow("ftps") << true << false;
    }
    // noMlsd makes the server refuse MLSD, so listing must go through the LIST parser; tls runs
    // the same steps over FTPS.
    void roundTrip()
    {
        QFETCH(bool, tls);
        QFETCH(bool, noMlsd);
        FtpServer server;
        server.options.tls = tls;
        server.options.noMlsd = noMlsd;
        VQ_START_FTP(server);
        QDir(server.root()).mkpath(QStringLiteral("sub/deep"));
        FtpSession s(server.account());
        QVERIFY(s.connect());
        QCOMPARE(s.folder(), std::string("/"));

        // The blank and the "#?%;" characters would all need escaping in a URL.
        const QString odd = QStringLiteral("a #?%;x.htm");
        test::writeFile(local_.filePath(odd), "<p>hello</p>\r\n");
        QVERIFY(s.changeFolder("sub"));
        QCOMPARE(s.folder(), std::string("/sub"));
        QVERIFY(s.put(local_.filePath(odd).toStdString(), odd.toStdString()));
        // The CRLF must arrive byte for byte, so the upload must not change line endings.
        QCOMPARE(test::readFile(server.rootFile("sub/" + odd)), QByteArray("<p>hello</p>\r\n"));

        QVERIFY(s.makeFolder("new folder"));
        QVERIFY(s.rename(odd.toStdString(), "b.htm"));
        std::vector<RemoteEntry> entries;
        QVERIFY(s.list(entries));
        // "." and ".." are absent, and the size check rules out any entries beyond these three
        // names.
        QCOMPARE(namesOf(entries), QStringList({"b.htm", "deep/", "new folder/"}));
        QCOMPARE(entries.size(), std::size_t(3));

        const QString back = local_.filePath(QStringLiteral("back.htm"));
        // A longer file already sits at the target. get must replace it rather than write over its
        // start, or the tail of the old text would remain after the 14 new bytes.
        test::writeFile(back, "old text that is longer");
        QVERIFY(s.get("b.htm", back));
        QCOMPARE(test::readFile(back), QByteArray("<p>hello</p>\r\n"));

        QVERIFY(s.removeFile("b.htm"));
        QVERIFY(s.removeFolder("new folder"));
        QVERIFY(s.changeFolder(".."));
        QCOMPARE(s.folder(), std::string("/"));
        // The file is checked on the server's disk, so the delete is proven by more than the
        // reply.
        QVERIFY(!QFile::exists(server.rootFile("sub/b.htm")));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<long>("reply");
        QTest::newRow("wrong password") << "password" << 530L;
        QTest::newRow("missing folder") << "cwd" << 550L;
        QTest::newRow("delete missing file") << "dele" << 550L;
        QTest::newRow("rename missing file") << "rename" << 550L;
        QTest::newRow("get missing file") << "get" << 550L;
        // Reply 0 means the failure is found locally, with no server reply code.
        QTest::newRow("put of a folder") << "put folder" << 0L;
    }
    void failures()
    {
        QFETCH(QString, what);
        FtpServer server;
        VQ_START_FTP(server);
        FtpAccount account = server.account();
        if (what == "password")
            account.password = "wrong";
        FtpSession s(account);
        FtpOutcome out = s.connect();
        // Only the password row fails at connect; every other row needs a good login first.
        if (what != "password") {
            QVERIFY(out);
            if (what == "cwd")
                out = s.changeFolder("missing");
            else if (what == "dele")
                out = s.removeFile("missing.htm");
            else if (what == "rename")
                out = s.rename("missing.htm", "x.htm");
            else if (what == "get")
                out = s.get("missing.htm", local_.filePath("never.htm"));
            else
                out = s.put(local_.path().toStdString(), "folder");
        }
        // Every row must fail with the expected reply and a non-empty reason. The session must
        // still be in "/", so a failed cwd leaves the folder unchanged, and a failed get must
        // leave no local file.
        QVERIFY(!out);
        QTEST(out.reply, "reply");
        QVERIFY(!out.reason.empty());
        QCOMPARE(s.folder(), std::string("/"));
        QVERIFY(!QFile::exists(local_.filePath("never.htm")));
    }

    // The server refuses the data: the worker names the file and the reply; nothing lands.
    void refusedUploadIsReported()
    {
        FtpServer server;
        server.options.stor552 = true;
        VQ_START_FTP(server);
        test::writeFile(local_.filePath("a.htm"), "a");
        test::writeFile(local_.filePath("b.htm"), "b");
        TUploadThread worker(server.account(), "/",
                             {local_.filePath("a.htm"), local_.filePath("b.htm")});
        QSignalSpy status(&worker, &TUploadThread::status);
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 60000);
        // There is one status per file, so after "a.htm" is refused the worker still goes on to
        // "b.htm".
        QCOMPARE(status.size(), 2);
        QCOMPARE(status.at(1).at(0).toString(), QStringLiteral("Uploading \"b.htm\""));
        QCOMPARE(worker.failures().size(), std::size_t(2));
        QCOMPARE(worker.failures()[0].name, QStringLiteral("a.htm"));
        // The failure reason starts with the server's reply code.
        QVERIFY(worker.failures()[0].reason.startsWith("552"));
        // Hidden is included so that a leftover hidden partial file would also fail the check.
        QCOMPARE(QDir(server.root()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A server that dies mid-upload leaves nothing under the real name.
    void killedServerLeavesNoTruncatedFile()
    {
        FtpServer server;
        // The throttle slows the transfer enough for a partial upload to be seen before the kill.
        server.options.throttle = 64 * 1024;
        VQ_START_FTP(server);
        test::writeFile(local_.filePath("big.bin"), QByteArray(1 << 20, 'x'));
        TUploadThread worker(server.account(), "/", {local_.filePath("big.bin")});
        worker.start();
        // Data first lands under the hidden name ".big.bin.part"; the kill happens once some has
        // arrived.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(server.rootFile(".big.bin.part")).size() > 0, 60000);
        server.kill();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 60000);
        QCOMPARE(worker.failures().size(), std::size_t(1));
        // One failure, and nothing under the real name, so a partial file never becomes "big.bin".
        QVERIFY(!QFile::exists(server.rootFile("big.bin")));
    }

    // A server that stops answering ends in a time-out, not in a wait for ever.
    void frozenServerTimesOut()
    {
        FtpServer server;
        VQ_START_FTP(server);
        // The server is frozen before connect, and thawed only after connect returns, so the wait
        // must end by itself.
        server.freeze();
        FtpSession s(server.account(2));
        const FtpOutcome out = s.connect();
        server.thaw();
        QVERIFY(!out);
        QVERIFY(out.timedOut);
    }

    void hostileListing()
    {
        FtpServer server;
        // This listing replaces what the server would send for any list request.
        server.options.listing = QByteArray("type=cdir; .\r\ntype=pdir; ..\r\n"
                                            "type=file;size=1; ../up\r\ntype=file;size=1; c:\\x\r\n"
                                            "type=file;size=5; fine.htm\r\n");
        VQ_START_FTP(server);
        FtpSession s(server.account());
        QVERIFY(s.connect());
        std::vector<RemoteEntry> entries;
        QVERIFY(s.list(entries));
        // Only "fine.htm" survives: cdir/pdir, the "../up" path and the backslash name are all
        // dropped.
        QCOMPARE(namesOf(entries), QStringList({"fine.htm"}));
    }
};

QTEST_GUILESS_MAIN(TestFtpSession)
#include "test_ftp_session.moc"
