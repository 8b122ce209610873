#pragma once
// The fixed script texts kept as data files embedded in the program ("js/Memo1",
// "cookies/Cookie4", "dhtml/TDHTML_Marquee.Memo2", "vb/Memo3").
#include <string>
#include <string_view>

namespace vq {

// The template's text as a memo holds it: its lines, each ended by CR LF. Throws
// std::out_of_range for a name that has no file, so a misspelt name fails loudly.
std::string scriptTemplate(std::string_view name);

} // namespace vq
