#pragma once
// The editor's units. A document is bytes in CR LF form: an Offset is a byte index, a
// Paragraph the index of a text between breaks, a DisplayLine the index of a row on screen
// (a wrapped paragraph takes several). Distinct names keep a paragraph from being passed
// where a display line is meant.
#include <cstdint>

namespace vq {

using Offset = std::int64_t;
using Paragraph = std::int64_t;
using DisplayLine = std::int64_t;

} // namespace vq
