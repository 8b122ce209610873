// The HTML compressor on any bytes: it never grows the text, and its one-pass rewriting gives
// what the rules give when every edit shifts the text in place.
//
// Input: one byte of options (a bit each), then the page.
#include "fuzz_check.h"
#include "tools/compressor/compressor_reference.h"

#include <cstdint>
#include <string>

using namespace vq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned bits = data[0];
    const CompressorOptions o = test::optionsFromBits(bits);
    const std::string page(reinterpret_cast<const char *>(data) + 1, size - 1);

    std::string compressed = page;
    compressHtml(compressed, o);
    FUZZ_CHECK(compressed.size() <= page.size(), "%zu bytes grew to %zu", page.size(),
               compressed.size());
    // The reference shifts the text at every edit: keep it to pages it handles quickly.
    if (page.size() <= 1024) {
        const std::string expected = test::ReferenceCompressor(page).run(o);
        FUZZ_CHECK(compressed == expected, "options %u on %s\n  gives    %s\n  expected %s",
                   bits & 127, fuzz::printable(page).c_str(), fuzz::printable(compressed).c_str(),
                   fuzz::printable(expected).c_str());
    }
    return 0;
}
