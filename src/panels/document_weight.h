#pragma once
// The download time estimate of a saved document: its size in kilobytes and the seconds it
// takes over four kinds of line, in the numbers the program has always shown (single
// precision, general format with up to 15 significant digits).
#include <cstdint>
#include <string>

namespace vq {

struct DocumentWeight {
    std::string bytes;                              // "12345"
    std::string kb;                                 // "12.3450002670288"
    std::string modem144, modem288, modem566, isdn; // "7.40700006484985 sec"
};

// `decimalSeparator` is the user's (for instance "," in a German locale).
DocumentWeight documentWeight(std::uint64_t size, const std::string &decimalSeparator);

// A value rounded to single precision, written with up to 15 significant digits, no trailing
// zeros, and "E-5" style exponents for very small or large numbers.
std::string generalFloat(double value, const std::string &decimalSeparator);

} // namespace vq
