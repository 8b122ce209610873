// Screen-less pieces of the application shell: channels, date formats, text codec, the
// default page, file dialogs' helpers.
#include "app/channel.h"
#include "app/date_time_format.h"
#include "app/product.h"
#include "app/ui_services.h"
#include "base/text_codec.h"

#include <QTest>

using namespace vq;

class TestAppCore : public QObject {
    Q_OBJECT
private slots:
    // onChange runs only when the text differs. A clear inside the handler changes the text again
    // and calls the handler once more, with an empty text.
    void channelReactsOnlyToAChange()
    {
        Channel c;
        QStringList seen;
        c.onChange = [&](Channel &ch) {
            seen << QString::fromStdString(ch.text());
            if (ch.text() == "empty me")
                ch.clear(); // the emptying change runs the handler once more
        };
        c.setText("a");
        c.setText("a");
        c.setText("empty me");
        QCOMPARE(seen, QStringList({"a", "empty me", ""}));
        QCOMPARE(c.text(), std::string());
        Channel start("0");
        int calls = 0;
        start.onChange = [&](Channel &) { ++calls; };
        // Setting the text a Channel was built with is no change, so the handler never runs.
        start.setText("0");
        QCOMPARE(calls, 0);
    }

    void dateFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("d.mm.yyyy") << "d.mm.yyyy"
                                   << "5.03.2026";
        QTest::newRow("d.mm.yyyy tt")
            << "d.mm.yyyy tt"
            << "5.03.2026 " + QLocale::c().toString(QTime(7, 8, 9), QLocale::LongFormat);
        QTest::newRow("ddddd") << "ddddd"
                               << QLocale::c().toString(QDate(2026, 3, 5), QLocale::ShortFormat);
        QTest::newRow("dddddd") << "dddddd"
                                << QLocale::c().toString(QDate(2026, 3, 5), QLocale::LongFormat);
        QTest::newRow("t") << "t" << QLocale::c().toString(QTime(7, 8, 9), QLocale::ShortFormat);
        QTest::newRow("c") << "c"
                           << QLocale::c().toString(QDate(2026, 3, 5), QLocale::ShortFormat) + ' ' +
                                  QLocale::c().toString(QTime(7, 8, 9), QLocale::LongFormat);
        // "mm" right after an hour field reads as minutes, giving 07:08.
        QTest::newRow("hh:nn after hour mm is minutes") << "hh:mm"
                                                        << "07:08";
    }
    void dateFormats()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        const QDateTime when(QDate(2026, 3, 5), QTime(7, 8, 9));
        QCOMPARE(formatDateTime(format, when, QLocale::c()), expected);
        // The entry format list must keep exactly 11 formats.
        QCOMPARE(dateTimeEntryFormats().size(), 11);
    }

    void codecKeepsEveryByteAndEntitiesTheRest()
    {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        // All 256 byte values survive a round trip through text.
        QCOMPARE(textToBytes(bytesToText(all)), all);
        QCOMPARE(textToBytes(QString::fromUtf8("€ é")), std::string("\x80 \xE9"));
        // Characters with no single-byte form become decimal character entities.
        QCOMPARE(textToBytes(QString::fromUtf8("Ω 😀")), std::string("&#937; &#128512;"));
    }

    void defaultPageHasTwelveLines()
    {
        const std::string page = product::defaultPage();
        int breaks = 0;
        // Each CRLF pair is counted, so 11 breaks mean twelve lines.
        for (size_t i = 0; i + 1 < page.size(); ++i)
            breaks += page.compare(i, 2, "\r\n") == 0;
        QCOMPARE(breaks, 11);
        QVERIFY(page.find(product::generatedByFooter()) != std::string::npos);
    }

    void fileDialogHelpers()
    {
        // Pipe-separated name and pattern pairs become Qt filters: semicolons turn into spaces and
        // "*.*" into "*".
        QCOMPARE(qtFilter("HTML Files|*.htm;*.html|All Files|*.*"),
                 QString("HTML Files (*.htm *.html);;All Files (*)"));
        QCOMPARE(withDefaultSuffix("/x/page", "htm"), QString("/x/page.htm"));
        // A path that already has a suffix keeps it.
        QCOMPARE(withDefaultSuffix("/x/page.asp", "htm"), QString("/x/page.asp"));
    }
};

QTEST_GUILESS_MAIN(TestAppCore)
#include "test_app_core.moc"
