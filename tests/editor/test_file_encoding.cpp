/*
 * Loads files into TPlusMemo, either with a detected or a chosen FileEncoding, checks the text the
 * document codec shows, and saves them back. Each test writes bytes to a temporary file, loads
 * them, and compares the decoded text or the bytes written again. Unchanged files must save byte
 * for byte. Switching the encoding marks the memo modified and writes what the new encoding holds,
 * with numeric entities for the rest. toMemory is also tested on its own with damaged UTF-16.
 */
#include "editor/file_encoding.h"
#include "editor/plus_memo.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vq;

// Needed so FileEncoding can be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(vq::FileEncoding)

namespace {
// Takes the length from the view, so NUL bytes inside UTF-16 data are kept; building from a plain
// C string would stop at the first NUL.
QByteArray bytes(std::string_view s) { return QByteArray(s.data(), qsizetype(s.size())); }
} // namespace

class TestFileEncoding : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheTextAndSaveWritesTheFileBack_data();
    void loadShowsTheTextAndSaveWritesTheFileBack();
    void savingInAnotherEncoding_data();
    void savingInAnotherEncoding();
    void reopeningWithAChosenEncoding();
    void damagedUtf16ReadsAsReplacementCharacters();
};

// Each file is loaded as detected, shown as `text`, then saved unchanged: the same bytes.
void TestFileEncoding::loadShowsTheTextAndSaveWritesTheFileBack_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<FileEncoding>("detected");
    QTest::addColumn<QString>("text");

    // The file's lone line feed is shown as CR LF, yet the save still writes a lone line feed, so
    // the line-end form survives the round trip.
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9\n") << FileEncoding::Utf8
                           << QStringLiteral("café\r\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf<p>\xe2\x82\xac</p>")
                                    << FileEncoding::Utf8Bom << QStringLiteral("<p>€</p>");
    // Twelve bytes: the two-byte BOM and five little-endian code units for <, p, >, U+20AC and the
    // line feed.
    QTest::newRow("UTF-16 LE") << bytes(std::string_view("\xff\xfe<\0p\0>\0\xac\x20\n\0", 12))
                               << FileEncoding::Utf16Le << QStringLiteral("<p>€\r\n");
    // D83D DE00 is a surrogate pair: 0x10000 + (0x3D << 10) + (0xDE00 - 0xDC00) = 0x1F600.
    QTest::newRow("UTF-16 BE, a pair")
        << bytes(std::string_view("\xfe\xff\0a\xd8\x3d\xde\x00\0\r\0\n", 12))
        << FileEncoding::Utf16Be << QString::fromUtf8("a\xf0\x9f\x98\x80\r\n");
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80") << FileEncoding::Windows1252
                                  << QStringLiteral("café €");
    // Pure ASCII with no BOM is reported as plain UTF-8.
    QTest::newRow("ASCII") << QByteArray("<b>x</b>") << FileEncoding::Utf8
                           << QStringLiteral("<b>x</b>");
}

void TestFileEncoding::loadShowsTheTextAndSaveWritesTheFileBack()
{
    QFETCH(QByteArray, file);
    QFETCH(FileEncoding, detected);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const std::string path = dir.filePath("page.htm").toStdString();
    test::writeFile(path, file.toStdString());
    TPlusMemo memo;
    memo.LoadFromFile(path);
    QCOMPARE(memo.fileEncoding(), detected);
    QCOMPARE(memo.codec().decode(memo.Text()), text);
    memo.SaveToFile(path);
    QCOMPARE(QByteArray::fromStdString(test::readFile(path)), file);
}

// A UTF-8 page saved in another encoding; what it cannot hold becomes an entity.
void TestFileEncoding::savingInAnotherEncoding_data()
{
    QTest::addColumn<FileEncoding>("encoding");
    QTest::addColumn<QByteArray>("saved");

    // The page: "é€Š中\n" (U+00E9, U+20AC, U+0160, U+4E2D).
    QTest::newRow("UTF-8 with BOM")
        << FileEncoding::Utf8Bom
        << QByteArray("\xef\xbb\xbf\xc3\xa9\xe2\x82\xac\xc5\xa0\xe4\xb8\xad\n");
    QTest::newRow("UTF-16 LE") << FileEncoding::Utf16Le
                               << bytes(std::string_view(
                                      "\xff\xfe\xe9\0\xac\x20\x60\x01\x2d\x4e\n\0", 12));
    QTest::newRow("UTF-16 BE") << FileEncoding::Utf16Be
                               << bytes(std::string_view(
                                      "\xfe\xff\0\xe9\x20\xac\x01\x60\x4e\x2d\0\n", 12));
    // Windows-1252 has E9, 80 and 8A for é, € and Š, so only U+4E2D needs an entity.
    QTest::newRow("Windows-1252") << FileEncoding::Windows1252
                                  << QByteArray("\xe9\x80\x8a&#20013;\n");
    // ISO-8859-1 holds only é; € (0x20AC = 8364) and Š (0x160 = 352) become entities.
    QTest::newRow("ISO-8859-1") << FileEncoding::Latin1
                                << QByteArray("\xe9&#8364;&#352;&#20013;\n");
    // ISO-8859-15 places € at A4 and Š at A6.
    QTest::newRow("ISO-8859-15") << FileEncoding::Latin9 << QByteArray("\xe9\xa4\xa6&#20013;\n");
}

void TestFileEncoding::savingInAnotherEncoding()
{
    QFETCH(FileEncoding, encoding);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    const std::string path = dir.filePath("page.htm").toStdString();
    test::writeFile(path, "\xc3\xa9\xe2\x82\xac\xc5\xa0\xe4\xb8\xad\n");
    TPlusMemo memo;
    memo.LoadFromFile(path);
    // Cleared first, so the next check shows that changing the encoding alone marks the memo
    // modified.
    memo.SetModified(false);
    memo.SetFileEncoding(encoding);
    QVERIFY(memo.Modified());
    memo.SaveToFile(path);
    QCOMPARE(QByteArray::fromStdString(test::readFile(path)), saved);
    // Read back in that encoding, the characters it holds are the same.
    TPlusMemo again;
    again.LoadFromFile(path, encoding);
    // é is the one character every row writes as itself, so only the start of the text is
    // compared.
    QVERIFY(again.codec().decode(again.Text()).startsWith(QStringLiteral("é")));
}

void TestFileEncoding::reopeningWithAChosenEncoding()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("page.htm").toStdString();
    // Valid UTF-8, but meant as Windows-1252 ("Ã©"), and Latin-9 bytes read as Latin-1.
    test::writeFile(path, "\xc3\xa9 \xa4");
    TPlusMemo memo;
    memo.LoadFromFile(path, FileEncoding::Latin9);
    // A4 reads as € in ISO-8859-15 but ¤ in ISO-8859-1, the only difference between these two
    // reads.
    QCOMPARE(memo.codec().decode(memo.Text()), QStringLiteral("Ã© €"));
    memo.LoadFromFile(path, FileEncoding::Latin1);
    QCOMPARE(memo.codec().decode(memo.Text()), QStringLiteral("Ã© ¤"));
    test::writeFile(path, "\xc3\xa9");
    memo.LoadFromFile(path, FileEncoding::Windows1252);
    // The chosen single-byte encoding overrides detection, even though the bytes are valid UTF-8.
    QVERIFY(!memo.codec().utf8());
    QCOMPARE(memo.codec().decode(memo.Text()), QStringLiteral("Ã©"));
    // Without an encoding argument, detection runs again; the earlier choice does not carry over.
    memo.LoadFromFile(path);
    QCOMPARE(memo.codec().decode(memo.Text()), QStringLiteral("é"));
    QCOMPARE(memo.fileEncoding(), FileEncoding::Utf8);
}

void TestFileEncoding::damagedUtf16ReadsAsReplacementCharacters()
{
    // A lone low surrogate, a high one at the end, an odd last byte.
    std::string file("\xff\xfe"
                     "a\0\x00\xdc"
                     "b\0\x00\xd8"
                     "c",
                     11);
    // Eleven bytes: the BOM, a, a lone low surrogate DC00, b, a high surrogate D800 with no low
    // one after it, and a trailing c that is only half a code unit. Each of the three faults
    // becomes one U+FFFD.
    MemoryText m = toMemory(std::move(file), FileEncoding::Utf16Le);
    QCOMPARE(DocumentCodec(m.kind).decode(m.bytes), QString::fromUtf8("a\uFFFDb\uFFFD\uFFFD"));
}

QTEST_GUILESS_MAIN(TestFileEncoding)
#include "test_file_encoding.moc"
