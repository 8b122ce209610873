/*
 * Builds the HTML text of the pages a new document starts from, as strings with CR LF line ends. A
 * shared border page is the fixed page head, then the border tables of the layout, then the
 * product footer. borderTables assembles those tables from small table and cell builders and picks
 * field texts by layout. A theme page comes from the theme.htm resource with a body tag chosen by
 * the theme's darkness. checkLayout runs before every lookup by layout number, so the fixed tables
 * are only indexed from 0 to 6.
 */
#include "templates/project_pages.h"

#include "app/product.h"
#include "templates/builtin_templates.h"

#include <cstdio>
#include <stdexcept>

namespace vq::templates {

namespace {

constexpr const char *CrLf = "\r\n";

std::string tableStart()
{
    return "<TABLE BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"1\" WIDTH=\"100%\">\r\n  <TR>\r\n";
}
std::string tableEnd() { return "  </TR>\r\n</TABLE>\r\n"; }

// The default indent is four spaces; the right-hand cell of a three-cell row passes three.
std::string cellStart(const char *width, const char *indent = "    ")
{
    return std::string(indent) + "<TD WIDTH=\"" + width + "\">";
}

// The text sits between two empty lines inside the cell and is inserted as it stands, so any HTML
// in it is kept.
std::string borderCell(const char *width, const std::string &text, const char *indent = "    ")
{
    return cellStart(width, indent) + "\r\n\r\n" + text + "\r\n\r\n</TD>";
}

// Border 33%, content 33%, border 34%, one after the other without line ends.
std::string threeCellRow(const BorderTexts &f)
{
    // Uses f[1] and f[2], which are fields 2 and 3, left and right of the page's own text marker;
    // field 1 and field 4 go in separate tables.
    return borderCell("33%", f[1]) + cellStart("33%") + "\r\n\r\n<!--TEXT HERE-->\r\n\r\n</TD>" +
           borderCell("34%", f[2], "   ");
}

std::string singleCellTable(const char *width, const std::string &text)
{
    return tableStart() + borderCell(width, text) + CrLf + tableEnd();
}

void checkLayout(int layout)
{
    // Throws std::invalid_argument for any layout outside 1 to 7, for example 0 or 8, before an
    // array is indexed with layout - 1.
    if (layout < 1 || layout > SharedBorderLayouts)
        throw std::invalid_argument("no shared border layout " + std::to_string(layout));
}

std::string pageHead()
{
    return "<HTML>\r\n<HEAD>\r\n<TITLE>Document Title</TITLE>\r\n"
           "<META NAME=\"Generator\" CONTENT=\"Velquint\">\r\n</HEAD>\r\n";
}

} // namespace

std::vector<int> borderFieldsOf(int layout)
{
    checkLayout(layout);
    // Indexed by layout - 1; for example, layout 5 gives {2, 3}, the two side borders of a single
    // row with no top border.
    static const std::vector<int> fields[SharedBorderLayouts] = {
        {1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}, {2, 3}, {1, 2}, {1}};
    return fields[layout - 1];
}

std::string defaultBorderText()
{
    return "Shared Border - Text Here\r\n\r\nNote! That you can also write HTML codes here.\r\n";
}

std::string borderTables(int layout, const BorderTexts &f)
{
    checkLayout(layout);
    // Two empty lines between the tables of the stacked layouts.
    const std::string gap = "\r\n\r\n";
    // Example for layout 2: a full-width table holding field 1, two empty lines, then a
    // single-cell table 25% wide holding field 2.
    switch (layout) {
    case 1: return singleCellTable("100%", f[0]);
    case 2: return singleCellTable("100%", f[0]) + gap + singleCellTable("25%", f[1]);
    case 3:
        return singleCellTable("100%", f[0]) + gap + tableStart() + threeCellRow(f) + tableEnd();
    case 4:
        return singleCellTable("100%", f[0]) + gap + tableStart() + threeCellRow(f) + tableEnd() +
               gap + singleCellTable("100%", f[3]);
    case 5: return tableStart() + threeCellRow(f) + tableEnd();
    case 6:
        // Layout 6 puts the page text (75%) and field 2 (25%) in one row, then a
        // non-breaking-space paragraph, then field 1 full width below.
        return tableStart() + "    <TD WIDTH=\"75%\"><!-- Text here --></TD>\r\n" +
               borderCell("25%", f[1]) + CrLf + tableEnd() + "<p>&nbsp;</p>\r\n" +
               singleCellTable("100%", f[0]);
    // After checkLayout, only layout 7 reaches this branch: the page text marker first, then field
    // 1 full width below it.
    default: return "<!-- Text here -->\r\n" + singleCellTable("100%", f[0]);
    }
}

std::string sharedBorderPage(int layout, const BorderTexts &fields)
{
    return pageHead() + "<BODY>\r\n\r\n" + borderTables(layout, fields) + CrLf +
           product::generatedByFooter() + "\r\n</BODY>\r\n</HTML>\r\n";
}

bool isDarkTheme(int theme) { return theme == 5 || theme == 13; }

std::string themePage(int theme)
{
    if (theme < 1 || theme > Themes)
        throw std::invalid_argument("no theme " + std::to_string(theme));
    // The dark themes get a black body with white text; the others get a plain BODY tag. The tag
    // is passed under the {Body} key of theme.htm.
    return pageResource(
        "theme.htm",
        {{"{Body}",
          isDarkTheme(theme) ? "<body bgcolor=\"#000000\" text=\"#FFFFFF\">\n" : "<BODY>"}});
}

std::string themeArchiveName(int theme)
{
    char name[16];
    // The number is zero-padded to two digits, so theme 7 gives "theme07.zip" and theme 12 gives
    // "theme12.zip"; no range check is made here.
    std::snprintf(name, sizeof name, "theme%02d.zip", theme);
    return name;
}

} // namespace vq::templates
