/*
 * Lists the built-in HTML and Frames templates as name and resource pairs, and reads a template
 * page from the embedded resources. Each "{Name}" hole is filled before line ends are converted.
 * The resource is registered once, on the first page read, and each list is built once, on its
 * first call, and then shared by reference.
 */
#include "templates/builtin_templates.h"

#include "app/product.h"
#include "base/embedded_text.h"
#include "editor/text_buffer.h"

#include <stdexcept>

// Outside the namespace, as the resource's initialiser is.
static void initTemplatePages() { Q_INIT_RESOURCE(pages); }

namespace vq::templates {

const std::vector<BuiltinTemplate> &htmlTemplates()
{
    // Built on the first call and returned by reference, so every caller shares the one list.
    static const std::vector<BuiltinTemplate> list = {
        {"Normal", "html/normal.htm"},
        {"Employee Directory", "html/employee_directory.htm"},
        {"FAQ", "html/faq.htm"},
        {"Feedback", "html/feedback.htm"},
        {"Glossary", "html/glossary.htm"},
        {"Guestbook", "html/guestbook.htm"},
        {"Hotlist", "html/hotlist.htm"},
        {"Office Directory", "html/office_directory.htm"},
        {"Press Releases", "html/press_releases.htm"},
        {"Product Description", "html/product_description.htm"},
        {"Registration Form", "html/registration_form.htm"},
    };
    return list;
}

const std::vector<BuiltinTemplate> &framesTemplates()
{
    static const std::vector<BuiltinTemplate> list = {
        {"Banner and Contents", "frames/banner_and_contents.htm"},
        {"Contents", "frames/contents.htm"},
        {"Footer", "frames/footer.htm"},
        {"Footnotes", "frames/footnotes.htm"},
        {"Header, Footer and Contents", "frames/header_footer_and_contents.htm"},
        {"Horizontal Split", "frames/horizontal_split.htm"},
        {"Nested Hiarachy", "frames/nested_hierarchy.htm"},
        {"Top-Down Hiarachy", "frames/top_down_hierarchy.htm"},
        {"Vertical Split", "frames/vertical_split.htm"},
    };
    return list;
}

std::string pageResource(const char *resource,
                         const std::vector<std::pair<std::string_view, std::string>> &holes)
{
    // The function-local static runs the resource registration exactly once, before the first
    // embeddedText call, however many pages are read.
    static const bool ready = (initTemplatePages(), true);
    (void)ready;
    std::string text = embeddedText(QStringLiteral(":/templates/") + QLatin1String(resource));
    // Each search restarts just after the value it inserted, so a value that holds its own hole is
    // not filled again. For example, filling "{A}" with "x{A}" in "{A}" gives "x{A}".
    auto fill = [&text](std::string_view hole, const std::string &value) {
        for (size_t at = text.find(hole); at != std::string::npos;
             at = text.find(hole, at + value.size()))
            text.replace(at, hole.size(), value);
    };
    // The footer is filled before the caller's holes, so a "{Footer}" that appears inside a
    // caller's value is left as it stands.
    fill("{Footer}", product::generatedByFooter());
    for (const auto &[hole, value] : holes)
        fill(hole, value);
    // Breaks are normalised last, after all values are spliced in, so line ends inside the values
    // are converted too.
    return normaliseBreaks(std::move(text));
}

// Fills no holes other than the footer.
std::string templateText(const BuiltinTemplate &t) { return pageResource(t.resource); }

} // namespace vq::templates
