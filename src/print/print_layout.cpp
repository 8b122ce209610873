/*
 * Pure page arithmetic: printer metrics become the coloured page's geometry, and each line gets a
 * page and a y. colouredPage feeds placeColouredLines, placePlainLines needs only two heights, and
 * pageCount reads the last place.
 */
#include "print/print_layout.h"

#include <cmath>

namespace vq::print {

// Every derived position goes through this. A line height of 25 gives a step of 38 (37.5 goes up),
// and 23 gives 34 (34.5 goes down).
int roundHalfEven(double x) { return int(std::nearbyint(x)); } // default mode: to nearest even

ColouredPage colouredPage(const PageMetrics &m, int lineHeight)
{
    ColouredPage p;
    p.textWidth = m.horzRes - 2 * m.logPixelsX;
    p.left = roundHalfEven(1.25 * m.logPixelsX);
    p.headerY = roundHalfEven(0.5 * m.logPixelsY);
    p.firstLineY = roundHalfEven(1.25 * m.logPixelsY);
    p.bottomLimit = m.vertRes - roundHalfEven(0.5 * m.logPixelsY);
    p.lineStep = roundHalfEven(1.5 * lineHeight);
    return p;
}

std::vector<LinePlace> placeColouredLines(const ColouredPage &page, std::int64_t lineCount)
{
    std::vector<LinePlace> out;
    out.reserve(std::size_t(lineCount));
    int sheet = -1;
    int y = 0;
    for (std::int64_t i = 0; i < lineCount; ++i) {
        // A y of 0 marks a fresh page. At 600 dpi, with a vertical resolution of 6600 and a step
        // of 75, lines sit at 750, 825, … 6300, so 75 lines fit, since 6300 is not past the 6300
        // limit.
        if (y == 0) {
            ++sheet;
            y = page.firstLineY;
        }
        out.push_back({sheet, y});
        y += page.lineStep;
        // A step of 0 or less would never leave the page; treat it as a full page.
        if (y > page.bottomLimit || page.lineStep <= 0)
            y = 0;
    }
    return out;
}

std::vector<LinePlace> placePlainLines(int pageHeight, int lineHeight, std::int64_t lineCount)
{
    std::vector<LinePlace> out;
    out.reserve(std::size_t(lineCount));
    int sheet = 0;
    int y = 0;
    for (std::int64_t i = 0; i < lineCount; ++i) {
        // The y > 0 test keeps an oversized line at the top of its own page. With a page of 100
        // and lines of 30, lines go at 0, 30 and 60, then a new page starts.
        if (y > 0 && y + lineHeight > pageHeight) {
            ++sheet;
            y = 0;
        }
        out.push_back({sheet, y});
        y += lineHeight;
    }
    return out;
}

} // namespace vq::print
