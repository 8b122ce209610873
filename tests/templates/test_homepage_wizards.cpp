// The three wizards' pages, empty and filled.
#include "app/product.h"
#include "templates/homepage_wizards.h"

#include <QTest>

using namespace vq::templates;

using Answers = QMap<QString, QString>;

namespace {

// Splits on CR LF only and drops a single empty last piece left by a trailing CR LF, so a page
// that ends in CR LF compares equal to its list of lines.
QStringList linesOf(const std::string &text)
{
    QStringList lines = QString::fromStdString(text).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Answers by "tab/label" (with "#2" for a repeated label); the rest stay empty.
std::string compose(const WizardForm &form, const QMap<QString, QString> &answers)
{
    // Keys are built for each field in form order. The nth field that shares a tab/label gets "#n"
    // from 2 on; for example, the second "Page 2/Description" is keyed "Page 2/Description#2". A
    // key that is not in answers gives an empty value.
    std::vector<std::string> values(form.fields.size());
    QMap<QString, int> seen;
    for (size_t i = 0; i < form.fields.size(); ++i) {
        QString key = QString(form.fields[i].tab) + '/' + form.fields[i].label;
        if (const int n = ++seen[key]; n > 1)
            key += "#" + QString::number(n);
        values[i] = answers.value(key).toStdString();
    }
    // WizardAnswers pairs each value with the form's field at the same position, and compose turns
    // them into the page text.
    return form.compose(WizardAnswers(form, values));
}

// One table row per linked page: the picture and the text both link to url. Only the first block's
// table tag quotes its attribute values; the later blocks' tags leave them unquoted.
QStringList linkBlock(bool first, const QString &url, const QString &image, const QString &text,
                      const QString &about)
{
    return {"<!--Table-->",
            first ? "<TABLE WIDTH=\"100%\" BORDER=\"1\" CELLSPACING=\"2\" CELLPADDING=\"2\" "
                    "BGCOLOR=\"#48A4FF\" BORDERCOLOR=\"#000000\">"
                  : "<TABLE WIDTH=100% BORDER=1 CELLSPACING=2 CELLPADDING=2 BGCOLOR=\"#48A4FF\" "
                    "BORDERCOLOR=\"#000000\">",
            "<TR>",
            "<TD ALIGN=CENTER VALIGN=MIDDLE BGCOLOR=\"#FFFFD0\" BORDERCOLOR=\"#000000\" "
            "WIDTH=\"25%\"><A HREF=\"" +
                url + "\"><IMG SRC=\"" + image + "\"></A></TD>",
            "<TD VALIGN=MIDDLE BGCOLOR=\"#C5FFE2\" BORDERCOLOR=\"#000000\" WIDTH=\"75%\"><FONT "
            "COLOR=\"#000000\"><A HREF=\"" +
                url + "\">" + text + "</A><BR>" + about + "</FONT></TD>",
            "</TR>",
            "</TABLE>",
            "<!-- End Table-->",
            ""};
}

} // namespace

class TestHomepageWizards : public QObject {
    Q_OBJECT
private slots:
    void formsAsListed()
    {
        QStringList entries, captions;
        for (const WizardForm *f : homepageWizards())
            entries << f->entry, captions << f->caption;
        QCOMPARE(entries, QStringList({"Homepage Index", "Personal Homepage", "Company Homepage"}));
        QCOMPARE(captions, QStringList({"Wizard - Homepage Index", "Wizard - Personal Homepage",
                                        "Wizard - Company"}));
        // Labels are compared exactly as the form spells them.
        QCOMPARE(personalHomepageWizard().fields[3].label, "You first interest");
        // The expression builds answers for the company form from no values and asks for "Page
        // 9"/"Logo"; it is expected to throw std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 WizardAnswers(companyWizard(), {})("Page 9", "Logo"));
    }

    void homepageIndex_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("lines");
        // Builds the expected lines from the same tab/label keys that compose uses, so one lambda
        // serves both the empty row and the filled row.
        auto page = [](const QMap<QString, QString> &a) {
            const QString x = "<!-- End Table-->";
            QStringList l{"<!-- This Web Page was created with Velquint -->",
                          "<!-- " + vq::product::homePage() + "  -->",
                          "<!--Table-->",
                          "<TABLE WIDTH=100%>",
                          "<TR>",
                          "<TD ALIGN=CENTER VALIGN=MIDDLE><IMG SRC=\"" + a.value("Page 1/Logo") +
                              "\" ALT=\"Logo\"></TD>",
                          "<TD VALIGN=MIDDLE><FONT SIZE=6 FACE=\"Tahoma\" COLOR=\"#FF0000\"><B>" +
                              a.value("Page 1/Title") + "</B></FONT></TD>",
                          "</TR>",
                          "</TABLE>",
                          x,
                          "<H3 ALIGN=CENTER>" + a.value("Page 1/Heading for introduction") +
                              "</H3>"};
            // A multi-line answer becomes several expected lines because linesOf splits the page
            // on CR LF; for example, "first line\r\nsecond line" gives "<P>first line" and "second
            // line</P>".
            l << ("<P>" + a.value("Page 1/Introduction") + "</P>").split("\r\n") << "";
            // Tabs Page 2 to Page 7 each describe one linked page, and the image label names which
            // one, from 1st to 6th.
            const char *const nth[] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
            for (int i = 0; i < 6; ++i) {
                const QString tab = QString("Page %1/").arg(i + 2);
                const QString about = a.value(tab + "Description of page");
                // An empty page description is shown as "Text", while an empty URL, image or link
                // text stays empty.
                l << linkBlock(i == 0, a.value(tab + "URL"),
                               a.value(tab + "Image/Link to " + nth[i] + " page"),
                               a.value(tab + "Description"), about.isEmpty() ? "Text" : about);
            }
            l << ""
              << "<P>"
              << "<HR WIDTH=80% SIZE=2>"
              << "<H3 ALIGN=CENTER>" + a.value("Page 8/Heading for afterword") + "</H3>"
              << ("<P>" + a.value("Page 8/Afterword:") + "</P>").split("\r\n")
              << "<HR WIDTH=80% SIZE=2>"
              << "<CENTER>Email:"
              << "<A HREF=\"mailto:" + a.value("Page 8/Email") + "\">" +
                     a.value("Page 8/Email Description") + "</A></CENTER>"
              << "<HR WIDTH=50% SIZE=2>";
            return l;
        };
        QTest::newRow("empty") << QMap<QString, QString>{} << page({});
        // Page 3 to Page 6 are left empty and Page 7 is only partly filled, so given and missing
        // values both show up in one page. The quotes, & and < in the title are expected in the
        // output unescaped.
        const QMap<QString, QString> filled{
            {"Page 1/Title", "My \"Site\" & <more>"},
            {"Page 1/Logo", "logo.gif"},
            {"Page 1/Heading for introduction", "Welcome"},
            {"Page 1/Introduction", "first line\r\nsecond line"},
            {"Page 2/Image/Link to 1st page", "one.gif"},
            {"Page 2/URL", "one.htm"},
            {"Page 2/Description", "One"},
            {"Page 2/Description of page", "About one"},
            {"Page 7/Image/Link to 6th page", "six.gif"},
            {"Page 7/URL", "six.htm"},
            {"Page 8/Heading for afterword", "Bye"},
            {"Page 8/Afterword:", "a\r\nb"},
            {"Page 8/Email", "me@example.com"},
            {"Page 8/Email Description", "Mail me"},
        };
        QTest::newRow("filled") << filled << page(filled);
    }
    void homepageIndex()
    {
        QFETCH(Answers, answers);
        QFETCH(QStringList, lines);
        QCOMPARE(linesOf(compose(homepageIndexWizard(), answers)), lines);
    }

    void homepageIndexEmptyHasSixBlocks()
    {
        const QString page = QString::fromStdString(compose(homepageIndexWizard(), {}));
        // Seven tables: the header table plus the six link blocks.
        QCOMPARE(page.count("<!--Table-->"), 7);
        // All six links are empty, and each falls back to the description "Text".
        QCOMPARE(page.count("<A HREF=\"\"></A><BR>Text</FONT></TD>"), 6);
        // The intro paragraph is followed by one blank line and then the first link block.
        QVERIFY(page.contains("<P></P>\r\n\r\n<!--Table-->"));
        // The last block's closing empty line plus the "" added after the blocks give two blank
        // lines before <P>.
        QVERIFY(page.contains("<!-- End Table-->\r\n\r\n\r\n<P>\r\n"));
    }

    void personalHomepage_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("lines");
        auto page = [](const QMap<QString, QString> &a) {
            // Every section ends with a link back to the contents anchor and a rule.
            const QStringList back{"<H5><A HREF=\"#contents\">Back to Contents</A></H5>", "<HR>"};
            QStringList l{
                "<CENTER><FONT  SIZE=+7 COLOR=#000080><B><h1>" + a.value("Page 1/Your name") +
                    " - Personal Home Page</h1></B></FONT></CENTER>",
                "<HR>",
                "<H2><A NAME=\"contents\">Contents</A> </H2>",
                "<UL>",
                "<LI><A HREF=\"#bio\"><STRONG>Personal Details</STRONG></A></LI>",
                "<LI><A HREF=\"#interests\"><STRONG>Interests and Hobbies</STRONG></A></LI>",
                "<LI><A HREF=\"#contact\"><STRONG>How To Contact Me</STRONG></A></LI>",
                "<LI><A HREF=\"#hotlist\"><STRONG>Hot List</STRONG></A></LI>",
                "<LI><A HREF=\"#comments\"><STRONG>E-Mail Me!</STRONG></A></LI>",
                "</UL>",
                "<HR>",
                "<H2><A NAME=\"bio\">Personal Details</A></H2>",
                "<TABLE>",
                "<TR>",
                "<TD>"};
            l << ("<STRONG>" + a.value("Page 1/About you") + "</STRONG>").split("\r\n");
            l << "</TD>"
              << "<TD>"
              << "<IMG SRC=\"" + a.value("Page 1/Your photo") + "\" ALT=\"Photo\" ALIGN=RIGHT>"
              << "</TD>"
              << "</TR>"
              << "</TABLE>" << back << "<H2><A NAME=\"interests\">Interests and Hobbies</A></H2>"
              << "<DL>";
            // Interests and hobbies each use a Description label twice on their tab, and compose
            // keys the second one "#2". Each string pairs a name key and a description key, split
            // at |.
            for (const char *key : {"Page 2/You first interest|Page 2/Description",
                                    "Page 2/You second interest|Page 2/Description#2",
                                    "Page 3/You first hobby|Page 3/Description",
                                    "Page 3/You second hobby|Page 3/Description#2"})
                l << "<DT><STRONG>" + a.value(QString(key).section('|', 0, 0)) + "</STRONG></DT>"
                  << "<DD>" + a.value(QString(key).section('|', 1)) + "</DD>";
            l << "</DL>" << back << "<BR>"
              << "<TABLE BORDER=0 CELLSPACING=5>"
              << "<H2><A NAME=\"contact\">How To Contact Me</A></H2>"
              << "<TD>"
              << "<P><STRONG>" + a.value("Page 4/Your address") + "</STRONG><BR>"
              << "<BR>"
              << "<BR>"
              << "<STRONG>Electronic mail address</STRONG><BR>"
              << "<A HREF=\"mailto:" + a.value("Page 4/Your Email") + "\">" +
                     a.value("Page 4/Description of email link") + "</A><BR>"
              << "<BR>"
              << "<STRONG>Web address</STRONG><BR>"
              << "<A HREF=\"" + a.value("Page 4/Your Homepage") + "\">" +
                     a.value("Page 4/Description of homepage link") + "</A><BR>"
              << "<BR>"
              << "</TD>"
              << "</TR>"
              << "</TABLE>" << a.value("Page 4/Comment") << "</P>" << back
              << " <H2><A NAME=\"hotlist\">Hot List</A></H2>"
              << "<DL>"
              << "<DT>"
              << "<DD>"
              << "<UL>";
            // Page 5 holds three hot links, each with its own description, numbered 1 to 3.
            for (int n = 1; n <= 3; ++n)
                l << QString("<LI><A HREF=\"%1\">%2</A> </LI>")
                         .arg(a.value(QString("Page 5/Hot link %1").arg(n)),
                              a.value(QString("Page 5/Description %1").arg(n)));
            l << "</UL>"
              << "</DL>" << back << "<H2><A NAME=\"comments\">E-Mail Me!</A></H2>"
              << "<P>E-Mail me and<A HREF=\"mailto:" + a.value("Page 4/Your Email") +
                     "\"> let me know what you think</A> about my home page!</P>"
              << back;
            return l;
        };
        QTest::newRow("empty") << QMap<QString, QString>{} << page({});
        // Page 3's first Description stays empty while its #2 is filled, so this checks that the
        // second Description field is reached by its own key.
        const QMap<QString, QString> filled{
            {"Page 1/Your name", "Ann"},
            {"Page 1/About you", "me\r\nmyself"},
            {"Page 2/You first interest", "Chess"},
            {"Page 2/Description", "chess text"},
            {"Page 2/You second interest", "Go"},
            {"Page 2/Description#2", "go text"},
            {"Page 3/You first hobby", "Rowing"},
            {"Page 3/Description#2", "second hobby text"},
            {"Page 4/Your Email", "ann@example.com"},
            {"Page 5/Hot link 2", "http://two.example/"},
            {"Page 5/Description 3", "Three"},
        };
        QTest::newRow("filled") << filled << page(filled);
    }
    void personalHomepage()
    {
        QFETCH(Answers, answers);
        QFETCH(QStringList, lines);
        QCOMPARE(linesOf(compose(personalHomepageWizard(), answers)), lines);
    }

    void company_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("lines");
        auto page = [](const QMap<QString, QString> &a) {
            const QString h = "<CENTER><FONT  SIZE=+2 COLOR=#0000FF>";
            // The email is read once and used twice, as the mailto target and as the shown text.
            const QString email = a.value("Page 3/Email address");
            QStringList l{
                " <CENTER>",
                "<IMG SRC=\"" + a.value("Page 1/Logo") + "\" ALT=\"Logo\">",
                "</CENTER>",
                "<P>",
                "<CENTER><FONT  SIZE=+3 COLOR=#FF0000>" + a.value("Page 1/Company name") +
                    "</FONT></FONT>",
                "<P>",
                "<HR WIDTH=100% SIZE=2></CENTER>",
                "<UL TYPE=circle>",
                "<LI><A HREF=\"#Comapny Description\">Company Description</A>",
                "<LI><A HREF=\"#Product Prices\">Product Prices</A>",
                "<LI><A HREF=\"#Product Descriptions\">Product Descriptions</A>",
                "<LI><A HREF=\"#How to contact the company\">How to contact the "
                "company</A>",
                "</UL>",
                "<P>",
                "<HR WIDTH=100% SIZE=2></CENTER>",
                h + "<A NAME=\"Comapny Description\"></A>Company Description</FONT></CENTER>"};
            // The company description is wrapped in UL and split on CR LF like the other
            // multi-line answers.
            l << ("<UL>" + a.value("Page 1/Company description") + "</UL>").split("\r\n");
            l << "<HR WIDTH=100% SIZE=1>"
              << h + "<A NAME=\"Product Prices\">Product Prices</A></A></FONT></CENTER>"
              << "<P>"
              << "<CENTER><TABLE BORDER=1>"
              << "<TR><TD ALIGN=MIDDLE>ITEM</TD><TD ALIGN=MIDDLE>PRICE</TD><TD "
                 "ALIGN=MIDDLE>PRODUCT CODE</TD></TR>"
              << "<TR><TD ALIGN=MIDDLE><A HREF=\"#Prod1\">" + a.value("Page 2/Product name") +
                     "</A></TD><TD ALIGN=MIDDLE>" + a.value("Page 2/Price") +
                     "</TD><TD ALIGN=MIDDLE>" + a.value("Page 2/Product code") + "</TD></TR>"
              << "</TABLE></CENTER>"
              << "<P>"
              << "<HR WIDTH=100% SIZE=1>"
              << h + "<A NAME=\"Product Descriptions\">" +
                     a.value("Page 2/Description of product") + "</A></FONT></CENTER>"
              << "<DD>"
              << "<IMG SRC=\"" + a.value("Page 2/Image of product") + "\" ALIGN=\"center\">"
              << "<P>"
              << "<HR WIDTH=100% SIZE=1>"
              << h + "<A NAME=\"How to contact the company\">How to contact the "
                     "company</A></FONT></CENTER>"
              << "<CENTER><I>" + a.value("Page 3/Company address") + "</I></CENTER>"
              << "<P>"
              << "<CENTER><I>" + a.value("Page 3/Telephone number") + "</I></CENTER>"
              << "<P>"
              << "<CENTER><I>" + a.value("Page 3/Fax number") + "</I></CENTER>"
              << "<P>"
              << "<CENTER><A HREF=\"mailto:" + email + "\"><I>" + email + "</I></A></CENTER>"
              << "<P>"
              << "<HR WIDTH=100% SIZE=1>";
            return l;
        };
        QTest::newRow("empty") << QMap<QString, QString>{} << page({});
        // Only a few fields are filled, so every other value in the page stays empty.
        const QMap<QString, QString> filled{
            {"Page 1/Company name", "Acme & Co"},
            {"Page 1/Company description", "We make\r\nthings"},
            {"Page 2/Price", "10"},
            {"Page 3/Email address", "sales@acme.example"},
        };
        QTest::newRow("filled") << filled << page(filled);
    }
    void company()
    {
        QFETCH(Answers, answers);
        QFETCH(QStringList, lines);
        const std::string text = compose(companyWizard(), answers);
        QCOMPARE(linesOf(text), lines);
        // A given email appears in the page exactly twice, as target and as text; the check runs
        // only for the filled row.
        if (const QString email = answers.value("Page 3/Email address"); !email.isEmpty())
            QCOMPARE(QString::fromStdString(text).count(email), 2);
    }
};

QTEST_GUILESS_MAIN(TestHomepageWizards)
#include "test_homepage_wizards.moc"
