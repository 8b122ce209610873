// The vCard card and its file format: what is written, how it reads back, and what bad
// input reads as.
#include "base/file_error.h"
#include "support/file_bytes.h"
#include "tools/vcard/vcard_format.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vq;

// Lets std::string be a QTest data column for the raw input texts.
Q_DECLARE_METATYPE(std::string)

namespace {

// Reads into a default card, so fields the text does not name stay empty.
TmsVCard read(const std::string &text)
{
    TmsVCard card;
    readVCard(text, card);
    return card;
}

// Every field filled, values with ";", ":", "\" and non-ASCII characters.
TmsVCard fullCard()
{
    TmsVCard c;
    // Values hold ";" and "\", which the writer must escape as "\;" and "\\" to keep the five N
    // parts apart.
    c.Identification.Name = {"Smith; Jr", "Jane", "Q\\", "Dr.", "PhD"};
    c.Identification.FormattedName = "Dr. Jane Smith";
    c.DeliveryInfo.Address1 = {
        TmsAddressTypes("110001"), "PO 1", "Flat 2", "Main St; 3", "Århus", "Midt", "8000", "DK"};
    c.DeliveryInfo.Address2 = {TmsAddressTypes("000010"), "", "", "Side St", "Oslo", "", "", ""};
    c.TelecomInfo.Phone1 = {TmsPhoneTypes("0000000001001"), "+45 1"};
    c.TelecomInfo.Phone2 = {TmsPhoneTypes("1000000000000"), "2"};
    c.TelecomInfo.Phone3 = {TmsPhoneTypes(), "3"};
    c.TelecomInfo.Email1 = {mseInternet, "jane@example.org"};
    c.TelecomInfo.Email2 = {mseX400, "c=dk;a=x"};
    c.BusinessInfo.Company = {"Acme \\; Co", "R&D"};
    c.BusinessInfo.Title = "Boss: chief";
    c.BusinessInfo.Role = "Lead";
    c.ExplanatoryInfo.Comment = {"one line; with semicolon"};
    c.ExplanatoryInfo.URL1 = "http://example.org/a;b";
    c.ExplanatoryInfo.URL2 = "https://example.com/\\";
    return c;
}

} // namespace

class TestVCard : public QObject {
    Q_OBJECT

private slots:
    // Lines come out in a fixed property order with CRLF endings, and fields left empty write no
    // line at all.
    void writesTheLinesInOrder()
    {
        TmsVCard c;
        c.Identification.FormattedName = "Jane Smith";
        c.Identification.Name.GivenName = "Jane";
        c.DeliveryInfo.Address1.Street = "Main St";
        // The types come out as DOM;HOME whatever order they were set in; the writer fixes the
        // order.
        c.DeliveryInfo.Address1.Attributes.set(msaHome).set(msaDomestic);
        c.TelecomInfo.Phone2 = {TmsPhoneTypes().set(mstMessaging).set(mstPreferred), "12"};
        // The default e-mail type writes an empty type, giving "EMAIL;".
        c.TelecomInfo.Email1 = {mseDefault, "j@x.org"};
        c.TelecomInfo.Email2 = {mseCompuserve, "7@cis"};
        c.BusinessInfo.Company.AUnit = "Sales";
        c.BusinessInfo.Role = "Seller";
        // The first comment line follows NOTE:, each further one is a continuation line led by two
        // spaces, and an empty one still writes "  ".
        c.ExplanatoryInfo.Comment = {"first", "second", ""};
        c.ExplanatoryInfo.URL2 = "http://x.org";
        QCOMPARE(writeVCard(c), std::string("BEGIN:VCARD\r\n"
                                            "VERSION:1.2\r\n"
                                            "FN:Jane Smith\r\n"
                                            "N:;Jane;;;\r\n"
                                            "ADR;DOM;HOME:;;Main St;;;;\r\n"
                                            "TEL;PREF;MSG:12\r\n"
                                            "EMAIL;:j@x.org\r\n"
                                            "EMAIL;CIS:7@cis\r\n"
                                            "ORG:;Sales\r\n"
                                            "ROLE:Seller\r\n"
                                            "NOTE:first\r\n"
                                            "  second\r\n"
                                            "  \r\n"
                                            "URL:http://x.org\r\n"
                                            "END:VCARD\r\n"));
        // An empty card writes only BEGIN, VERSION and END.
        QCOMPARE(writeVCard(TmsVCard()),
                 std::string("BEGIN:VCARD\r\nVERSION:1.2\r\nEND:VCARD\r\n"));
    }

    // Every field comes back as it was, ";" and backslashes included.
    void everyFieldReadsBack()
    {
        const TmsVCard card = fullCard();
        const std::string text = writeVCard(card);
        QVERIFY(text.find("N:Smith\\; Jr;Jane;Q\\\\;Dr.;PhD\r\n") != std::string::npos);
        QVERIFY(text.find("URL:https://example.com/\\\\\r\n") != std::string::npos);
        // Non-ASCII text is written as UTF-8.
        QVERIFY(text.find("Århus") != std::string::npos); // UTF-8
        const TmsVCard back = read(text);
        QCOMPARE(back.Identification, card.Identification);
        QCOMPARE(back.DeliveryInfo, card.DeliveryInfo);
        QCOMPARE(back.TelecomInfo, card.TelecomInfo);
        QCOMPARE(back.BusinessInfo, card.BusinessInfo);
        QCOMPARE(back.ExplanatoryInfo, card.ExplanatoryInfo);
    }

    void reads_data()
    {
        QTest::addColumn<std::string>("text");
        // Each row pairs an input text with a test on the card read from it.
        QTest::addColumn<std::function<bool(const TmsVCard &)>>("check");
        using C = const TmsVCard &;
        // Only Address2 is written, as a single ADR line; the reader fills slots in order, so it
        // comes back as Address1.
        QTest::newRow("second address alone becomes the first") << writeVCard([] {
            TmsVCard c;
            c.DeliveryInfo.Address2 = {TmsAddressTypes().set(msaWork), "", "", "S", "", "", "", ""};
            return c;
        }()) << std::function([](C c) {
            return c.DeliveryInfo.Address1.Street == "S" &&
                   c.DeliveryInfo.Address1.Attributes.test(msaWork) &&
                   c.DeliveryInfo.Address2 == TmsAddressRec();
        });
        // Continuation lines join the value before them with a single space.
        QTest::newRow("three-line comment reads as one")
            << std::string("NOTE:a\r\n  b\r\n  c\r\n")
            << std::function([](C c) { return c.ExplanatoryInfo.Comment == QStringList{"a b c"}; });
        // Property and type names are matched without regard to case.
        QTest::newRow("lower-case tel with types")
            << std::string("tel;work;voice:555\r\n") << std::function([](C c) {
                   return c.TelecomInfo.Phone1.Number == "555" &&
                          c.TelecomInfo.Phone1.Attributes ==
                              TmsPhoneTypes().set(mstWork).set(mstVoice);
               });
        QTest::newRow("default e-mail type")
            << std::string("EMAIL;:a@b\r\n") << std::function([](C c) {
                   return c.TelecomInfo.Email1 == TmsEmailRec{mseDefault, "a@b"};
               });
        // X400 wins although written first: the pick goes by the type table's order, not the
        // line's.
        QTest::newRow("last e-mail type of the table wins")
            << std::string("EMAIL;X400;INTERNET;aol:a@b\r\n")
            << std::function([](C c) { return c.TelecomInfo.Email1.EmailType == mseX400; });
        // Bare LF line ends are read; the fourth TEL and each third EMAIL, ADR and URL are
        // dropped, and the check confirms the later slots got the second values in order.
        QTest::newRow("only three phones, two of the others")
            << std::string("TEL:1\nTEL:2\nTEL:3\nTEL:4\nEMAIL;:1\nEMAIL;:2\nEMAIL;:3\n"
                           "ADR:;;1\nADR:;;2\nADR:;;3\nURL:1\nURL:2\nURL:3\n")
            << std::function([](C c) {
                   const TmsTelecomInfo &t = c.TelecomInfo;
                   return t.Phone3.Number == "3" && t.Email2.Address == "2" &&
                          c.DeliveryInfo.Address2.Street == "2" && c.ExplanatoryInfo.URL2 == "2";
               });
        // The name must match whole, so N: is not taken for NOTE or the other way round.
        QTest::newRow("N does not match NOTE")
            << std::string("NOTE:x\r\nN:Fam\r\n") << std::function([](C c) {
                   return c.Identification.Name.FamilyName == "Fam" &&
                          c.ExplanatoryInfo.Comment == QStringList{"x"};
               });
        // An unescaped ";" makes NOTE two comment lines, while FN keeps only its first piece.
        QTest::newRow("unescaped ; splits the note, extra pieces ignored")
            << std::string("NOTE:a;b\r\nFN:x;y\r\n") << std::function([](C c) {
                   return c.ExplanatoryInfo.Comment == QStringList{"a", "b"} &&
                          c.Identification.FormattedName == "x";
               });
        // The continuation belongs to N, the property just read, giving "b c", and leaves FN and
        // TITLE alone.
        QTest::newRow("continuation of a later property after an earlier one was taken")
            << std::string("FN:a\r\nN:b\r\n\tc\r\nTITLE:t\r\n") << std::function([](C c) {
                   return c.Identification.Name.FamilyName == "b c" &&
                          c.Identification.FormattedName == "a" && c.BusinessInfo.Title == "t";
               });
        // Trailing blanks and control characters go; the leading space stays, so " r \x01\t" reads
        // as " r".
        QTest::newRow("blanks and control characters trimmed")
            << std::string("ROLE: r \x01\t\r\n")
            << std::function([](C c) { return c.BusinessInfo.Role == " r"; });
        // Bytes that are not valid UTF-8 are read as Windows-1252, so \xF8 becomes ø and \x80
        // becomes €.
        QTest::newRow("Windows-1252 when not UTF-8")
            << std::string("FN:J\xF8rgen \x80\r\n") << std::function([](C c) {
                   return c.Identification.FormattedName == QStringLiteral("Jørgen €");
               });
        // The UTF-8 byte order mark is skipped so the first line still reads as N.
        QTest::newRow("byte order mark")
            << std::string("\xEF\xBB\xBFN:x\r\n")
            << std::function([](C c) { return c.Identification.Name.FamilyName == "x"; });
        QTest::newRow("an empty continuation line adds no blank")
            << std::string("NOTE:a\r\n  \r\n")
            << std::function([](C c) { return c.ExplanatoryInfo.Comment == QStringList{"a"}; });
        QTest::newRow("no colon: name only")
            << std::string("TEL;CELL\r\n") << std::function([](C c) {
                   return c.TelecomInfo.Phone1.Number.isEmpty() &&
                          c.TelecomInfo.Phone1.Attributes.test(mstCellular);
               });
        // The length 16 keeps the leading \0 in the string; nothing in it may set any field.
        QTest::newRow("not a vCard") << std::string("\0\x01\xFF\xFE garbage\n:;\\;\\", 16)
                                     << std::function([](C c) { return c == TmsVCard(); });
    }
    void reads()
    {
        QFETCH(std::string, text);
        QFETCH(std::function<bool(const TmsVCard &)>, check);
        QVERIFY(check(read(text)));
    }

    // Long input is cut at the limits and read in one pass.
    void cutsAtTheLimits()
    {
        // A 10 MiB value is cut to VCardMaxPart, and the line after it is still read.
        const std::string big(10 * 1024 * 1024, 'x');
        TmsVCard c = read("FN:" + big + "\r\nTITLE:t\r\n");
        QCOMPARE(c.Identification.FormattedName.size(), VCardMaxPart);
        QCOMPARE(c.BusinessInfo.Title, QStringLiteral("t"));

        // The name part is 2 + 5000 + 1 = 5003 characters and the family name with its ";" takes
        // 3001, so the given name keeps what is left of VCardMaxLine.
        c = read("N;" + std::string(5000, 'p') + ":" + std::string(3000, 'a') + ";" +
                 std::string(3000, 'b') + "\r\n");
        // The line is cut first (8191), then the value after the long name part.
        QCOMPARE(c.Identification.Name.FamilyName.size(), 3000);
        QCOMPARE(c.Identification.Name.GivenName.size(), VCardMaxLine - 5003 - 3001);

        // 200000 continuation lines grow one comment, which stops at VCardMaxPart while the URL
        // line after them still reads.
        std::string many = "NOTE:start";
        for (int i = 0; i < 200000; ++i)
            many += "\r\n more";
        c = read(many + "\r\nURL:u\r\n");
        QCOMPARE(c.ExplanatoryInfo.Comment.size(), 1);
        QCOMPARE(c.ExplanatoryInfo.Comment[0].size(), VCardMaxPart);
        QCOMPARE(c.ExplanatoryInfo.URL1, QStringLiteral("u"));
    }

    // A break inside a one-line value cannot forge a property.
    void breaksInValuesStayInTheirField()
    {
        TmsVCard c;
        c.BusinessInfo.Title = "a\r\nTEL:666";
        const TmsVCard back = read(writeVCard(c));
        // The CR and LF each come back as a space, so the text stays in TITLE and no TEL line
        // appears.
        QCOMPARE(back.BusinessInfo.Title, QStringLiteral("a  TEL:666"));
        QVERIFY(back.TelecomInfo.Phone1.Number.isEmpty());
    }

    void savesAndLoadsFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("card.vcf");
        const TmsVCard card = fullCard();
        // The saved file holds exactly the text writeVCard gives.
        card.SaveToFile(path);
        QCOMPARE(test::readFile(path).toStdString(), writeVCard(card));
        TmsVCard loaded;
        loaded.LoadFromFile(path);
        QCOMPARE(loaded, card);

        // A file that cannot be read leaves the card as it was.
        QVERIFY_THROWS_EXCEPTION(FileError, loaded.LoadFromFile(dir.filePath("missing.vcf")));
        QCOMPARE(loaded, card);
        // Saving into a missing folder throws as well.
        QVERIFY_THROWS_EXCEPTION(FileError, card.SaveToFile(dir.filePath("no/such/dir/x.vcf")));
    }
};

// Only a core application is made, since no widgets are used.
QTEST_GUILESS_MAIN(TestVCard)
#include "test_vcard.moc"
