/*
 * Defines the three homepage wizard forms as static field tables, each tied to a composer that
 * builds HTML from the answers. A composer reads values through WizardAnswers, which finds a field
 * by tab, label and occurrence in the form's field order. It appends text through Lines, which
 * ends each line with CR LF. Each form is built once, on its first call, and homepageWizards
 * points at those same objects. Every label a composer asks for is on its form, so renaming a
 * field means renaming it in both places, or composing throws std::invalid_argument.
 */
#include "templates/homepage_wizards.h"

#include "app/product.h"

#include <array>
#include <stdexcept>

namespace vq::templates {

namespace {

using K = WizardFieldKind;

// A page composed line by line.
class Lines {
public:
    // Every line gets CR LF, so appending an empty string adds a blank line.
    Lines &operator<<(const std::string &line)
    {
        text_ += line;
        text_ += "\r\n";
        return *this;
    }
    std::string text() const { return text_; }

private:
    std::string text_;
};

// Index 0 belongs to Page 2. These words must match the image labels listed in
// homepageIndexFields, or the lookup throws.
const char *const LinkPageOrdinals[6] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};

std::string composeHomepageIndex(const WizardAnswers &a)
{
    // Page 1 gives the logo and title header and the introduction, Pages 2 to 7 give one link
    // table each, and Page 8 gives the afterword and the mailto footer.
    Lines p;
    p << "<!-- This Web Page was created with Velquint -->"
      << "<!-- " + product::homePage().toStdString() + "  -->"
      << "<!--Table-->"
      << "<TABLE WIDTH=100%>"
      << "<TR>"
      << "<TD ALIGN=CENTER VALIGN=MIDDLE><IMG SRC=\"" + a("Page 1", "Logo") +
             "\" ALT=\"Logo\"></TD>"
      << "<TD VALIGN=MIDDLE><FONT SIZE=6 FACE=\"Tahoma\" COLOR=\"#FF0000\"><B>" +
             a("Page 1", "Title") + "</B></FONT></TD>"
      << "</TR>"
      << "</TABLE>"
      << "<!-- End Table-->"
      << "<H3 ALIGN=CENTER>" + a("Page 1", "Heading for introduction") + "</H3>"
      << "<P>" + a("Page 1", "Introduction") + "</P>"
      << "";
    // Step i reads tab "Page i+2" with ordinal LinkPageOrdinals[i]. For example, i = 2 reads "Page
    // 4" and the label "Image/Link to 3rd page".
    for (int i = 0; i < 6; ++i) {
        const std::string tab = "Page " + std::to_string(i + 2);
        const std::string image = "Image/Link to " + std::string(LinkPageOrdinals[i]) + " page";
        // A reference into the answers, which outlive this loop, so no copy is made.
        const std::string &url = a(tab.c_str(), "URL");
        // The page's description where the user wrote one, else the placeholder word.
        const std::string &about = a(tab.c_str(), "Description of page");
        // Only the first table quotes its attribute values; the other five tables use the bare
        // form.
        p << "<!--Table-->"
          << (i == 0 ? "<TABLE WIDTH=\"100%\" BORDER=\"1\" CELLSPACING=\"2\" CELLPADDING=\"2\" "
                       "BGCOLOR=\"#48A4FF\" BORDERCOLOR=\"#000000\">"
                     : "<TABLE WIDTH=100% BORDER=1 CELLSPACING=2 CELLPADDING=2 "
                       "BGCOLOR=\"#48A4FF\" BORDERCOLOR=\"#000000\">")
          << "<TR>"
          << "<TD ALIGN=CENTER VALIGN=MIDDLE BGCOLOR=\"#FFFFD0\" BORDERCOLOR=\"#000000\" "
             "WIDTH=\"25%\"><A HREF=\"" +
                 url + "\"><IMG SRC=\"" + a(tab.c_str(), image.c_str()) + "\"></A></TD>"
          << "<TD VALIGN=MIDDLE BGCOLOR=\"#C5FFE2\" BORDERCOLOR=\"#000000\" WIDTH=\"75%\"><FONT "
             "COLOR=\"#000000\"><A HREF=\"" +
                 url + "\">" + a(tab.c_str(), "Description") + "</A><BR>" +
                 (about.empty() ? "Text" : about) + "</FONT></TD>"
          << "</TR>"
          << "</TABLE>"
          << "<!-- End Table-->"
          << "";
    }
    // A second blank line follows the blank line that ends the last table.
    p << "";
    p << "<P>"
      << "<HR WIDTH=80% SIZE=2>"
      << "<H3 ALIGN=CENTER>" + a("Page 8", "Heading for afterword") + "</H3>"
      << "<P>" + a("Page 8", "Afterword:") + "</P>"
      << "<HR WIDTH=80% SIZE=2>"
      << "<CENTER>Email:"
      << "<A HREF=\"mailto:" + a("Page 8", "Email") + "\">" + a("Page 8", "Email Description") +
             "</A></CENTER>"
      << "<HR WIDTH=50% SIZE=2>";
    return p.text();
}

// The link targets the "contents" anchor that the personal page's contents heading declares.
void backPair(Lines &p)
{
    p << "<H5><A HREF=\"#contents\">Back to Contents</A></H5>"
      << "<HR>";
}

std::string composePersonalHomepage(const WizardAnswers &a)
{
    Lines p;
    p << "<CENTER><FONT  SIZE=+7 COLOR=#000080><B><h1>" + a("Page 1", "Your name") +
             " - Personal Home Page</h1></B></FONT></CENTER>"
      << "<HR>";
    p << "<H2><A NAME=\"contents\">Contents</A> </H2>"
      << "<UL>";
    // Each anchor here must match a NAME given to a section heading below, or its list link jumps
    // nowhere.
    const std::array<std::pair<const char *, const char *>, 5> contents = {{
        {"#bio", "Personal Details"},
        {"#interests", "Interests and Hobbies"},
        {"#contact", "How To Contact Me"},
        {"#hotlist", "Hot List"},
        {"#comments", "E-Mail Me!"},
    }};
    for (const auto &[anchor, title] : contents)
        p << std::string("<LI><A HREF=\"") + anchor + "\"><STRONG>" + title + "</STRONG></A></LI>";
    p << "</UL>"
      << "<HR>";

    p << "<H2><A NAME=\"bio\">Personal Details</A></H2>"
      << "<TABLE>"
      << "<TR>"
      << "<TD>"
      << "<STRONG>" + a("Page 1", "About you") + "</STRONG>"
      << "</TD>"
      << "<TD>"
      << "<IMG SRC=\"" + a("Page 1", "Your photo") + "\" ALT=\"Photo\" ALIGN=RIGHT>"
      << "</TD>"
      << "</TR>"
      << "</TABLE>";
    backPair(p);

    p << "<H2><A NAME=\"interests\">Interests and Hobbies</A></H2>"
      << "<DL>";
    const std::array<std::pair<const char *, const char *>, 4> items = {{
        {"Page 2", "You first interest"},
        {"Page 2", "You second interest"},
        {"Page 3", "You first hobby"},
        {"Page 3", "You second hobby"},
    }};
    // Items alternate between a tab's two "Description" fields. i % 2 gives 0, 1, 0, 1, so item 0
    // reads Page 2's first Description, item 1 its second, item 2 Page 3's first and item 3 Page
    // 3's second.
    for (size_t i = 0; i < items.size(); ++i)
        p << "<DT><STRONG>" + a(items[i].first, items[i].second) + "</STRONG></DT>"
          << "<DD>" + a(items[i].first, "Description", int(i % 2)) + "</DD>";
    p << "</DL>";
    backPair(p);

    // The Page 4 Comment answer gets a line of its own after the table closes, and "</P>" follows
    // on the next line.
    p << "<BR>"
      << "<TABLE BORDER=0 CELLSPACING=5>"
      << "<H2><A NAME=\"contact\">How To Contact Me</A></H2>"
      << "<TD>"
      << "<P><STRONG>" + a("Page 4", "Your address") + "</STRONG><BR>"
      << "<BR>"
      << "<BR>"
      << "<STRONG>Electronic mail address</STRONG><BR>"
      << "<A HREF=\"mailto:" + a("Page 4", "Your Email") + "\">" +
             a("Page 4", "Description of email link") + "</A><BR>"
      << "<BR>"
      << "<STRONG>Web address</STRONG><BR>"
      << "<A HREF=\"" + a("Page 4", "Your Homepage") + "\">" +
             a("Page 4", "Description of homepage link") + "</A><BR>"
      << "<BR>"
      << "</TD>"
      << "</TR>"
      << "</TABLE>" << a("Page 4", "Comment") << "</P>";
    backPair(p);

    p << " <H2><A NAME=\"hotlist\">Hot List</A></H2>"
      << "<DL>"
      << "<DT>"
      << "<DD>"
      << "<UL>";
    // n runs from 1 to 3 and builds the labels "Hot link n" and "Description n", which match Page
    // 5's six fields.
    for (int n = 1; n <= 3; ++n)
        p << "<LI><A HREF=\"" + a("Page 5", ("Hot link " + std::to_string(n)).c_str()) + "\">" +
                 a("Page 5", ("Description " + std::to_string(n)).c_str()) + "</A> </LI>";
    p << "</UL>"
      << "</DL>";
    backPair(p);

    // The mailto link reuses Page 4's "Your Email", so the same address serves both the contact
    // section and this one.
    p << "<H2><A NAME=\"comments\">E-Mail Me!</A></H2>"
      << "<P>E-Mail me and<A HREF=\"mailto:" + a("Page 4", "Your Email") +
             "\"> let me know what you think</A> about my home page!</P>";
    backPair(p);
    return p.text();
}

std::string composeCompany(const WizardAnswers &a)
{
    // Shared opening of every section heading; each heading line closes the font and centre tags
    // itself.
    const std::string heading = "<CENTER><FONT  SIZE=+2 COLOR=#0000FF>";
    Lines p;
    p << " <CENTER>"
      << "<IMG SRC=\"" + a("Page 1", "Logo") + "\" ALT=\"Logo\">"
      << "</CENTER>";
    p << "<P>"
      << "<CENTER><FONT  SIZE=+3 COLOR=#FF0000>" + a("Page 1", "Company name") + "</FONT></FONT>"
      << "<P>"
      << "<HR WIDTH=100% SIZE=2></CENTER>";
    // Each href target here is the NAME given to a section heading below, and the two must stay
    // exactly the same, spaces included.
    p << "<UL TYPE=circle>"
      << "<LI><A HREF=\"#Comapny Description\">Company Description</A>"
      << "<LI><A HREF=\"#Product Prices\">Product Prices</A>"
      << "<LI><A HREF=\"#Product Descriptions\">Product Descriptions</A>"
      << "<LI><A HREF=\"#How to contact the company\">How to contact the company</A>"
      << "</UL>"
      << "<P>"
      << "<HR WIDTH=100% SIZE=2></CENTER>";
    p << heading + "<A NAME=\"Comapny Description\"></A>Company Description</FONT></CENTER>"
      << "<UL>" + a("Page 1", "Company description") + "</UL>"
      << "<HR WIDTH=100% SIZE=1>";
    p << heading + "<A NAME=\"Product Prices\">Product Prices</A></A></FONT></CENTER>"
      << "<P>"
      << "<CENTER><TABLE BORDER=1>"
      << "<TR><TD ALIGN=MIDDLE>ITEM</TD><TD ALIGN=MIDDLE>PRICE</TD><TD ALIGN=MIDDLE>PRODUCT "
         "CODE</TD></TR>"
      << "<TR><TD ALIGN=MIDDLE><A HREF=\"#Prod1\">" + a("Page 2", "Product name") +
             "</A></TD><TD ALIGN=MIDDLE>" + a("Page 2", "Price") + "</TD><TD ALIGN=MIDDLE>" +
             a("Page 2", "Product code") + "</TD></TR>"
      << "</TABLE></CENTER>"
      << "<P>"
      << "<HR WIDTH=100% SIZE=1>";
    // This heading shows the "Description of product" answer as its text, and the product image
    // follows under it.
    p << heading + "<A NAME=\"Product Descriptions\">" + a("Page 2", "Description of product") +
             "</A></FONT></CENTER>"
      << "<DD>"
      << "<IMG SRC=\"" + a("Page 2", "Image of product") + "\" ALIGN=\"center\">"
      << "<P>"
      << "<HR WIDTH=100% SIZE=1>";
    // Read once, then used both as the mailto target and as the visible link text.
    const std::string &email = a("Page 3", "Email address");
    p << heading +
             "<A NAME=\"How to contact the company\">How to contact the company</A></FONT></CENTER>"
      << "<CENTER><I>" + a("Page 3", "Company address") + "</I></CENTER>"
      << "<P>"
      << "<CENTER><I>" + a("Page 3", "Telephone number") + "</I></CENTER>"
      << "<P>"
      << "<CENTER><I>" + a("Page 3", "Fax number") + "</I></CENTER>"
      << "<P>"
      << "<CENTER><A HREF=\"mailto:" + email + "\"><I>" + email + "</I></A></CENTER>"
      << "<P>"
      << "<HR WIDTH=100% SIZE=1>";
    return p.text();
}

// The order of fields is the order of answers: 4 fields on Page 1, 4 on each of Pages 2 to 7, then
// 4 on Page 8, 32 in all.
std::vector<WizardField> homepageIndexFields()
{
    std::vector<WizardField> f = {
        {"Page 1", "Title", K::Line},
        {"Page 1", "Logo", K::Image},
        {"Page 1", "Heading for introduction", K::Line},
        {"Page 1", "Introduction", K::Lines},
    };
    // Index i pairs each tab with its image label. Each label must equal the one
    // composeHomepageIndex builds from LinkPageOrdinals.
    static const char *const tabs[6] = {"Page 2", "Page 3", "Page 4", "Page 5", "Page 6", "Page 7"};
    static const char *const images[6] = {"Image/Link to 1st page", "Image/Link to 2nd page",
                                          "Image/Link to 3rd page", "Image/Link to 4th page",
                                          "Image/Link to 5th page", "Image/Link to 6th page"};
    for (int i = 0; i < 6; ++i) {
        f.push_back({tabs[i], images[i], K::Image});
        f.push_back({tabs[i], "Description of page", K::Lines});
        f.push_back({tabs[i], "URL", K::Line});
        f.push_back({tabs[i], "Description", K::Line});
    }
    f.push_back({"Page 8", "Heading for afterword", K::Line});
    f.push_back({"Page 8", "Afterword:", K::Lines});
    f.push_back({"Page 8", "Email", K::Line});
    f.push_back({"Page 8", "Email Description", K::Line});
    return f;
}

} // namespace

// The values are resized to the field count. Missing answers become empty strings and extra ones
// are dropped, so every index that operator() returns is in range.
WizardAnswers::WizardAnswers(const WizardForm &form, std::vector<std::string> values)
    : form_(form), values_(std::move(values))
{
    values_.resize(form_.fields.size());
}

// Scans the fields in order and returns the value at the index of the nth match. For example, on
// Personal Homepage, ("Page 3", "Description", 1) skips index 8 and returns index 10.
const std::string &WizardAnswers::operator()(const char *tab, const char *label, int nth) const
{
    for (size_t i = 0; i < form_.fields.size(); ++i) {
        const WizardField &f = form_.fields[i];
        // nth is counted down only when both tab and label match, since && stops early on a
        // mismatch.
        if (std::string_view(f.tab) == tab && std::string_view(f.label) == label && nth-- == 0)
            return values_[i];
    }
    // Reached when no field matches or nth is larger than the number of matches. A negative nth
    // never matches, because it only moves further below zero.
    throw std::invalid_argument(std::string("no wizard field ") + tab + " / " + label);
}

const WizardForm &homepageIndexWizard()
{
    // Built once, on the first call. WizardAnswers keeps a reference to the form, which stays
    // valid because the form is static.
    static const WizardForm form{"Homepage Index", "TWizard1", "Wizard - Homepage Index",
                                 homepageIndexFields(), composeHomepageIndex};
    return form;
}

const WizardForm &personalHomepageWizard()
{
    // Pages 2 and 3 each list "Description" twice, and composePersonalHomepage tells the two apart
    // by occurrence index.
    static const WizardForm form{"Personal Homepage",
                                 "TWizard2",
                                 "Wizard - Personal Homepage",
                                 {
                                     {"Page 1", "Your name", K::Line},
                                     {"Page 1", "About you", K::Lines},
                                     {"Page 1", "Your photo", K::Image},
                                     {"Page 2", "You first interest", K::Line},
                                     {"Page 2", "Description", K::Lines},
                                     {"Page 2", "You second interest", K::Line},
                                     {"Page 2", "Description", K::Lines},
                                     {"Page 3", "You first hobby", K::Line},
                                     {"Page 3", "Description", K::Lines},
                                     {"Page 3", "You second hobby", K::Line},
                                     {"Page 3", "Description", K::Lines},
                                     {"Page 4", "Your address", K::Lines},
                                     {"Page 4", "Your Email", K::Line},
                                     {"Page 4", "Description of email link", K::Line},
                                     {"Page 4", "Your Homepage", K::Line},
                                     {"Page 4", "Description of homepage link", K::Line},
                                     {"Page 4", "Comment", K::Lines},
                                     {"Page 5", "Hot link 1", K::Line},
                                     {"Page 5", "Description 1", K::Line},
                                     {"Page 5", "Hot link 2", K::Line},
                                     {"Page 5", "Description 2", K::Line},
                                     {"Page 5", "Hot link 3", K::Line},
                                     {"Page 5", "Description 3", K::Line},
                                 },
                                 composePersonalHomepage};
    return form;
}

const WizardForm &companyWizard()
{
    // composeCompany reads every field listed here once, and shows the email address twice.
    static const WizardForm form{"Company Homepage",
                                 "TWizard3",
                                 "Wizard - Company",
                                 {
                                     {"Page 1", "Company name", K::Line},
                                     {"Page 1", "Logo", K::Image},
                                     {"Page 1", "Company description", K::Lines},
                                     {"Page 2", "Product name", K::Line},
                                     {"Page 2", "Price", K::Line},
                                     {"Page 2", "Product code", K::Line},
                                     {"Page 2", "Description of product", K::Lines},
                                     {"Page 2", "Image of product", K::Image},
                                     {"Page 3", "Company address", K::Line},
                                     {"Page 3", "Telephone number", K::Line},
                                     {"Page 3", "Fax number", K::Line},
                                     {"Page 3", "Email address", K::Line},
                                 },
                                 composeCompany};
    return form;
}

const std::vector<const WizardForm *> &homepageWizards()
{
    // Points at the same static forms that the three getters return, in the order of the Wizards
    // tab.
    static const std::vector<const WizardForm *> list = {
        &homepageIndexWizard(), &personalHomepageWizard(), &companyWizard()};
    return list;
}

} // namespace vq::templates
