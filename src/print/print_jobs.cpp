/*
 * Sends a memo to a QPrinter, either as plain lines or as coloured, laid-out text with a header on
 * each sheet. Both jobs follow the same order. begin checks that a printer or PDF file is named
 * and opens the painter. A new page starts whenever the next line's placement moves to another
 * page. finish then ends the painter. Any failing step throws PrinterError with that job's fixed
 * message. Line placement comes from print_layout, and each job only paints at the places it
 * returns.
 */
#include "print/print_jobs.h"

#include "print/print_layout.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace vq {

namespace {
// Made on first use by currentPrinter and freed by a post routine when the application object is
// destroyed.
QPrinter *g_printer = nullptr;

// The messages a failing printer gives.
const char *const kNoPrinter = "There is no default printer currently selected";
const char *const kBadPrinter = "Printer selected is not valid";
const char *const kOutputFailed = "I/O error 103";

bool hasNoPrinter(const QPrinter &printer)
{
    // A PDF job needs an output file name; a printer job needs a printer name.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName().isEmpty();
    return printer.printerName().isEmpty();
}

void begin(QPainter &painter, QPrinter &printer, const char *failure)
{
    if (hasNoPrinter(printer))
        throw PrinterError(kNoPrinter);
    // The printer state is checked too, so either a failed begin or an error state throws the
    // caller's message.
    if (!painter.begin(&printer) || printer.printerState() == QPrinter::Error)
        throw PrinterError(failure);
}

void finish(QPainter &painter, QPrinter &printer, const char *failure)
{
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw PrinterError(failure);
}

void newPage(QPrinter &printer, const char *failure)
{
    if (!printer.newPage())
        throw PrinterError(failure);
}
} // namespace

QPrinter &currentPrinter()
{
    if (!g_printer) {
        g_printer = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine([] {
            delete g_printer;
            g_printer = nullptr;
        });
    }
    return *g_printer;
}

void printPlain(const TPlusMemo &memo, const QFont &font, QPrinter &printer)
{
    QPainter painter;
    begin(painter, printer, kOutputFailed);
    const QFont f = printFont(font);
    painter.setFont(f);
    painter.setPen(Qt::black);
    const QFontMetricsF fm(f, &printer);
    // Rounded up to whole device pixels, the height given to each line.
    const int lineHeight = int(std::ceil(fm.lineSpacing()));
    const std::int64_t count = memo.ParagraphCount();
    const auto places = print::placePlainLines(printer.height(), lineHeight, count);
    // Starts at 0 because begin already opened the first page: with lines placed on pages 0, 0, 1,
    // only the third line calls newPage.
    int page = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const print::LinePlace at = places[std::size_t(i)];
        if (at.page != page) {
            newPage(printer, kOutputFailed);
            page = at.page;
        }
        const QString text = memo.codec().decode(memo.Paragraph(i));
        // The rectangle is 16 page widths wide, so it never wraps the paragraph; TextSingleLine
        // keeps each paragraph on one line.
        painter.drawText(QRectF(0, at.y, printer.width() * 16.0, lineHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs,
                         text);
    }
    finish(painter, printer, kOutputFailed);
}

void printColoured(const TPlusMemo &memo, const QFont &font, bool wrap, const QString &header,
                   QPrinter &printer, RunSource runs)
{
    printer.setDocName(QStringLiteral("Velquint 5"));
    QPainter painter;
    begin(painter, printer, kBadPrinter);

    const print::PageMetrics metrics{printer.width(), printer.height(), printer.logicalDpiX(),
                                     printer.logicalDpiY()};
    PrintedText text(memo, std::move(runs));
    // The text width leaves one inch of logical pixels on each side: 4960 pixels at 600 dpi gives
    // 4960 - 1200 = 3760.
    text.layOut(&printer, printFont(font), metrics.horzRes - 2 * metrics.logPixelsX, wrap);
    const print::ColouredPage page = print::colouredPage(metrics, text.lineHeight());
    const auto places = print::placeColouredLines(page, text.lineCount());

    QFont headerFont(QStringLiteral("MS Sans Serif"), 10);
    headerFont.setStyleHint(QFont::SansSerif);
    const qreal headerAscent = QFontMetricsF(headerFont, &printer).ascent();

    // Starts at -1 so the first line draws the header without newPage; later page changes start a
    // new sheet first.
    int sheet = -1;
    for (std::int64_t i = 0; i < text.lineCount(); ++i) {
        const print::LinePlace at = places[std::size_t(i)];
        if (at.page != sheet) {
            if (sheet >= 0)
                newPage(printer, kBadPrinter);
            sheet = at.page;
            painter.setFont(headerFont);
            painter.setPen(Qt::black);
            // Each sheet gets the header text, which Print2Click passes as the file name, with its
            // baseline one ascent below headerY.
            painter.drawText(QPointF(page.left, page.headerY + headerAscent), header);
        }
        text.paintLine(i, painter, QPointF(page.left, at.y));
    }
    finish(painter, printer, kBadPrinter);
}

} // namespace vq
