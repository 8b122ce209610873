/*
 * Checks two helpers: asMemoLines, which turns LF breaks into CR LF, keeps existing CR LF and ends
 * an unbroken last line with one, and embeddedText, which must throw std::logic_error for a
 * resource path that is not built in.
 */
#include "base/embedded_text.h"

#include <QtTest>

using namespace vq;

class TestEmbeddedText : public QObject {
    Q_OBJECT
private slots:
    void memoLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("memo");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("last line without a break")
            << QByteArray("a\nb") << QByteArray("a\r\nb\r\n");
        // Each existing CR LF must stay two bytes; turning its LF into CR LF again would give CR
        // CR LF.
        QTest::newRow("CR LF kept, not doubled")
            << QByteArray("a\r\n\r\n") << QByteArray("a\r\n\r\n");
        QTest::newRow("blank lines") << QByteArray("\n\nx\n") << QByteArray("\r\n\r\nx\r\n");
    }
    void memoLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, memo);
        QCOMPARE(QByteArray::fromStdString(asMemoLines(text.toStdString())), memo);
    }

    void aMissingResourceIsAFaultOfTheBuild()
    {
        // A missing resource is a logic_error, not a runtime error: the build should have embedded
        // it.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, embeddedText(":/no/such/text"));
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedText)
#include "test_embedded_text.moc"
