/*
 * Replaces the text and calls the handler only on a change, so a handler that clears the channel
 * ends after one nested call.
 */
#include "app/channel.h"

namespace vq {

void Channel::setText(std::string_view text)
{
    if (text == text_)
        return;
    text_.assign(text);
    if (onChange)
        onChange(*this);
}

} // namespace vq
