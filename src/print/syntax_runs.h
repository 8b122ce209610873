#pragma once
// The colours the editor shows, as runs for the printed text.
#include "print/printed_text.h"

#include <QColor>

namespace vq {
// 0x00BBGGRR, or a system colour with the top bit set.
QColor printColor(std::uint32_t color);
RunSource syntaxRuns(TPlusMemo &memo);
} // namespace vq
