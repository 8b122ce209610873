#pragma once
// A line cut to a width, ending in "...". The width is measured by the caller (a font), so the
// cut is found by bisection: a few measurements even for a long title.
#include <QString>

#include <functional>

namespace vq {

// `text` when width(text) <= available; else the longest start of it that fits with "..."
// after it; "..." alone when no start does.
QString shortenedToFit(const QString &text, int available,
                       const std::function<int(const QString &)> &width);

} // namespace vq
