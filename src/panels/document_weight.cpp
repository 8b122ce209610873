/*
 * Formats the download estimate: the size is divided by 1000 for kilobytes and multiplied by each
 * line's seconds per kilobyte. generalFloat rounds each number to single precision, prints it with
 * "%.15g", swaps '.' for the given separator and rewrites any exponent.
 */
#include "panels/document_weight.h"

#include <cstdio>
#include <cstdlib>

namespace vq {

std::string generalFloat(double value, const std::string &decimalSeparator)
{
    // The rounding to float gives digits like "12.3450002670288" for 12.345.
    const float single = float(value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", double(single));
    std::string text(buf);
    std::string out;
    const std::string::size_type e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    for (char c : mantissa) {
        if (c == '.')
            out += decimalSeparator;
        else
            out += c;
    }
    if (e != std::string::npos) {
        // atoi drops the '+' and leading zeros: "1e+20" becomes "1E20" and "1e-05" becomes "1E-5".
        const int exponent = std::atoi(text.c_str() + e + 1);
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

DocumentWeight documentWeight(std::uint64_t size, const std::string &sep)
{
    // Seconds per kilobyte of each line.
    constexpr double k144 = 0.6, k288 = 0.3, k566 = 0.16, kIsdn = 0.099999;
    const double kb = double(size) / 1000.0;
    DocumentWeight w;
    w.bytes = std::to_string(size);
    w.kb = generalFloat(kb, sep);
    w.modem144 = generalFloat(kb * k144, sep) + " sec";
    w.modem288 = generalFloat(kb * k288, sep) + " sec";
    w.modem566 = generalFloat(kb * k566, sep) + " sec";
    w.isdn = generalFloat(kb * kIsdn, sep) + " sec";
    return w;
}

} // namespace vq
