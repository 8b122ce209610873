#pragma once
// The vCard text of a card and a card from vCard text. Text is written as UTF-8 with CR LF
// line ends and read as UTF-8 when valid, else as Windows-1252.
//
// Unlike the plain format, a ";" inside a value is written "\;" (and a backslash that would
// then read as an escape is doubled), so a value holding ";" reads back whole instead of
// spilling into the next fields. Line breaks inside a one-line value become blanks: they would
// start a property of their own.
#include "tools/vcard/ms_vcard.h"

#include <string>
#include <string_view>

namespace vq {

// Limits of one property after its continuation lines are joined; longer text is cut.
inline constexpr int VCardMaxLine = 8191;
inline constexpr int VCardMaxPart = 4095; // the name-and-parameters part, the value part, a piece

std::string writeVCard(const TmsVCard &card);
// Fills every part from the text; properties not found leave their fields empty.
void readVCard(std::string_view bytes, TmsVCard &card);

} // namespace vq
