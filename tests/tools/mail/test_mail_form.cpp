// Tools › Quick Email... and Help › Comments... end to end, against a real SMTP server.
#include "app/product.h"
#include "smtp_server_fixture.h"
#include "store/data_store.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/mail/mail_account_dialog.h"
#include "tools/mail/mail_form.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

using namespace vq;

// Drives the mail window through the fixture's scripted UI. Each test queues how dialogs are
// answered (expectExec, expectMessage, expectError) before it triggers a menu action, then checks
// what the window did and what the server received.
class TestMailForm : public QObject, protected vq::test::AppFixture {
    Q_OBJECT
    test::SmtpServer server_;

    // Points the stored account at the loopback test server and trusts its certificate through
    // caFile, so STARTTLS can be verified.
    void storeAccount()
    {
        MailAccount a;
        a.server = "127.0.0.1";
        a.port = server_.port;
        a.senderName = "Me";
        a.senderAddress = "me@example.org";
        a.caFile = server_.certificate;
        a.timeoutSeconds = 10;
        a.save();
    }
    // The window's modal run: it is shown (which clears it), then `use` works it. Returns
    // whether it closed as sent.
    void expectForm(const std::function<void(TfrmMail &)> &use, bool *sent = nullptr)
    {
        // The handler's return value becomes the dialog's exec result; a dialog that is not the
        // mail window gets 0, the value of QDialog::Rejected.
        ui_->expectExec([use, sent](QDialog *dialog) {
            auto *f = qobject_cast<TfrmMail *>(dialog);
            if (!f)
                return 0;
            f->show();
            use(*f);
            // The result is read only after use has run, so whether Send closed the window decides
            // sent; a null pointer skips the report.
            if (sent)
                *sent = f->result() == QDialog::Accepted;
            return f->result();
        });
    }

private slots:
    // One server serves every test, so its received count builds up across tests; the tests
    // compare against an earlier count or take the newest message.
    void initTestCase() { QVERIFY(server_.start(true, "reject@example.org")); }
    void init()
    {
        // The account is saved once the app has started, so every test begins with one;
        // withoutAnAccountTheDialogAsks removes it.
        startApp();
        storeAccount();
    }
    void cleanup() { stopApp(); }

    void sendsAndCloses()
    {
        test::writeFile(file("notes.txt"), QByteArray("attached\r\n"));
        bool sent = false;
        expectForm(
            [&](TfrmMail &f) {
                QCOMPARE(f.windowTitle(), QStringLiteral("New Message - Quick Mail"));
                QVERIFY(f.lvAttachments->isHidden());
                QVERIFY(!f.btnDeleteAttach->isEnabled());
                f.txtRecipient->setText("you@example.org; ");
                f.txtCC->setText("Copy <cc@example.org>");
                f.txtSubject->setText("Report");
                f.MessageText->setPlainText("Line 1\nLine 2");
                f.addAttachment(file("notes.txt"));
                QVERIFY(!f.lvAttachments->isHidden());
                f.chkAcknowledge->click();
                f.btnSend->click();
            },
            &sent);
        // The queued handler runs inside the window's modal exec, during this call.
        trigger(frame_->createDocument(), "QuickEmail1");
        QVERIFY(sent);
        // The server writes its files after it replies, so the count is polled rather than read
        // once.
        QTRY_VERIFY(server_.received() >= 1);
        const QJsonObject got = server_.message(server_.received());
        QCOMPARE(got["to"].toString(), QStringLiteral("you@example.org"));
        QCOMPARE(got["cc"].toString(), QStringLiteral("Copy <cc@example.org>"));
        QCOMPARE(got["subject"].toString(), QStringLiteral("Report"));
        // The typed LF comes back as CR LF in the message body.
        QCOMPARE(got["text"].toString(), QStringLiteral("Line 1\r\nLine 2"));
        QCOMPARE(got["receipt"].toString(), QStringLiteral("Me <me@example.org>"));
        QCOMPARE(got["attachments"].toArray()[0].toObject()["name"].toString(),
                 QStringLiteral("notes.txt"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void commentsPresetsTheFeedbackAddress()
    {
        QString to;
        expectForm([&](TfrmMail &f) { to = f.txtRecipient->text(); });
        trigger(frame_->createDocument(), "Comments1");
        QCOMPARE(to, product::feedbackAddress());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // Nothing is sent and the window keeps what was typed.
    void failuresKeepTheWindow_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("details");
        // An empty details column means a plain message box is expected; otherwise an error whose
        // caption must contain the details.
        QTest::newRow("no names") << " ; ;"
                                  << "There must be at least one name in the To or CC box."
                                  << "";
        QTest::newRow("unresolved name") << "you@example.org;nobody"
                                         << "MAPI Sendmail failed."
                                         << "No address found for: nobody";
        // The test server refuses this address, and its 550 reply has to appear in the caption.
        QTest::newRow("refused by the server") << "reject@example.org"
                                               << "MAPI Sendmail failed."
                                               << "550";
        QTest::newRow("break in the subject") << "you@example.org"
                                              << "MAPI Sendmail failed."
                                              << "line break";
    }
    void failuresKeepTheWindow()
    {
        QFETCH(QString, to);
        QFETCH(QString, shown);
        QFETCH(QString, details);
        const int before = server_.received();
        bool sent = true;
        QString toAfter;
        expectForm(
            [&](TfrmMail &f) {
                f.txtRecipient->setText(to);
                // Only the "break in the subject" row adds a line break carrying a Bcc header; the
                // message must be refused before anything is sent.
                f.txtSubject->setText(QString("Hi") + (QTest::currentDataTag() ==
                                                               QLatin1String("break in the subject")
                                                           ? "\nBcc: x@example.org"
                                                           : ""));
                f.btnSend->click();
                // Read after the click, to check that the failure left the typed text in place.
                toAfter = f.txtRecipient->text();
            },
            &sent);
        if (details.isEmpty())
            ui_->expectMessage();
        else
            ui_->expectError();
        trigger(frame_->createDocument(), "QuickEmail1");
        QVERIFY(!sent);
        QCOMPARE(toAfter, to);
        QCOMPARE(ui_->shown.size(), 1);
        QCOMPARE(ui_->shown[0].text, shown);
        QVERIFY2(ui_->shown[0].caption.contains(details), qPrintable(ui_->shown[0].caption));
        // The count is unchanged: the server received nothing from any failing row.
        QCOMPARE(server_.received(), before);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void checkNamesResolvesAndDrops()
    {
        test::writeFile(ProgramFolders::homeFile("addressbook.vql"),
                        QByteArray("Ann Smith <ann@example.org>\r\nBob <bob@example.org>\r\n"));
        QString to, cc;
        expectForm([&](TfrmMail &f) {
            // "ann smith" matches the book entry regardless of case and is replaced by its full
            // form; the plain address stays, and the unresolved "nobody" is dropped. Names are
            // joined with ";" and no blank.
            f.txtRecipient->setText("ann smith; x@example.org; nobody");
            f.txtCC->setText("Bob");
            f.btnCheckNames->click();
            to = f.txtRecipient->text();
            cc = f.txtCC->text();
        });
        trigger(frame_->createDocument(), "QuickEmail1");
        QCOMPARE(to, QStringLiteral("Ann Smith <ann@example.org>;x@example.org"));
        QCOMPARE(cc, QStringLiteral("Bob <bob@example.org>"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // Without an account our account dialog asks; cancelled, the logon fails and the window
    // opens anyway.
    void withoutAnAccountTheDialogAsks()
    {
        // Deleting the registry file removes the stored account, so Logon has to ask for one.
        QFile::remove(DataStore::registryFile());
        ui_->expectExec([](QDialog *d) {
            return qobject_cast<MailAccountDialog *>(d) ? QDialog::Rejected : -1;
        });
        ui_->expectError();
        bool opened = false;
        expectForm([&](TfrmMail &) { opened = true; });
        trigger(frame_->createDocument(), "QuickEmail1");
        QVERIFY(opened);
        // The logon error is the first and only shown text, even though the window opens
        // afterwards.
        QCOMPARE(ui_->shown[0].text, QStringLiteral("MAPI Logon failed."));
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestMailForm)
#include "test_mail_form.moc"
