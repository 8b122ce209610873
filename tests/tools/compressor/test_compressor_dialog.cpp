// Tools › HTML Compressor... end to end: the dialog, its messages and the files it writes.
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/compressor/compressor_dialog.h"
#include "widgets/file_lookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

class TestCompressorDialog : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    // The dialog's modal run: `use` works it. Questions it asks are scripted after this.
    void expectDialog(const std::function<void(TCompressor &)> &use)
    {
        // Runs while the dialog would be shown modally and hands back 0 as the result of that run.
        // A dialog of any other type is passed through without calling use.
        ui_->expectExec([use](QDialog *dialog) {
            if (auto *c = qobject_cast<TCompressor *>(dialog))
                use(*c);
            return 0;
        });
    }
    // Runs the menu action by its object name on a new document, which opens the dialog and plays
    // the scripted expectations.
    void openFromMenu() { trigger(frame_->createDocument(), "HTMLCompressor1"); }

private slots:
    void init() { startApp(); }
    void cleanup() { stopApp(); }

    void looksAsItShould()
    {
        QString strip, caption;
        // Values are copied out inside the callback because the dialog exists only during its
        // modal run.
        expectDialog([&](TCompressor &c) {
            caption = c.windowTitle();
            strip = c.findChild<QLabel *>("StripLabel")->text();
            QVERIFY(c.Edit1->text().isEmpty() && c.Edit2->text().isEmpty());
            // The '&' marks P as the button's shortcut letter.
            QCOMPARE(c.CompressBtn->text(), QStringLiteral("Com&press"));
        });
        openFromMenu();
        QCOMPARE(caption, QStringLiteral("HTML Compressor"));
        QCOMPARE(strip, QStringLiteral("Compress you HTML Files up to 20%"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void browseFillsTheSource()
    {
        QString chosen;
        expectDialog([&](TCompressor &c) {
            c.findChild<QToolButton *>("SpeedButton1")->click();
            chosen = c.Edit1->text();
        });
        // This is scripted after expectDialog because the open-file request comes while the dialog
        // is running.
        ui_->expectOpenFiles({file("page.htm")});
        openFromMenu();
        QCOMPARE(chosen, file("page.htm"));
        QCOMPARE(ui_->fileRequests.size(), 1);
        // There must be exactly one file request, with "html" as its default suffix and the HTML
        // file types first in the filter.
        QCOMPARE(ui_->fileRequests[0].defaultSuffix, QStringLiteral("html"));
        QVERIFY(ui_->fileRequests[0].filter.startsWith("HTML files|*.html;*.htm;*.shtml;"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // Every press says what happened; the dialog stays open for the next file.
    void eachPressReports_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<QString>("shownKind");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("compressed") << QByteArray("a  b") << "out.htm"
                                    << "message"
                                    << "Compressed from 4 to 3 bytes." << QByteArray("a b");
        QTest::newRow("empty source")
            << QByteArray("") << "out.htm"
            << "message"
            << "The source file is empty: no target file was written." << QByteArray("old");
        QTest::newRow("target not writable") << QByteArray("a") << "no/such/out.htm"
                                             << "error"
                                             << "Cannot create file" << QByteArray("old");
        QTest::newRow("missing source") << QByteArray() << "out.htm"
                                        << "error"
                                        << "Cannot open file" << QByteArray("old");
    }
    void eachPressReports()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, targetName);
        QFETCH(QString, shownKind);
        QFETCH(QString, shownText);
        QFETCH(QByteArray, target);
        // isNull, not isEmpty, separates the rows: the "empty source" row writes an empty in.htm,
        // while the "missing source" row passes a null array and writes no in.htm at all.
        if (!source.isNull())
            writeFile(file("in.htm"), source);
        // out.htm starts as "old", so a failed or skipped write leaves it unchanged and checkable.
        writeFile(file("out.htm"), "old");
        int finished = -1;
        expectDialog([&](TCompressor &c) {
            // The spy is created inside the callback, while the dialog is still running, and
            // counts any closing caused by the press.
            QSignalSpy spy(&c, &QDialog::finished);
            c.Edit1->setText(file("in.htm"));
            c.Edit2->setText(file(targetName));
            c.CompressBtn->click();
            finished = int(spy.count());
        });
        // The press must raise exactly one error box or one message box, and that box is scripted
        // before the menu opens the dialog.
        shownKind == "error" ? ui_->expectError() : ui_->expectMessage();
        openFromMenu();
        QCOMPARE(finished, 0); // the dialog stays open
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(ui_->shown.size(), 1);
        QCOMPARE(ui_->shown[0].kind, shownKind);
        // Only the start of the text is compared, since error texts go on with details.
        QVERIFY2(ui_->shown[0].text.startsWith(shownText), qPrintable(ui_->shown[0].text));
        QCOMPARE(readFile(file("out.htm")), target);
    }
};

VQ_APP_TEST_MAIN(TestCompressorDialog)
#include "test_compressor_dialog.moc"
