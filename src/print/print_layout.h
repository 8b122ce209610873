#pragma once
// Page arithmetic of the two printing commands, in printer pixels. Kept free of any device so
// the placement of every line can be checked by plain tables.
#include <cstdint>
#include <vector>

namespace vq::print {

// x rounded to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(double x);

// What the printer reports: printable width and height, and pixels per inch.
struct PageMetrics {
    int horzRes = 0;
    int vertRes = 0;
    int logPixelsX = 0;
    int logPixelsY = 0;
};

// The coloured print's page: text width, left edge, header and first-line positions, the
// height past which a page ends, and the step from one line to the next.
struct ColouredPage {
    int textWidth = 0;
    int left = 0;
    int headerY = 0;
    int firstLineY = 0;
    int bottomLimit = 0;
    int lineStep = 0;
};
ColouredPage colouredPage(const PageMetrics &m, int lineHeight);

// Where a line goes: its page (0-based) and the y of its top.
struct LinePlace {
    int page = 0;
    int y = 0;
    bool operator==(const LinePlace &o) const { return page == o.page && y == o.y; }
};

// Coloured print: each page starts with the header; a line is drawn at y, then y advances by
// the step; once y is past the bottom limit the next line starts a new page.
std::vector<LinePlace> placeColouredLines(const ColouredPage &page, std::int64_t lineCount);
// Plain print: lines from the top of the page with no margin; a new page when the next line
// does not fit. A line taller than the page still gets a page of its own.
std::vector<LinePlace> placePlainLines(int pageHeight, int lineHeight, std::int64_t lineCount);

inline int pageCount(const std::vector<LinePlace> &places)
{
    return places.empty() ? 0 : places.back().page + 1;
}

} // namespace vq::print
