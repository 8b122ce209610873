/*
 * Clamps each part to 0..255 and prints it as two upper-case hex digits; eight bytes hold
 * "#RRGGBB" and its NUL.
 */
#include "base/html_colour.h"

#include <algorithm>
#include <cstdio>

namespace vq {

std::string htmlColourText(int red, int green, int blue)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", std::clamp(red, 0, 255),
                  std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    return buf;
}

} // namespace vq
