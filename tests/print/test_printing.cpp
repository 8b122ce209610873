// The printing commands end to end: a document window prints through the print dialog seam
// to PDF files, which are read back with the poppler tools.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "base/program_folders.h"
#include "editor/plus_memo_view.h"
#include "print/print_jobs.h"
#include "print/print_layout.h"
#include "program/register_features.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_ui.h"

#include <QAction>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vq;
using vq::test::ScriptedUi;
using vq::test::writeFile;

namespace {
// Starts an external program, waits up to 30 seconds and returns only its standard output as
// UTF-8; the exit code and error output are not checked, so a tool that cannot run yields empty
// text.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the count from pdfinfo's "Pages:" line, whose six characters are cut off before the
// number; -1 means no such line was printed.
int pdfPages(const QString &pdf)
{
    for (const QString &line : run("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Returns the trimmed value after "key:", or an empty string when pdfinfo prints no such key.
QString pdfInfo(const QString &pdf, const QString &key)
{
    for (const QString &line : run("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith(key + ":"))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

// Extracts one page as layout text to standard output ("-" as the output file) and keeps its
// non-blank lines trimmed, so comparisons ignore indentation and the form feed that ends a page.
QStringList pageLines(const QString &pdf, int page)
{
    const QString n = QString::number(page);
    QStringList lines = run("pdftotext", {"-layout", "-f", n, "-l", n, pdf, "-"}).split('\n');
    QStringList out;
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty() && l.trimmed() != "\f")
            out << l.trimmed();
    return out;
}

std::string numberedLines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    return text;
}
} // namespace

class TestPrinting : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    // Printable lines on one coloured page, from the printer's figures.
    int colouredLinesPerPage(TEditForm *d)
    {
        QPrinter &printer = currentPrinter();
        const QFontMetricsF fm(printFont(d->PlusMemoView1->font()), &printer);
        // The line height given to colouredPage is the font height rounded up, plus one.
        const int lineHeight = int(std::ceil(fm.height())) + 1;
        const auto page = print::colouredPage(
            {printer.width(), printer.height(), printer.logicalDpiX(), printer.logicalDpiY()},
            lineHeight);
        // Lines sit at firstLineY plus whole steps up to and including bottomLimit: from 125 to
        // 950 in steps of 20 that is 41 steps plus the first line, 42.
        return int((page.bottomLimit - page.firstLineY) / page.lineStep) + 1;
    }

private slots:
    void init()
    {
        startApp();
        // Each test prints to out.pdf in portrait, so page counts and page sizes are read back
        // from a known start.
        QPrinter &printer = currentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file("out.pdf"));
        printer.setPageOrientation(QPageLayout::Portrait);
    }

    void cleanup() { stopApp(); }

    void colouredPrintPutsAllPagesInOneJobEachWithItsHeader()
    {
        TEditForm *d = frame_->createDocument();
        const int perPage = colouredLinesPerPage(d);
        QVERIFY(perPage > 10);

        d->PlusMemo1.SetText(numberedLines(perPage));
        trigger(d, "Print2");
        QCOMPARE(pdfPages(file("out.pdf")), 1);
        QCOMPARE(pdfInfo(file("out.pdf"), "Title"), QString("Velquint 5"));
        QStringList page1 = pageLines(file("out.pdf"), 1);
        // Each coloured page opens with the header, "Untitled" for a new document, and this page
        // ends with the last line that still fits.
        QCOMPARE(page1.first(), QString("Untitled"));
        QCOMPARE(page1.last(), QString("line %1").arg(perPage));

        // One line more than fits: a second page in the same file, again under the header.
        d->PlusMemo1.SetText(numberedLines(perPage + 1));
        trigger(d, "Print2");
        QCOMPARE(pdfPages(file("out.pdf")), 2);
        page1 = pageLines(file("out.pdf"), 1);
        const QStringList page2 = pageLines(file("out.pdf"), 2);
        // Page 1 holds the header plus all perPage lines; page 2 repeats the header above the
        // single line that overflowed.
        QCOMPARE(page1.size(), perPage + 1);
        QCOMPARE(page2, (QStringList{"Untitled", QString("line %1").arg(perPage + 1)}));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void colouredPrintShowsTheFullPathAndKeepsCaretAndSelection_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::newRow("forward selection") << 3 << 7;
        // A negative length selects backwards from the start, here from 12 back to 3.
        QTest::newRow("backward selection") << 12 << -9;
        QTest::newRow("caret only") << 5 << 0;
    }
    void colouredPrintShowsTheFullPathAndKeepsCaretAndSelection()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        const QString path = file("site/page one.htm");
        QVERIFY(QDir().mkpath(file("site")));
        writeFile(path, "<HTML>\r\n<BODY>\r\n\"quoted\" text\r\n</BODY>\r\n</HTML>");
        TEditForm *d = frame_->createDocument();
        d->OpenFile(path);
        // Clearing the flag first lets the later check show that printing does not set it.
        d->PlusMemo1.SetModified(false);
        d->PlusMemo1.SetSelStart(start);
        d->PlusMemo1.SetSelLength(length);

        trigger(d, "Print2");
        const QStringList page = pageLines(file("out.pdf"), 1);
        QCOMPARE(page.first(), path);
        QVERIFY(page.contains("\"quoted\" text"));
        QCOMPARE(d->PlusMemo1.SelStart(), start);
        QCOMPARE(d->PlusMemo1.SelLength(), length);
        QVERIFY(!d->PlusMemo1.Modified());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // The print carries the syntax colours: the blue of strings and tag keys is on paper while
    // colouring is on, and gone when both rule lists are switched off.
    void colouredPrintUsesTheEditorsColours()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("<P>\"a quoted string\" and plain words</P>\r\n<!-- comment -->");
        // Renders the printed page at 100 dpi into page.png (-singlefile keeps the page number out
        // of the name) and counts pixels whose blue exceeds their red by more than 90, which black
        // and grey text never do.
        auto bluePixels = [this]() {
            run("pdftoppm", {"-r", "100", "-png", "-singlefile", file("out.pdf"), file("page")});
            const QImage image(file("page.png"));
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    n += c.blue() - c.red() > 90;
                }
            return n;
        };
        trigger(d, "Print2");
        QVERIFY2(bluePixels() > 50, "no syntax colours on the page");
        d->PlusMemo1.SetApplyKeyWords(false);
        d->PlusMemo1.SetApplyStartStopKeys(false);
        d->PlusMemo1.SetText(d->PlusMemo1.Text()); // re-coloured with the switches off
        trigger(d, "Print2");
        QCOMPARE(bluePixels(), 0);
    }

    void wrappedLinesPrintOnSeveralRowsAndUnwrappedOnOne()
    {
        TEditForm *d = frame_->createDocument();
        std::string longLine;
        for (int i = 0; i < 60; ++i)
            longLine += "word" + std::to_string(i) + " ";
        d->PlusMemo1.SetText(longLine + "\r\nlast");
        trigger(d, "Print2");
        // Sixty words make one line wider than the page, so with word wrap on it needs several
        // rows besides the header and "last".
        const int wrappedRows = pageLines(file("out.pdf"), 1).size();
        QVERIFY2(wrappedRows > 3, qPrintable(QString::number(wrappedRows)));
        d->PlusMemo1.SetWordWrap(false);
        trigger(d, "Print2");
        QCOMPARE(pageLines(file("out.pdf"), 1).size(), 3); // header, the line, "last"
    }

    void plainPrintAsksFirstAndPrintsEveryLineWithoutHeader()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText(numberedLines(200));

        // A cancelled dialog prints nothing, so no out.pdf appears.
        ui_->expectPrintDialog(false);
        trigger(d, "Print1");
        QVERIFY(!QFile::exists(file("out.pdf")));

        // The printer chosen in the dialog becomes the current one.
        ui_->expectPrintDialog(true,
                               [this](QPrinter &p) { p.setOutputFileName(file("chosen.pdf")); });
        trigger(d, "Print1");
        QCOMPARE(currentPrinter().outputFileName(), file("chosen.pdf"));
        const int pages = pdfPages(file("chosen.pdf"));
        QVERIFY(pages >= 2);
        QStringList all;
        for (int p = 1; p <= pages; ++p)
            all += pageLines(file("chosen.pdf"), p);
        // The plain print has no header, so the 200 text lines are every non-blank line across the
        // pages.
        QCOMPARE(all.size(), 200);
        QCOMPARE(all.first(), QString("line 1"));
        QCOMPARE(all.last(), QString("line 200"));
        QVERIFY(!all.contains("Untitled"));
        // Pages are filled: the first holds as many lines as fit from the top.
        const int lineHeight = int(std::ceil(
            QFontMetricsF(printFont(d->PlusMemoView1->font()), &currentPrinter()).lineSpacing()));
        // Plain pages have no margins: lines per page are the printer height divided by the
        // rounded-up line spacing, with any remainder left empty.
        QCOMPARE(pageLines(file("chosen.pdf"), 1).size(), currentPrinter().height() / lineHeight);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void printerFailuresShowThePrinterMessages_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        // The output lies in a folder named missing that the test never creates, so the PDF cannot
        // be written.
        QTest::newRow("coloured, cannot write") << "Print2"
                                                << "missing/out.pdf"
                                                << "Printer selected is not valid";
        // An empty output name leaves the printer without a target, which is reported as no
        // default printer.
        QTest::newRow("coloured, no printer") << "Print2"
                                              << ""
                                              << "There is no default printer currently selected";
        QTest::newRow("plain, cannot write") << "Print1"
                                             << "missing/out.pdf"
                                             << "I/O error 103";
    }
    void printerFailuresShowThePrinterMessages()
    {
        QFETCH(QString, command);
        QFETCH(QString, output);
        QFETCH(QString, message);
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetSelStart(4);
        d->PlusMemo1.SetSelLength(2);
        // An empty column value stays an empty name rather than going through file().
        const QString target = output.isEmpty() ? QString() : file(output);
        currentPrinter().setOutputFileName(target);
        // The plain command shows the print dialog first, so it must be accepted before the
        // failure can occur.
        if (command == "Print1")
            ui_->expectPrintDialog(true);
        ui_->expectError();
        trigger(d, command.toLatin1().constData());
        QCOMPARE(ui_->shown.last().text, message);
        QCOMPARE(d->PlusMemo1.SelStart(), 4);
        QCOMPARE(d->PlusMemo1.SelLength(), 2);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void printerSetupChangesTheCurrentPrinter()
    {
        TEditForm *d = frame_->createDocument();
        ui_->expectPrinterSetup(true,
                                [](QPrinter &p) { p.setPageOrientation(QPageLayout::Landscape); });
        trigger(d, "Printersetup1");
        trigger(d, "Print2");
        // pdfinfo gives the page size as width, "x", height and unit, so after splitting on blanks
        // index 0 is the width and index 2 the height; landscape makes the width the larger.
        const QStringList size = pdfInfo(file("out.pdf"), "Page size").split(' ');
        QVERIFY(size.size() > 3);
        QVERIFY2(size[0].toDouble() > size[2].toDouble(), qPrintable(size.join(' ')));
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestPrinting)
#include "test_printing.moc"
