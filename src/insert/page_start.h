#pragma once
// The page skeleton of Insert > HTML Start: a document type line, head with title and a body
// tag carrying the background and the five colours.
#include <string>
#include <vector>

namespace vq {

struct PageStartFields {
    std::string docType; // one of pageStartDocTypes()
    std::string title;
    std::string background;
    std::string bgColor, text, link, vLink, aLink;
};

// The document types offered, in order.
const std::vector<std::string> &pageStartDocTypes();
// The whole new document; the last line has no line break.
std::string pageStartText(const PageStartFields &f);

} // namespace vq
