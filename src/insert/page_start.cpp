/*
 * Produces the page skeleton text. A fixed list offers the document type lines, and a builder
 * joins the chosen type and the field values with CR LF breaks.
 */
#include "insert/page_start.h"

namespace vq {

const std::vector<std::string> &pageStartDocTypes()
{
    // The doubled blank after PUBLIC in the last three is how these lines have always read.
    static const std::vector<std::string> types{
        R"(<!DOCTYPE html public "-//W3C//DTD HTML 4.0 Transitional//EN">)",
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Final//EN">)",
        R"(<!DOCTYPE HTML PUBLIC  "-//IETF//DTD HTML 2.0//EN">)",
        R"(<!DOCTYPE HTML PUBLIC  "-//IETF//DTD HTML Level 1//EN">)",
        R"(<!DOCTYPE HTML PUBLIC  "-//Microsoft/DTD Microsoft Internet Explorer 3.01 HTML//EN">)",
    };
    return types;
}

std::string pageStartText(const PageStartFields &f)
{
    const std::string crlf = "\r\n";
    // The type goes in exactly as given; it is not checked against pageStartDocTypes().
    std::string s = f.docType + crlf;
    s += "<HTML>" + crlf + crlf + "<HEAD> " + crlf + " <TITLE>" + f.title + "</TITLE> " + crlf +
         "</HEAD>" + crlf;
    s += "<BODY BACKGROUND=\"" + f.background + "\" BGCOLOR=\"" + f.bgColor + "\" TEXT=\"" +
         f.text + "\"";
    s += " LINK=\"" + f.link + "\" VLINK=\"" + f.vLink + "\" ALINK=\"" + f.aLink + "\">";
    // Together with the break that ends the BODY tag line, five breaks leave four empty lines
    // before </BODY>.
    for (int i = 0; i < 5; ++i)
        s += crlf;
    s += "</BODY>" + crlf + "</HTML>";
    return s;
}

} // namespace vq
