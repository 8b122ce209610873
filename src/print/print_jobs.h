#pragma once
// The two ways a document is printed, on the process's current printer.
#include "print/printed_text.h"

#include <QString>

#include <stdexcept>

class QPrinter;

namespace vq {

// A printer that is missing or fails, with the message the user sees.
class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The printer every print command uses; "Printer setup..." and the print dialog change it.
QPrinter &currentPrinter();

// Every paragraph as one line in `font`, no header, no margin, no wrapping; a new page when
// the next line does not fit. One print job.
void printPlain(const TPlusMemo &memo, const QFont &font, QPrinter &printer);

// The editor's text as the screen shows it, wrapped to the page less two inches, each page
// under a header line; all pages in one print job titled "Velquint 5".
void printColoured(const TPlusMemo &memo, const QFont &font, bool wrap, const QString &header,
                   QPrinter &printer, RunSource runs = {});

} // namespace vq
