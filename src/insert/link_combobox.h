#pragma once
// The link combobox: a form with a drop-down of addresses and a "Go" button.
#include <string>
#include <string_view>

namespace vq {

// The option line an "Add" appends, with its CR LF.
std::string linkOptionLine(std::string_view url, std::string_view description);
// The opening block with its pre-selected option, the collected option lines, the closing
// block; nothing between them.
std::string composeLinkCombobox(std::string_view homePage, std::string_view homeTitle,
                                std::string_view options);

} // namespace vq
