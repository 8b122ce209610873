#pragma once
// The ready-made pages of the Templates dialog's "HTML" and "Frames" tabs, and the page
// texts the shared border and theme pages are built from. The texts are resources of the
// program (pages/), kept with plain line ends and handed out with CR LF.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vq::templates {

struct BuiltinTemplate {
    const char *name;     // as listed in the dialog
    const char *resource; // under :/templates/
};

// In list order.
const std::vector<BuiltinTemplate> &htmlTemplates();
const std::vector<BuiltinTemplate> &framesTemplates();

// The page with CR LF after every line; "{Footer}" stands for the generated-by footer.
std::string templateText(const BuiltinTemplate &t);
// A resource page with its "{Name}" holes filled (the footer always); CR LF after every line.
std::string pageResource(const char *resource,
                         const std::vector<std::pair<std::string_view, std::string>> &holes = {});

} // namespace vq::templates
