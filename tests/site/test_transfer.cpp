// "Transfer to Internet", the account upload of the FTP Settings dialog and the document's FTP
// commands, end to end in the whole program against real servers on loopback.
#include "site/drag_drop_ftp.h"
#include "site/ftp_settings_form.h"
#include "site/ftp_upload_form.h"

#include "app/edit_form.h"
#include "app/frame_form.h"
#include "site/ftp_server_fixture.h"
#include "store/store_controls.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"

#include <QAction>
#include <QCheckBox>
#include <QTimer>

using namespace vq;
using vq::test::FtpServer;

// Runs each upload path end to end against a loopback FTP server, with a new app, server and
// document made in init for every test. useServer starts the server and types its host and account
// into the settings dialog, savedDocument gives the document text and a file name, and transfer
// triggers the document popup's upload action. Each test then checks what `ui_` recorded as shown,
// the bytes in the server's root, the transfer file, and whether `DragDropFtp1` is still
// connected. Server options such as `stor552` and `throttle` must be set before useServer.
class TestTransfer : public QObject, vq::test::AppFixture {
    Q_OBJECT
    std::unique_ptr<FtpServer> server_;
    // The document made in init; each test gets a fresh one.
    TEditForm *doc_ = nullptr;
    TFTPSettings *settings_ = nullptr;

    // The account of the settings dialog pointing at the server, typed as a user would.
    void useServer()
    {
        VQ_START_FTP(*server_);
        // The settings fields are filled as a user would type them, so the upload reads the
        // account from the dialog itself.
        settings_->Host->setText(server_->host());
        settings_->LoginName->setText(FtpServer::user());
        settings_->Password->setText(FtpServer::password());
    }

    // A saved document with `text`.
    void savedDocument(const QByteArray &text)
    {
        // Nothing is written to disk here: setting FileName is what makes the document count as
        // saved, and the text is what gets sent.
        doc_->PlusMemo1.SetText(text.toStdString());
        doc_->FileName = file("page.htm");
    }

    void transfer() { doc_->Popup.action("UploadThissite1")->trigger(); }
    // Returns an empty string when nothing was shown, so a missing message fails the comparison
    // instead of reading past an empty list.
    QString lastShown() const { return ui_->shown.isEmpty() ? QString() : ui_->shown.last().text; }

private slots:
    void init()
    {
        startApp();
        // A new server each test keeps options, freezes and kills from carrying over to the next
        // one.
        server_ = std::make_unique<FtpServer>();
        doc_ = &dynamic_cast<TEditForm &>(frame_->newDocument());
        settings_ = frame_->findChild<TFTPSettings *>();
        QVERIFY(settings_);
    }
    void cleanup()
    {
        VQ_VERIFY_SCRIPT(*ui_);
        stopApp();
        server_.reset();
    }

    // The second transfer sends the current text, once.
    void transferTwiceSendsTheCurrentText()
    {
        useServer();
        savedDocument("<p>one</p>\r\n");
        ui_->expectMessage();
        transfer();
        QCOMPARE(ui_->shown.last().text, QStringLiteral("Upload complete"));
        QCOMPARE(ui_->shown.last().caption, QString());
        QCOMPARE(test::readFile(server_->rootFile("upload.htm")), QByteArray("<p>one</p>\r\n"));
        // After a transfer the document's whole text is selected.
        QCOMPARE(doc_->PlusMemo1.SelectedText(), std::string("<p>one</p>\r\n"));

        savedDocument("<p>two</p>\r\nline\r\n");
        ui_->expectMessage();
        transfer();
        QCOMPARE(lastShown(), QStringLiteral("Upload complete"));
        const QByteArray now("<p>two</p>\r\nline\r\n");
        QCOMPARE(test::readFile(server_->rootFile("upload.htm")), now);
        // The transfer file holds the second text, so every transfer rewrites it from the current
        // document.
        QCOMPARE(test::readFile(TFTPSettings::transferFile()), now);
        // No connection is left open once an upload ends.
        QVERIFY(!settings_->DragDropFtp1->Connected());
    }

    void untitledDocumentIsNotSent()
    {
        useServer();
        ui_->expectMessage();
        transfer();
        QCOMPARE(ui_->shown.last().text, QStringLiteral("You must save your document first!"));
        QCOMPARE(ui_->shown.last().caption, QStringLiteral("Velquint 5"));
        QVERIFY(!QFile::exists(TFTPSettings::transferFile()));
    }

    void emptyFieldsStopBeforeConnecting_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        QTest::newRow("host") << "Host"
                              << "HostName must be specified";
        QTest::newRow("login") << "LoginName"
                               << "LoginName must be specified";
        QTest::newRow("password") << "Password"
                                  << "Password must be specified";
    }
    void emptyFieldsStopBeforeConnecting()
    {
        QFETCH(QString, emptied);
        useServer();
        // The data tag's field name picks the edit by object name; for example, "Host" clears the
        // host and expects "HostName must be specified".
        settings_->findChild<StoreEdit *>(emptied)->clear();
        ui_->expectMessage();
        // The file exists, so the refusal comes from the empty field alone.
        test::writeFile(file("a.htm"), "a");
        QVERIFY(!settings_->uploadFile(file("a.htm")));
        QTEST(lastShown(), "message");
        QVERIFY(!settings_->DragDropFtp1->Connected());
    }

    void unreachableOrRefusedAccount()
    {
        useServer();
        settings_->Password->setText("wrong");
        savedDocument("x");
        ui_->expectMessage();
        transfer();
        QVERIFY(lastShown().startsWith("Could not start upload - Please check the FTP Settings"));
        // The failure message never echoes the password that was typed.
        QVERIFY(!lastShown().contains("wrong"));
        QVERIFY(!settings_->DragDropFtp1->Connected());
    }

    void missingFileFailsBeforeConnecting()
    {
        ui_->expectMessage(); // no server: a connection attempt would fail differently
        QVERIFY(!settings_->uploadFile(file("missing.htm")));
        QVERIFY(lastShown().contains("not a readable file"));
    }

    // A refused file is no success.
    void refusedUploadIsNotComplete()
    {
        // The server refuses the store, and the message must carry both the file name and the 552
        // reply.
        server_->options.stor552 = true;
        useServer();
        savedDocument("x");
        ui_->expectMessage();
        transfer();
        QVERIFY2(lastShown().startsWith("Upload failed:\nupload.htm: 552"),
                 qPrintable(lastShown()));
        QVERIFY(!QFile::exists(server_->rootFile("upload.htm")));
    }

    // The server dies mid-upload: no truncated "upload.htm" on it, and no success.
    void killedServerLeavesNoTruncatedFile()
    {
        // A throttled server and a 1 MiB document keep the upload running long enough for the
        // watch timer to catch the part file growing.
        server_->options.throttle = 64 * 1024;
        useServer();
        savedDocument(QByteArray(1 << 20, 'x'));
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            // Every 5 ms the timer checks for the partial file and kills the server once it has
            // bytes, so the kill lands mid-upload.
            if (QFileInfo(server_->rootFile(".upload.htm.part")).size() > 0)
                server_->kill();
        });
        watch.start(5);
        ui_->expectMessage();
        transfer();
        QVERIFY2(lastShown().startsWith("Upload failed:\nupload.htm"), qPrintable(lastShown()));
        QVERIFY(!QFile::exists(server_->rootFile("upload.htm")));
    }

    // While one upload runs, a second one is refused and the transfer file left alone.
    void secondUploadWaitsItsTurn()
    {
        server_->options.throttle = 32 * 1024;
        useServer();
        savedDocument(QByteArray(64 * 1024, 'a'));
        // A zero timer fires from the event loop while the first upload runs; its transfer is
        // refused, and the refusal is shown before the first upload's "Upload complete".
        QTimer::singleShot(0, this, [this] {
            doc_->PlusMemo1.SetText("changed");
            ui_->expectMessage();
            transfer();
        });
        ui_->expectMessage();
        transfer();
        QCOMPARE(ui_->shown.size(), 2);
        QCOMPARE(ui_->shown.at(0).text, QStringLiteral("File upload in progress!"));
        QCOMPARE(ui_->shown.at(1).text, QStringLiteral("Upload complete"));
        // The server keeps the first text, not "changed", so the refused transfer did not rewrite
        // the transfer file.
        QCOMPARE(test::readFile(server_->rootFile("upload.htm")), QByteArray(64 * 1024, 'a'));
    }

    void frozenServerEndsInATimeOut()
    {
        useServer();
        // A one-second timeout keeps the test short; the server is thawed only after transfer
        // returns, so the time-out is seen first.
        settings_->DragDropFtp1->TimeoutSeconds = 1;
        server_->freeze();
        savedDocument("x");
        ui_->expectMessage();
        transfer();
        server_->thaw();
        QVERIFY2(lastShown().contains("timed out"), qPrintable(lastShown()));
    }

    // The account lives in the settings store, owner-only, the password masked on screen.
    void accountIsStoredAndMasked()
    {
        QCOMPARE(settings_->Password->echoMode(), QLineEdit::Password);
        QCOMPARE(settings_->windowTitle(), QStringLiteral("FTP Settings"));
        ui_->expectExec([this](QDialog *d) {
            d->show();
            settings_->Host->setText("ftp.example.org:2121");
            settings_->LoginName->setText("me");
            settings_->Password->setText("pa ss");
            settings_->Tls->setChecked(true);
            return int(QDialog::Accepted);
        });
        trigger(doc_, "FTPSettings1");
        ControlStore *store = settings_->Host->Store();
        QVERIFY(store);
        QCOMPARE(store->ReadString("FTP Host Name"), QStringLiteral("ftp.example.org:2121"));
        QCOMPARE(store->ReadString("FTP Login Name"), QStringLiteral("me"));
        QCOMPARE(store->ReadString("FTP Password"), QStringLiteral("pa ss"));
        QCOMPARE(store->ReadString("FTP TLS"), QStringLiteral("1"));
        // An absent key reads as true, the store's own default.
        QCOMPARE(store->ReadBool("missing"), true); // the store's own default stays
        const QFileInfoList files = QDir(config_->path()).entryInfoList(QDir::Files);
        QVERIFY(!files.isEmpty());
        // Every file in the config folder lacks group and other read bits.
        for (const QFileInfo &f : files)
            QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void ftpCommandOpensANewWindow()
    {
        QList<QDialog *> seen;
        // Two expectations are queued, one per trigger, and each answers 1 only for a TFtpUpload
        // titled "Ftp" with an empty Host.
        for (int i = 0; i < 2; ++i)
            ui_->expectExec([&](QDialog *d) {
                seen << d;
                auto *w = qobject_cast<TFtpUpload *>(d);
                return w && w->windowTitle() == "Ftp" && w->Host->text().isEmpty() ? 1 : 0;
            });
        trigger(doc_, "FTP1");
        trigger(doc_, "FTP1");
        QCOMPARE(seen.size(), 2);
        // Both FTP actions stay enabled after the dialogs close.
        QVERIFY(doc_->Menus.action("FTP1")->isEnabled());
        QVERIFY(doc_->Popup.action("UploadThissite1")->isEnabled());
    }
};

VQ_APP_TEST_MAIN(TestTransfer)
#include "test_transfer.moc"
