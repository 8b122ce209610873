// The shared border and theme pages, byte for byte where the layout binds them.
#include "app/product.h"
#include "templates/project_pages.h"

#include <QTest>

using namespace vq::templates;

namespace {

// Wraps the given cells in one full-width table row, with CRLF line ends throughout; the cells go
// in verbatim, so the caller decides whether a line break comes before the closing row tag.
std::string table(const std::string &cells)
{
    return "<TABLE BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"1\" WIDTH=\"100%\">\r\n  <TR>\r\n" +
           cells + "  </TR>\r\n</TABLE>\r\n";
}

// The text sits between a blank line on each side. No line break follows the closing tag, so cells
// placed side by side run together on one line.
std::string cell(const std::string &width, const std::string &text,
                 const std::string &indent = "    ")
{
    return indent + "<TD WIDTH=\"" + width + "\">\r\n\r\n" + text + "\r\n\r\n</TD>";
}

// Builds the three-column row: field texts left and right, the fixed placeholder in the middle.
// The last cell is indented three spaces, not four, and nothing separates the cells or ends the
// row, because the expected bytes bind exactly that layout.
std::string threeCells(const std::string &left, const std::string &right)
{
    return cell("33%", left) + cell("33%", "<!--TEXT HERE-->") + cell("34%", right, "   ");
}

// Two CRLFs separate consecutive tables of one layout.
const std::string gap = "\r\n\r\n";

} // namespace

class TestProjectPages : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a layout number, the field texts and the exact bytes the tables must have.
    void borderTables_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("tables");
        const QStringList one{"one", "two", "three", "four"};
        const std::string a = "one", b = "two", c = "three", d = "four";
        auto row = [](const char *name, int layout, QStringList fields, const std::string &t) {
            QTest::newRow(name) << layout << fields << QByteArray::fromStdString(t);
        };
        // One line of text sits between two empty lines on each side.
        row("1", 1, one,
            "<TABLE BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"1\" WIDTH=\"100%\">\r\n"
            "  <TR>\r\n    <TD WIDTH=\"100%\">\r\n\r\none\r\n\r\n</TD>\r\n"
            "  </TR>\r\n</TABLE>\r\n");
        // Text with its own line breaks and tags passes through unchanged, trailing CRLF included.
        row("1 multi-line", 1, {"a\r\n<B>b</B>\r\n"},
            table(cell("100%", "a\r\n<B>b</B>\r\n") + "\r\n"));
        // Layout 2 uses fields one and two only; the second sits alone in a 25% cell, and "three"
        // and "four" never appear.
        row("2", 2, one, table(cell("100%", a) + "\r\n") + gap + table(cell("25%", b) + "\r\n"));
        row("3", 3, one, table(cell("100%", a) + "\r\n") + gap + table(threeCells(b, c)));
        row("4", 4, one,
            table(cell("100%", a) + "\r\n") + gap + table(threeCells(b, c)) + gap +
                table(cell("100%", d) + "\r\n"));
        // Quotes, angle brackets and ampersands reach the page unescaped.
        row("4 multi-line", 4, {"x\r\ny", "l1\r\nl2\r\n", "r\"<&", "z\r\n"},
            table(cell("100%", "x\r\ny") + "\r\n") + gap +
                table(threeCells("l1\r\nl2\r\n", "r\"<&")) + gap +
                table(cell("100%", "z\r\n") + "\r\n"));
        // Layout 5 has no full-width rows, only fields two and three around the placeholder.
        row("5", 5, one, table(threeCells(b, c)));
        // Layout 6 puts a 75% placeholder before field two, then a spacer paragraph, and field one
        // comes below, not above.
        row("6", 6, one,
            table("    <TD WIDTH=\"75%\"><!-- Text here --></TD>\r\n" + cell("25%", b) + "\r\n") +
                "<p>&nbsp;</p>\r\n" + table(cell("100%", a) + "\r\n"));
        // Layout 7 puts a placeholder comment ahead of field one's table.
        row("7", 7, one, "<!-- Text here -->\r\n" + table(cell("100%", a) + "\r\n"));
    }
    void borderTables()
    {
        QFETCH(int, layout);
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, tables);
        BorderTexts texts;
        // Only the fields a row lists are set. The rest keep whatever BorderTexts holds by
        // default, which the unused layouts never read.
        for (int i = 0; i < fields.size(); ++i)
            texts[size_t(i)] = fields[i].toStdString();
        QCOMPARE(QByteArray::fromStdString(vq::templates::borderTables(layout, texts)), tables);
        // The full page wraps the same tables in the fixed head, a blank line after BODY, one CRLF
        // before the product footer, and the closing tags.
        QCOMPARE(QByteArray::fromStdString(sharedBorderPage(layout, texts)),
                 "<HTML>\r\n<HEAD>\r\n<TITLE>Document Title</TITLE>\r\n"
                 "<META NAME=\"Generator\" CONTENT=\"Velquint\">\r\n</HEAD>\r\n<BODY>\r\n\r\n" +
                     tables + "\r\n" + QByteArray::fromStdString(vq::product::generatedByFooter()) +
                     "\r\n</BODY>\r\n</HTML>\r\n");
    }

    void layoutsUseTheirFields()
    {
        // One entry per layout, numbered from 1. For example, layout 5 reads fields 2 and 3, which
        // is why row "5" above shows only "two" and "three".
        const std::vector<int> expected[] = {{1},    {1, 2}, {1, 2, 3}, {1, 2, 3, 4},
                                             {2, 3}, {1, 2}, {1}};
        for (int layout = 1; layout <= SharedBorderLayouts; ++layout)
            QCOMPARE(borderFieldsOf(layout), expected[layout - 1]);
        // Layout 8 lies past the last one and throws.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, borderFieldsOf(8));
        QCOMPARE(
            defaultBorderText(),
            "Shared Border - Text Here\r\n\r\nNote! That you can also write HTML codes here.\r\n");
    }

    void themePages_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("dark");
        // Themes 5 and 13 are the dark ones.
        for (int theme = 1; theme <= Themes; ++theme)
            QTest::addRow("theme %d", theme) << theme << (theme == 5 || theme == 13);
    }
    void themePages()
    {
        QFETCH(int, theme);
        QFETCH(bool, dark);
        const QByteArray page = QByteArray::fromStdString(themePage(theme));
        const QByteArray head = "<HTML>\r\n<HEAD>\r\n<TITLE>Document Title</TITLE>\r\n"
                                "<META NAME=\"Generator\" CONTENT=\"Velquint\">\r\n</HEAD>\r\n";
        const QByteArray body =
            dark ? "<body bgcolor=\"#000000\" text=\"#FFFFFF\">\r\n\r\n" : "<BODY>\r\n";
        QVERIFY(page.startsWith(head + body + "<!-- Banner  Start -->\r\n\r\n<P>"));
        QVERIFY(page.endsWith(QByteArray::fromStdString(vq::product::generatedByFooter()) +
                              "\r\n</BODY>\r\n</HTML>\r\n"));
        // The two variants differ in the body line alone.
        QByteArray light = page;
        // Putting the plain body line back must give theme 1's page exactly, so every theme
        // carries the same markup apart from that line.
        light.replace(body, "<BODY>\r\n");
        QCOMPARE(light, QByteArray::fromStdString(themePage(1)));
        // The counts are exact: three buttons, three links and two subtitles per page.
        QCOMPARE(page.count("<IMG SRC=\"button.gif\" ALT=\"Button\""), 3);
        QCOMPARE(page.count("<A HREF=\"Link\">"), 3);
        QCOMPARE(page.count("<IMG SRC=\"icon.gif\" ALT=\"Icon\" ALIGN=\"middle\"> Sub Title here"),
                 2);
        // Each piece must appear at least once; the failure message names the missing piece.
        for (const char *piece :
             {"<!-- Banner End -->",
              "<TABLE BORDER=\"0\" CELLPADDING=\"5\" "
              "CELLSPACING=\"5\" WIDTH=\"100%\">",
              "<!-- Toolbar Start -->", "<!-- Toolbar End -->", "<!-- Main Start-->", "Title Here",
              "<IMG SRC=\"line.gif\" ALT=\"Line\">", "<!-- Your Text here -->",
              "<!-- Main End -->"})
            QVERIFY2(page.contains(piece), piece);
        // Archive numbers are zero-padded to two digits: theme 5 gives "theme05.zip", theme 13
        // gives "theme13.zip".
        QCOMPARE(QString::fromStdString(themeArchiveName(theme)),
                 QString("theme%1.zip").arg(theme, 2, 10, QChar('0')));
    }
};

QTEST_GUILESS_MAIN(TestProjectPages)
#include "test_project_pages.moc"
