/*
 * Checks how DocumentCodec tells UTF-8 from Windows-1252 and converts between document bytes and
 * QString. Also checks how TPlusMemo uses the detected codec when loading, typing, deleting,
 * picking words and searching. Each data table feeds its test function row by row through QFETCH.
 * A file loaded and then saved unchanged must give back exactly its original bytes. Characters the
 * encoding lacks are written as numeric entities.
 */
#include "editor/document_codec.h"
#include "editor/plus_memo.h"
#include "support/file_bytes.h"

#include <QtTest>

#include <QTemporaryDir>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

class TestDocumentCodec : public QObject {
    Q_OBJECT
private slots:
    void detection_data();
    void detection();
    void encoding_data();
    void encoding();
    void strayBytesSurviveADecodeEncodeRoundTrip();
    void filesEditedAndSavedByteExact_data();
    void filesEditedAndSavedByteExact();
    void wordsAndSearchSeeWholeCharacters();
};

void TestDocumentCodec::detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    // An empty document counts as UTF-8, so a new page starts in UTF-8.
    QTest::newRow("empty: a new document") << QByteArray() << true;
    QTest::newRow("ASCII") << QByteArray("<p>plain</p>\r\n") << true;
    QTest::newRow("two, three and four bytes")
        << QByteArray("caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80") << true;
    QTest::newRow("Windows-1252 e-acute") << QByteArray("caf\xe9") << false;
    QTest::newRow("bad byte after eight ASCII") << QByteArray("abcdefghijk\x80z") << false;
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << false;
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("cut short at the end") << QByteArray("ok \xe4\xb8") << false;
    // The explicit length of 4 keeps the bytes after the embedded NUL; NUL and control bytes are
    // still valid UTF-8.
    QTest::newRow("NUL and control bytes") << QByteArray("a\0\x01\x1b", 4) << true;
}

void TestDocumentCodec::detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    // Detection is checked twice: directly on the bytes, and through SetText, which must pick the
    // same codec for the memo.
    QCOMPARE(DocumentCodec::detect(bytes.toStdString()) == DocumentCodec::Utf8, utf8);
    TPlusMemo m;
    m.SetText(bytes.toStdString());
    QCOMPARE(m.codec().utf8(), utf8);
}

void TestDocumentCodec::encoding_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8 holds everything")
        << true << QString::fromUtf8("\u00e9\u20ac\u4e2d\U0001F600")
        << QByteArray("\xc3\xa9\xe2\x82\xac\xe4\xb8\xad\xf0\x9f\x98\x80");
    // Windows-1252 holds U+00E9 and U+20AC as single bytes. U+4E2D becomes &#20013;, and U+1F600
    // becomes one entity, &#128512;, for the whole surrogate pair rather than one entity per half.
    QTest::newRow("Windows-1252: entities for the rest")
        << false << QString::fromUtf8("\u00e9\u20ac\u4e2d\U0001F600")
        << QByteArray("\xe9\x80&#20013;&#128512;");
    // 0xD83D is 55357 in decimal; an unpaired surrogate has no UTF-8 form, so it goes out as an
    // entity even in a UTF-8 document.
    QTest::newRow("a lone surrogate is no character")
        << true << QString(QChar(0xD83D)) << QByteArray("&#55357;");
}

void TestDocumentCodec::encoding()
{
    QFETCH(bool, utf8);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const DocumentCodec c(utf8 ? DocumentCodec::Utf8 : DocumentCodec::Windows1252);
    QCOMPARE(QByteArray::fromStdString(c.encode(text)), bytes);
    // Rows whose bytes hold an entity are checked in one direction only; the others must also
    // decode back to the same text.
    if (!bytes.contains('&'))
        QCOMPARE(c.decode(bytes.toStdString()), text);
}

// Bytes of another encoding inside a UTF-8 document (pasted or inserted as bytes) survive a
// trip through the find field and back.
void TestDocumentCodec::strayBytesSurviveADecodeEncodeRoundTrip()
{
    const DocumentCodec c(DocumentCodec::Utf8);
    const std::string mixed("a\xe9z\xc3\xa9\x80");
    // Decoding gives a, a stray 0xE9 (no continuation byte follows it), z, é from the valid pair
    // C3 A9, and a stray 0x80: five QChars in all. Encoding must put each stray byte back
    // unchanged.
    QCOMPARE(c.encode(c.decode(mixed)), mixed);
    QCOMPARE(c.decode(mixed).size(), qsizetype(5));
}

void TestDocumentCodec::filesEditedAndSavedByteExact_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("UTF-8") << QByteArray("<p>caf\xc3\xa9 \xe4\xb8\xad</p>\r\nx") << true
                           << QString::fromUtf8("\u20ac\u00fc")
                           << QByteArray(
                                  "<p>caf\xc3\xa9 \xe4\xb8\xad</p>\r\nx\xe2\x82\xac\xc3\xbc");
    QTest::newRow("Windows-1252") << QByteArray("<p>caf\xe9 \x80 \x81\xff</p>\r\nx") << false
                                  << QString::fromUtf8("\u20ac\u00fc\u4e2d")
                                  << QByteArray(
                                         "<p>caf\xe9 \x80 \x81\xff</p>\r\nx\x80\xfc&#20013;");
}

void TestDocumentCodec::filesEditedAndSavedByteExact()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, utf8);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    writeFile(path, file);
    TPlusMemo m;
    m.LoadFromFile(path.toStdString());
    QCOMPARE(m.codec().utf8(), utf8);
    // Unchanged, the save is the file itself.
    m.SaveToFile(path.toStdString());
    QCOMPARE(readFile(path), file);
    // The caret goes to the end, so the typed text is appended after the final x.
    m.SetSelStart(m.CharCount());
    // TypeText takes document bytes, so the typed QString is first encoded with the loaded file's
    // codec.
    m.TypeText(m.codec().encode(typed));
    m.SaveToFile(path.toStdString());
    QCOMPARE(readFile(path), saved);
    // Deleting backwards takes whole characters off again.
    for (qsizetype i = 0; i < typed.size(); ++i)
        m.DeleteBackward();
    // In the Windows-1252 row the ten appended bytes are ten single-byte characters, so the three
    // deletions above and the seven here remove them all. In the UTF-8 row, two deletions remove
    // one three-byte and one two-byte character.
    for (int i = 0; !utf8 && i < 7; ++i)
        m.DeleteBackward(); // the rest of "&#20013;"
    QCOMPARE(QByteArray::fromStdString(m.Text()), file);
}

void TestDocumentCodec::wordsAndSearchSeeWholeCharacters()
{
    TPlusMemo m;
    m.SetText("x caf\xc3\xa9,y \xe4\xb8\xad\xe6\x96\x87");
    // Offsets count bytes, so 4 falls inside the word café, and the comma after it ends the word.
    m.SetSelStart(4);
    QCOMPARE(m.CurrentWord(), std::string("caf\xc3\xa9"));
    m.SetSelStart(m.CharCount());
    // At the end of the text the current word is both three-byte characters, so the word never
    // ends inside a character.
    QCOMPARE(m.CurrentWord(), std::string("\xe4\xb8\xad\xe6\x96\x87"));
    m.SetSelStart(0);
    QVERIFY(m.FindText(m.codec().encode(QString::fromUtf8("\u6587")), true, false, false));
    // The match is the last character of the text; the selection is held from its end, with length
    // -3 for its three bytes.
    QCOMPARE(m.SelStart(), m.CharCount());
    QCOMPARE(m.SelLength(), Offset(-3));

    // This text is invalid as UTF-8, so it gets the Windows-1252 codec, and the same search text
    // encodes to the single byte E9.
    m.SetText("x caf\xe9,y");
    m.SetSelStart(0);
    QVERIFY(m.FindText(m.codec().encode(QString::fromUtf8("caf\u00e9")), true, true, true));
    QCOMPARE(m.SelectedText(), std::string("caf\xe9"));
}

QTEST_GUILESS_MAIN(TestDocumentCodec)
#include "test_document_codec.moc"
