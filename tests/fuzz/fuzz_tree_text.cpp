// The tree text reader and writer: whatever the bytes, the tree read keeps its level rule and
// item form, and writing it and reading it again gives the same tree, whole.
#include "base/tree_text.h"

#include "fuzz_check.h"

#include <cstdint>
#include <string_view>

using namespace vq;
using namespace vq::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    TreeTextLimits limits;
    limits.maxLevel = 40;
    const TreeTextRead read = parseTreeText(input, limits);
    int previous = -1;
    for (const TreeTextItem &item : read.items) {
        FUZZ_CHECK(item.level >= 0 && item.level <= previous + 1 && item.level <= limits.maxLevel,
                   "level %d after %d", item.level, previous);
        FUZZ_CHECK(!item.text.empty(), "empty item at level %d", item.level);
        FUZZ_CHECK(item.text[0] != '\t' && item.text[0] != ' ', "indented text \"%s\"",
                   printable(item.text).c_str());
        FUZZ_CHECK(item.text.find_first_of("\r\n") == std::string::npos, "break in \"%s\"",
                   printable(item.text).c_str());
        previous = item.level;
    }
    const TreeTextRead again = parseTreeText(formatTreeText(read.items), limits);
    FUZZ_CHECK(again.complete(), "written tree reads with \"%s\"", again.error.c_str());
    FUZZ_CHECK(again.items == read.items, "written tree reads back as %zu items, not %zu",
               again.items.size(), read.items.size());
    return 0;
}
