// Recipients, the MIME message and the mail services short of the network.
#include "base/program_folders.h"
#include "tools/mail/email.h"
#include "tools/mail/mime_message.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace vq;

// Registers std::string so it can serve as a QTest data column for the encoded output.
Q_DECLARE_METATYPE(std::string)

class TestMailMessage : public QObject {
    Q_OBJECT

    static MailMessage simple()
    {
        MailMessage m;
        m.from = {QStringLiteral("Me"), QStringLiteral("me@example.org")};
        m.to = {{QString(), QStringLiteral("you@example.org")}};
        m.subject = QStringLiteral("Hi");
        m.text = QStringLiteral("Hello");
        return m;
    }
    static std::string compose(const MailMessage &m)
    {
        // A fixed date, boundary and message id make the output reproducible; QTimeZone(3600) is
        // one hour east of UTC, which gives "+0100" in the Date header, and 5 March 2024 is a
        // Tuesday.
        return composeMime(m, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 1), QTimeZone(3600)), "=_b",
                           "id@example.org");
    }

private slots:
    void typedNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address"); // empty: no address of its own
        // Blanks around the typed text are trimmed before the address is checked.
        QTest::newRow("address") << " a.b+c@mail.example.org "
                                 << ""
                                 << "a.b+c@mail.example.org";
        QTest::newRow("name and address") << "Jane Doe <jane@x.org>"
                                          << "Jane Doe"
                                          << "jane@x.org";
        QTest::newRow("quoted name") << "\"Doe, Jane\" <jane@x.org>"
                                     << "Doe, Jane"
                                     << "jane@x.org";
        QTest::newRow("brackets used as typed") << "[jane@x.org]"
                                                << ""
                                                << "jane@x.org";
        QTest::newRow("bare name") << "Jane"
                                   << ""
                                   << "";
        QTest::newRow("two at signs") << "a@b@c.org"
                                      << ""
                                      << "";
        QTest::newRow("blank inside") << "a b@c.org"
                                      << ""
                                      << "";
        QTest::newRow("no domain label") << "a@.org"
                                         << ""
                                         << "";
        // A CR LF inside the typed text makes it no recipient at all, so no extra header can ride
        // on it.
        QTest::newRow("break smuggled in") << "a@b.org\r\nBcc: x@y.org"
                                           << ""
                                           << "";
        QTest::newRow("angle without address") << "Jane <jane>"
                                               << ""
                                               << "";
    }
    void typedNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, address);
        const auto r = recipientFromTyped(typed);
        // An empty expected address means recipientFromTyped must return nothing.
        QCOMPARE(r.has_value(), !address.isEmpty());
        if (r)
            QCOMPARE(*r, (MailRecipient{name, address}));
    }

    void fieldsSplitAndJoin()
    {
        // Empty pieces and blank-only pieces are dropped, and each piece is trimmed.
        QCOMPARE(splitRecipientNames(" a ; ;b;  "), (QStringList{"a", "b"}));
        QCOMPARE(splitRecipientNames("; ;"), QStringList());
        // Names are joined with ";" and no blank, and blanks inside a name are kept.
        QCOMPARE(joinRecipientNames({"a", "b c"}), QStringLiteral("a;b c"));
    }

    void quotedPrintable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::string>("encoded");
        // LF, CR LF and lone CR each become CR LF.
        QTest::newRow("breaks become CR LF") << "a\nb\r\nc\rd" << std::string("a\r\nb\r\nc\r\nd");
        // "é" is the UTF-8 bytes C3 A9 and "€" is E2 82 AC; each byte becomes =XX, and "=" itself
        // becomes =3D.
        QTest::newRow("UTF-8 and equals") << "é=€" << std::string("=C3=A9=3D=E2=82=AC");
        // A space or tab right before a line end is encoded as =20 or =09, so it cannot be lost as
        // trailing blank.
        QTest::newRow("blank before a break") << "x \ny\t" << std::string("x=20\r\ny=09");
        // 80 characters become 75, a soft-break "=" (a 76-character line), then the last 5.
        QTest::newRow("long line soft-broken")
            << QString(80, 'a') << std::string(75, 'a') + "=\r\n" + std::string(5, 'a');
        // After 74 plain characters, a three-character =XX no longer fits in 75, so the break
        // comes before the encoded "é" and never inside an =XX triple.
        QTest::newRow("encoded triple not split")
            << QString(74, 'a') + "é" << std::string(74, 'a') + "=\r\n=C3=A9";
    }
    void quotedPrintable()
    {
        QFETCH(QString, text);
        QFETCH(std::string, encoded);
        QCOMPARE(vq::quotedPrintable(text), encoded);
    }

    void headersAreEncoded()
    {
        MailMessage m = simple();
        // Non-ASCII names and subjects become =?UTF-8?B?...?= encoded words; the comma in "Doe,
        // J." forces quotes, and the second To address is folded onto a continuation line.
        m.from.name = QStringLiteral("Jørgen");
        m.to << MailRecipient{QStringLiteral("Doe, J."), QStringLiteral("d@x.org")};
        m.subject = QStringLiteral("Grüße");
        // A receipt request adds Disposition-Notification-To, set to the sender.
        m.receipt = true;
        const std::string text = compose(m);
        QVERIFY(text.starts_with("From: =?UTF-8?B?SsO4cmdlbg==?= <me@example.org>\r\n"
                                 "To: you@example.org,\r\n \"Doe, J.\" <d@x.org>\r\n"
                                 "Subject: =?UTF-8?B?R3LDvMOfZQ==?=\r\n"
                                 "Date: Tue, 05 Mar 2024 09:07:01 +0100\r\n"
                                 "Message-ID: <id@example.org>\r\nMIME-Version: 1.0\r\n"
                                 "Disposition-Notification-To: =?UTF-8?B?SsO4cmdlbg==?= "
                                 "<me@example.org>\r\n"));
        // Text that merely looks like an encoded word is encoded itself instead of being passed
        // through as one.
        QCOMPARE(encodedHeaderText(QStringLiteral("a =?x?= b")).substr(0, 10), "=?UTF-8?B?");
    }

    void subjectIsCutAt255()
    {
        // 300 characters are cut to 255.
        QCOMPARE(cutSubject(QString(300, 'x')).size(), 255);
        // The cut counts code points, not UTF-16 units: 254 x plus one emoji is 255 code points
        // but 256 QChars, and the second emoji is dropped whole.
        const QString emoji = QString(254, 'x') + QString::fromUtf8("😀😀");
        QCOMPARE(cutSubject(emoji), QString(254, 'x') + QString::fromUtf8("😀"));
    }

    // A line break in any header field would forge headers: the message is not made.
    void breaksInHeadersAreRefused_data()
    {
        // The row's number selects which field the switch below poisons.
        QTest::addColumn<int>("field");
        QTest::newRow("subject") << 0;
        QTest::newRow("sender name") << 1;
        QTest::newRow("recipient name") << 2;
        QTest::newRow("recipient address") << 3;
        QTest::newRow("attachment name") << 4;
    }
    void breaksInHeadersAreRefused()
    {
        QFETCH(int, field);
        MailMessage m = simple();
        const QString evil = QStringLiteral("x\r\nBcc: victim@example.org");
        switch (field) {
        case 0: m.subject = evil; break;
        case 1: m.from.name = evil; break;
        // A bare LF and a bare CR are refused as well as CR LF.
        case 2: m.to[0].name = QStringLiteral("x\nBcc: v@example.org"); break;
        case 3: m.to[0].address = QStringLiteral("a@b.org\rBcc: v@example.org"); break;
        case 4: m.attachments.push_back({evil, "x"}); break;
        }
        // composeMime refuses by throwing MailInputError, so no text is produced.
        QVERIFY_THROWS_EXCEPTION(MailInputError, compose(m));
    }

    void attachmentNames()
    {
        // Without shortening, only the directory part is removed.
        QCOMPARE(attachmentFileName("/a/presentation.html", false), "presentation.html");
        // The old shortening, still there when asked for.
        QCOMPARE(attachmentFileName("/a/presentation.html", true), "ntation.html");
        // A short name comes through the shortening unchanged, while a long one keeps only its
        // tail.
        QCOMPARE(attachmentFileName("/a/short.txt", true), "short.txt");
    }

    // Names resolve as addresses or through the book; with one unresolved name nothing is
    // sent, and the names are given back.
    void resolvesNamesAndSendsNothingWithoutAll()
    {
        QTemporaryDir dir;
        // Home and config point at an empty temporary directory, so no real account or address
        // book is read; reset makes ProgramFolders pick up the new locations.
        qputenv("VELQUINT_HOME", dir.path().toUtf8());
        qputenv("VELQUINT_CONFIG", dir.path().toUtf8());
        ProgramFolders::reset();
        TEmail mail;
        QList<int> codes;
        mail.OnMapiError = [&](int code, const QString &) { codes << code; };
        QVERIFY(!mail.Logon()); // no account, nobody to ask
        QCOMPARE(codes, QList<int>{MailLogonFailure});

        MailAccount account;
        account.server = "127.0.0.1";
        account.port = 1; // nothing listens: a send would fail with another reason
        account.senderAddress = "me@x.org";
        account.save();
        AddressBook book;
        book.entries = {{"Ann One", "ann1@x.org"}, {"Ann Two", "ann2@x.org"}};
        book.save();
        // Logon now finds the saved account and loads the saved book.
        QVERIFY(mail.Logon());
        QCOMPARE(mail.Book.entries, book.entries);

        int code = 0;
        // "Ann" matches both book entries; with no chooser set this is reported as ambiguous.
        QVERIFY(!mail.ResolveName("Ann", &code));
        QCOMPARE(code, int(MailAmbiguousRecipient));
        // The chooser picks the second of exactly two matches, so "ann" resolves to ann2
        // regardless of case.
        mail.OnChooseRecipient = [](const QString &, const QList<MailRecipient> &found) {
            return found.size() == 2 ? std::optional<int>(1) : std::nullopt;
        };
        QCOMPARE(mail.ResolveName("ann")->address, "ann2@x.org");
        // The full name, in any case, selects the single matching entry.
        QCOMPARE(mail.ResolveName("ANN ONE")->address, "ann1@x.org");
        QVERIFY(!mail.ResolveName("Bob", &code));
        QCOMPARE(code, int(MailUnknownRecipient));

        mail.Recipient = {"ann one", "Bob"};
        mail.CC = {"Carl"};
        codes.clear();
        const MailResult r = mail.SendMail();
        QVERIFY(!r);
        // Every unresolved name from To and then CC is given back in order and joined with ";" in
        // the reason, while the error callback fires only once.
        QCOMPARE(r.unresolved, (QStringList{"Bob", "Carl"}));
        QCOMPARE(r.reason, "No address found for: Bob;Carl");
        QCOMPARE(codes, QList<int>{MailUnknownRecipient});

        // A missing attachment stops the send before anything goes out.
        mail.Recipient = {"ann one"};
        mail.CC.clear();
        // The attachment path names a file that was never created.
        mail.Attachment = {dir.filePath("gone.txt")};
        QCOMPARE(mail.SendMail().code, int(MailAttachmentNotFound));
        // Resetting again after the test keeps later lookups from using the temporary directory,
        // which is removed when dir goes out of scope.
        ProgramFolders::reset();
    }
};

QTEST_GUILESS_MAIN(TestMailMessage)
#include "test_mail_message.moc"
