/*
 * Composes the channel file's text by joining the fields as given. The introduction page is used
 * four times: for the channel HREF, for two anchors and for the log target.
 */
#include "insert/channel_definition.h"

namespace vq {

std::string composeChannelDefinition(const ChannelFields &f)
{
    const std::string anchor = "<A HREF=\"" + f.introPage + "\"></A>\r\n";
    return "<?XML Version=\"1.0\" Encoding=\"iso-8859-1\" ?><Channel HREF=\"" + f.introPage +
           "\" BASE=\"" + f.base + "\" SELF=\"" + kChannelFileName + "\">\r\n\r\n" + anchor +
           anchor + "<Title>" + f.title + "</Title>\r\n\r\n<Abstract>" + f.abstract +
           "</Abstract>\r\n\r\n<Logo HREF=\"" + f.logo + "\" Style=\"Image\" /> <Logo HREF=\"" +
           f.icon + "\" Style=\"Icon\" />\r\n<LogTarget HREF=\"" + f.introPage +
           "\" Method=\"Post\" Scope=\"Offline\"></LogTarget></Channel>\r\n\r\n";
}

std::string channelLink()
{
    // Points at the file by its bare name, so it resolves beside the page.
    return std::string("<A HREF=\"") + kChannelFileName + "\">Channel, Click here</A>";
}

} // namespace vq
