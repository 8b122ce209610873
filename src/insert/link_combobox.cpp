/*
 * Builds the link combobox text from two embedded blocks: the opening with its home page holes
 * filled, then the option lines gathered by Add, then the closing.
 */
#include "insert/link_combobox.h"

#include "insert/snippets.h"

namespace vq {

std::string linkOptionLine(std::string_view url, std::string_view description)
{
    return "<OPTION VALUE=\"" + std::string(url) + "\">" + std::string(description) + "\r\n";
}

std::string composeLinkCombobox(std::string_view homePage, std::string_view homeTitle,
                                std::string_view options)
{
    // Both blocks are loaded on the first call and reused after that.
    static const std::string opening = embeddedBlock("link_combobox_open.txt");
    static const std::string closing = embeddedBlock("link_combobox_close.txt");
    return fillHoles(opening, {{"HomePage", std::string(homePage)},
                               {"HomePageTitle", std::string(homeTitle)}}) +
           std::string(options) + closing;
}

} // namespace vq
