/*
 * Checks that a file keeps its line-break style. dominantBreak picks the style from the raw bytes,
 * and loading records that style on the memo while every break in memory becomes CR LF. Saving
 * writes the recorded style back. A second test shows that choosing another style marks the memo
 * modified and changes only the saved bytes.
 */
#include "editor/line_breaks.h"
#include "editor/plus_memo.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vq;

// Registers LineBreak with Qt's meta-type system so it can serve as a QTest data column and be
// fetched.
Q_DECLARE_METATYPE(vq::LineBreak)

class TestLineBreaks : public QObject {
    Q_OBJECT
private slots:
    void fileKeepsItsBreaks_data();
    void fileKeepsItsBreaks();
    void changingTheStyleMarksModified();
};

void TestLineBreaks::fileKeepsItsBreaks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<LineBreak>("style");
    QTest::addColumn<QByteArray>("saved"); // after typing "X" at the end

    QTest::newRow("LF stays LF") << QByteArray("<P>a</P>\n<P>b</P>\n") << LineBreak::Lf
                                 << QByteArray("<P>a</P>\n<P>b</P>\nX");
    QTest::newRow("CR LF stays CR LF")
        << QByteArray("a\r\nb\r\n") << LineBreak::CrLf << QByteArray("a\r\nb\r\nX");
    QTest::newRow("CR stays CR") << QByteArray("a\rb\r") << LineBreak::Cr << QByteArray("a\rb\rX");
    // Two LF against one CR LF: LF wins, and the saved file writes the CR LF as LF too.
    QTest::newRow("mixed: the most frequent")
        << QByteArray("a\nb\nc\r\nd") << LineBreak::Lf << QByteArray("a\nb\nc\ndX");
    // One of each is a tie, and a tie goes to CR LF.
    QTest::newRow("tie with CR LF: CR LF")
        << QByteArray("a\nb\r\n") << LineBreak::CrLf << QByteArray("a\r\nb\r\nX");
    QTest::newRow("no break: CR LF") << QByteArray("abc") << LineBreak::CrLf << QByteArray("abcX");
    // The explicit lengths 6 and 7 keep the NUL byte, which would otherwise end the literal after
    // "a".
    QTest::newRow("NUL and lone bytes kept")
        << QByteArray("a\0\xff\nb\n", 6) << LineBreak::Lf << QByteArray("a\0\xff\nb\nX", 7);
}

void TestLineBreaks::fileKeepsItsBreaks()
{
    QFETCH(QByteArray, file);
    QFETCH(LineBreak, style);
    QFETCH(QByteArray, saved);
    QCOMPARE(dominantBreak(std::string_view(file.constData(), size_t(file.size()))), style);

    QTemporaryDir dir;
    const std::string path = dir.filePath("page.htm").toStdString();
    test::writeFile(path, file.toStdString());
    TPlusMemo memo;
    memo.LoadFromFile(path);
    QCOMPARE(memo.lineBreak(), style);
    // In memory every break is CR LF, as the offsets count them.
    QVERIFY(memo.Text().find('\n') == std::string::npos ||
            memo.Text().find("\r\n") != std::string::npos);
    // The caret goes to the very end, so "X" lands after any final break.
    memo.SetSelStart(memo.CharCount());
    memo.InsertText("X");
    memo.SaveToFile(path);
    QCOMPARE(QByteArray::fromStdString(test::readFile(path)), saved);
}

void TestLineBreaks::changingTheStyleMarksModified()
{
    TPlusMemo memo;
    memo.SetText("a\r\nb");
    memo.SetModified(false);
    QCOMPARE(memo.lineBreak(), LineBreak::CrLf); // new text
    memo.SetLineBreak(LineBreak::Lf);
    QVERIFY(memo.Modified());
    QCOMPARE(memo.Text(), std::string("a\r\nb")); // the text in memory does not change
    QTemporaryDir dir;
    const std::string path = dir.filePath("out.htm").toStdString();
    memo.SaveToFile(path);
    // The file is saved with LF although memory still holds CR LF.
    QCOMPARE(test::readFile(path), std::string("a\nb"));
    QCOMPARE(QString(breakName(LineBreak::Lf)), QString("LF"));
    QCOMPARE(QString(breakName(LineBreak::CrLf)), QString("CR LF"));
}

QTEST_MAIN(TestLineBreaks)
#include "test_line_breaks.moc"
