#pragma once

#include <vector>

namespace vq {

// One speed bar item. The caption is also the item's hint. target names the entry of the
// document window's menu that a click triggers on the active document, or one of the main
// window's own commands: "@New" (a plain default document, no templates dialog), "@Open",
// and "@Paragraph" (inserts "<P>"; no menu entry inserts it).
struct SpeedItemSpec {
    const char *name;
    const char *section;
    const char *caption;
    const char *buttonText;
    bool shown;
    const char *target;
};

// In bar order; name is "SpeedItem" + position (1-based), the key of the saved layout.
const std::vector<SpeedItemSpec> &speedBarItems();

} // namespace vq
