#pragma once
// Colours as HTML writes them.
#include <string>

namespace vq {

// "#RRGGBB": each byte as two upper-case hexadecimal digits. Out-of-range parts are clamped.
std::string htmlColourText(int red, int green, int blue);

} // namespace vq
