#pragma once
// The product's own addresses and the generated-by footer, defined once.
#include <QString>
#include <string>

namespace vq::product {

inline constexpr const char *name = "Velquint 5";
QString homePage();
QString feedbackAddress();
QString homePageTitle();
// The one-line footer of a new page (no line break).
std::string generatedByFooter();
// The twelve-line default page of a new document, CR LF between lines.
std::string defaultPage();

struct HelpLink {
    const char *menuName;
    const char *url;
};
// The fixed web sites of Help › Useful Links, by menu entry name.
const HelpLink *usefulLinks(int *count);

} // namespace vq::product
