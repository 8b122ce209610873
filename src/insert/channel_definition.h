#pragma once
// The channel definition file written beside the pages, and the link to it.
#include <string>

namespace vq {

struct ChannelFields {
    std::string title, abstract, introPage, base, logo, icon;
};

inline constexpr const char *kChannelFileName = "vq_channel.cdf";

// The file's whole text; its lines end with CR LF.
std::string composeChannelDefinition(const ChannelFields &fields);
// What the document gets: "<A HREF="vq_channel.cdf">Channel, Click here</A>".
std::string channelLink();

} // namespace vq
