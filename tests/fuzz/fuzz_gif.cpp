// The GIF reader on any bytes: it gives an animation or a codec error, never a crash, and an
// animation it gives is written and read back unchanged.
//
// Input: the file's bytes.
#include "fuzz_check.h"
#include "tools/images/gif_error.h"
#include "tools/images/gif_reader.h"
#include "tools/images/gif_writer.h"

#include <cstdint>
#include <string>

using namespace vq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    GifAnimation first;
    try {
        first = decodeGif(bytes);
    } catch (const GifCodecError &e) {
        FUZZ_CHECK(e.code() != 0, "error without a number from %s", fuzz::printable(bytes).c_str());
        return 0;
    }
    FUZZ_CHECK(!first.frames.empty(), "no frames from %s", fuzz::printable(bytes).c_str());
    const std::string written = encodeGif(first);
    FUZZ_CHECK(decodeGif(written) == first, "changed by a round: %s",
               fuzz::printable(bytes).c_str());
    return 0;
}
