// The tag dialog rows and their composer: every member composed from given field texts.
#include "insert/tag_dialog_rows.h"

#include <QSet>
#include <QTest>

using namespace vq;

namespace {
// Expected texts are written with ' for " (raw strings confuse moc).
QByteArray dq(const char *s) { return QByteArray(s).replace('\'', '"'); }
// The empty PARAM line that the applet dialog's Add button appends. Expected texts build on it.
const QByteArray PARAM = dq("<PARAM NAME='' VALUE=''>");
} // namespace

// Tests the rows and composer with no widgets, which is why the main at the end needs no
// application object.
class TestTagDialogsCore : public QObject {
    Q_OBJECT

private slots:
    // Every row is complete: its holes name its fields, its OK has somewhere to go.
    void everyRowIsWellFormed()
    {
        // Both sets span the two tables, so a class or menu name repeated across tables fails too.
        QSet<QString> classes, menus;
        for (const auto *table : {&tagDialogs(), &formDialogs()})
            for (const DialogRow &d : *table) {
                const QString cls = QString::fromStdString(d.className);
                QVERIFY2(!classes.contains(cls), qPrintable(cls));
                QVERIFY2(!menus.contains(QString::fromStdString(d.menu)), qPrintable(cls));
                classes << cls;
                menus << QString::fromStdString(d.menu);
                QVERIFY(!d.caption.empty() && !d.strip.empty() && !d.menu.empty());
                // All templates of a row: its own output plus each choice's output. Holes and
                // field use are checked across all of them.
                std::vector<std::string> templates{d.output};
                for (const ChoiceDef &c : d.choices) {
                    templates.push_back(c.output);
                    // A choice that goes through a builder must name the row's own builder.
                    if (c.path == OkPath::Builder)
                        QCOMPARE(c.builder, d.builder);
                }
                // Exactly one of the two may be present: either the row composes through choices,
                // or it has its own output.
                QVERIFY2(d.choices.empty() != d.output.empty(), qPrintable(cls));
                // Every {hole} in any template must name a field of the row; otherwise composing
                // would throw, as templatesAreFilledOnce shows.
                for (const std::string &t : templates)
                    for (const std::string &hole : templateHoles(t))
                        QVERIFY2(d.field(hole),
                                 qPrintable(cls + ": " + QString::fromStdString(hole)));
                // Rows whose OK does not go to the field path need a builder to hand the text to.
                if (d.path != OkPath::Field)
                    QVERIFY2(!d.builder.empty(), qPrintable(cls));
                // Every field is used somewhere.
                for (const FieldDef &f : d.fields) {
                    // A field counts as used when any template contains {name}. A field referenced
                    // by no template fails.
                    bool used = false;
                    for (const std::string &t : templates)
                        used = used || t.find("{" + f.name + "}") != std::string::npos;
                    QVERIFY2(used, qPrintable(cls + "." + QString::fromStdString(f.name)));
                }
            }
        // 37 distinct classes across both tables. Adding or removing a row changes this count.
        QCOMPARE(classes.size(), 24 + 13);
    }

    void compose_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("choice");
        // Each entry is "Name=text" and replaces that field's start text. Only the first '='
        // separates, so values may contain '='.
        QTest::addColumn<QStringList>("fields"); // "Name=text", over the start texts
        QTest::addColumn<QByteArray>("expected");
        // Choice defaults to 0, so only rows that pick another radio pass a fifth argument.
        auto row = [](const char *name, const char *cls, QStringList fields, QByteArray expected,
                      int choice = 0) {
            QTest::newRow(name) << cls << choice << fields << expected;
        };

        // Confirmed at once: every attribute written, start values as given.
        row("picture at once", "TPicture", {},
            dq("<IMG SRC='' ALT='' USEMAP='#' WIDTH='0' HEIGHT='0' HSPACE='0' VSPACE='0' ALIGN=''>"));
        row("link at once", "TLink", {}, dq("<A HREF='' TARGET='' NAME=''></A>"));
        row("sound at once", "TSound", {}, dq("<SOUND SRC='' LOOP='' DELAY='0'>"));
        row("bgsound at once", "TBGSound", {}, dq("<BGSOUND SRC='' LOOP=''>"));
        row("email at once", "TEmail", {}, dq("<A HREF='mailto:?subject='></A>"));
        row("font at once", "TSkrift", {}, dq("<FONT FACE='Arial' SIZE='' COLOR=''></FONT>"));
        row("base font at once", "TBase", {}, dq("<BASEFONT SIZE='0' FACE='Arial'>"));
        row("embed at once", "TEmbed", {}, dq("<EMBED SRC='' WIDTH='0' HEIGHT='0' HIDDEN=''>"));
        row("bookmark at once", "TBookmark", {}, dq("<A NAME=''>"));
        row("comment empty", "TKommentar", {}, "<!---->");
        // With nothing loaded, this dialog composes to an empty string.
        row("file nothing loaded", "Tinsert", {}, "");
        row("marquee at once", "TMarquee", {},
            dq("<MARQUEE BGCOLOR='' WIDTH='0' HEIGHT='0' VSPACE='0' HSPACE='0' ALIGN='' DIRECTION='' SCROLLAMOUNT='0' SCROLLDELAY='0' BEHAVIOR=''></MARQUEE>"));
        row("movie at once", "TMovie", {}, dq("<IMG DYNSRC='' LOOP='infinite' START='fileopen'>"));
        row("map at once", "TMap", {}, dq("<MAP NAME=''>"));
        row("meta at once", "TMeta", {}, dq("<META HTTP-EQUIV='' NAME='' CONTENT=''>"));
        // With no attribute chosen, the name is empty and only ='' remains.
        row("attributes nothing chosen", "TAttributes", {}, dq("=''"));
        row("iframe at once", "TIFrame", {},
            dq("<IFRAME NAME='' WIDTH='20%' HEIGHT='20%' SRC=''></IFRAME>"));
        row("frameset rows at once", "TFrameset", {}, dq("<FRAMESET ROWS='0%'></FRAMESET>"));
        row("frame at once", "TFrame", {},
            dq("<FRAME NAME='' SRC='' MARGINWIDTH='100%' MARGINHEIGHT='100%' FRAMEBORDER='1' SCROLLING=''>"));
        row("noframes at once", "TNOFRAMES", {}, "<NOFRAMES></NOFRAMES>");
        row("base target at once", "TBaseTarget", {}, dq("<BASE TARGET=''>"));
        row("applet at once", "Tapplet", {},
            dq("<APPLET CODE='' WIDTH='0%' HEIGHT='0%'  VSPACE='0' HSPACE='0' ALIGN=''></APPLET>"));
        row("server variables at once", "TASP", {}, dq("<%= Request.ServerVariables('') %>"));

        // Filled in.
        row("link keeps trailing blank", "TLink", {"Url=File:// ", "description=Text"},
            dq("<A HREF='File:// ' TARGET='' NAME=''>Text</A>"));
        row("link all fields", "TLink",
            {"Url=Http://x.dk", "target=_top", "name=n", "description=a\r\nb"},
            "<A HREF=\"Http://x.dk\" TARGET=\"_top\" NAME=\"n\">a\r\nb</A>");
        // USEMAP always adds '#' before the map name: m becomes '#m', and empty gives '#'.
        row("picture filled", "TPicture",
            {"URL=c:\\p.gif", "ALTText=Alt", "Map=m", "Width=640", "Height=480", "Hspace=1",
             "VSpace=2", "Align=left"},
            dq("<IMG SRC='c:\\p.gif' ALT='Alt' USEMAP='#m' WIDTH='640' HEIGHT='480' HSPACE='1' VSPACE='2' ALIGN='left'>"));
        row("email filled", "TEmail", {"URL=a@b.dk", "Subject=Hi there", "description=Mail"},
            dq("<A HREF='mailto:a@b.dk?subject=Hi there'>Mail</A>"));
        row("font filled", "TSkrift", {"ComboBox1=Verdana", "Size=+2", "Edit1=#FF0080", "Memo1=x"},
            dq("<FONT FACE='Verdana' SIZE='+2' COLOR='#FF0080'>x</FONT>"));
        row("attributes title empty", "TAttributes", {"ComboBox1=TITLE"}, dq("TITLE=''"));
        row("comment no blanks added", "TKommentar", {"Memo1= a "}, "<!-- a -->");
        // No escaping: quote, ampersand and angle brackets are written as typed.
        row("quote not escaped", "TBookmark", {"Edit1=a\"b&<c>"}, "<A NAME=\"a\"b&<c>\">");
        // Fields are given out of order, yet attributes come out in template order.
        row("marquee order is the template's", "TMarquee",
            {"Edit1=Go", "color=#C0C0C0", "Height=1", "Width=2", "Hspace=3", "VSpace=4", "Sa=5",
             "Sd=6", "Direction=LEFT", "Align=TOP", "Behavior=SLIDE"},
            dq("<MARQUEE BGCOLOR='#C0C0C0' WIDTH='2' HEIGHT='1' VSPACE='4' HSPACE='3' ALIGN='TOP' DIRECTION='LEFT' SCROLLAMOUNT='5' SCROLLDELAY='6' BEHAVIOR='SLIDE'>Go</MARQUEE>"));
        row("iframe order", "TIFrame", {"E1=f", "E4=a.htm", "E2=50", "E3=60"},
            dq("<IFRAME NAME='f' WIDTH='50%' HEIGHT='60%' SRC='a.htm'></IFRAME>"));
        row("frameset cols 25", "TFrameset", {"Edit2=25"}, dq("<FRAMESET COLS='25%'></FRAMESET>"),
            1);
        // The memo holds the PARAM lines with their CRLFs. The fallback text follows them straight
        // after.
        row("applet lines", "Tapplet",
            {"Url=A.class", "Edit1=No Java", "Memo1=" + QString(PARAM) + "\r\n" + PARAM + "\r\n",
             "E2=100", "E3=50", "E4=1", "E5=2", "C=LEFT"},
            "<APPLET CODE=\"A.class\" WIDTH=\"100%\" HEIGHT=\"50%\"  VSPACE=\"2\" HSPACE=\"1\" ALIGN=\"LEFT\">" +
                PARAM + "\r\n" + PARAM + "\r\nNo Java</APPLET>");
        row("server variable", "TASP", {"ComboBox1=REMOTE_ADDR"},
            dq("<%= Request.ServerVariables('REMOTE_ADDR') %>"));

        // The effect filter: radios 1-4 close with </SPAN>, 5-8 with </Span>.
        row("filter blur", "TFilter", {"Edit1=Hi"},
            "<SPAN STYLE=\"position:relative; width:30; height:10; filter:blur(Add=1,Direction=135,Strength=4)\">\r\nHi</SPAN>");
        row("filter glow", "TFilter", {"Edit1=Hi"},
            "<SPAN STYLE=\"position:relative; width:40; height:10; filter:glow(Color=#9933CC,Strength=3); margin-left:4px\">\r\nHi</SPAN>",
            2);
        row("filter drop shadow", "TFilter", {"Edit1=Hi"},
            "<span STYLE=\"position:relative; width:30; height:10;filter:DropShadow(Color=Gray,OffX=2 ,OffY=2 ,Positive=1)\">\r\nHi</Span>",
            4);
        // With no text, only the CRLF between tag and close remains.
        row("filter spooky", "TFilter", {},
            "<span STYLE=\"position:relative; width:50; height:10; filter:Shadow (Color=Gray, Direction=20)\">\r\n</Span>",
            7);

        // Form controls.
        row("form with values", "TForm0", {"Edit1=send.asp", "ComboBox1=POST", "Edit2=_top"},
            dq("<FORM ACTION='send.asp' METHOD='POST' TARGET='_top' ENCTYPE=''></FORM>"));
        row("form at once", "TForm0", {},
            dq("<FORM ACTION='' METHOD='' TARGET='' ENCTYPE=''></FORM>"));
        row("text at once", "TFormText", {},
            dq("<INPUT TYPE='TEXT' NAME='' VALUE='' ALIGN='' Size='20' MAXLENGTH='20'>"));
        row("textarea at once", "TFormTextArea", {},
            dq("<TEXTAREA NAME='' COLS='0' ROWS='0' WRAP=''></TEXTAREA>"));
        row("radio at once", "TRadio", {}, dq("<INPUT TYPE='RADIO' NAME='' VALUE='' ALIGN=''>"));
        row("checkbox at once", "TCheckbox", {},
            dq("<INPUT TYPE='CHECKBOX' NAME='' VALUE='' ALIGN=''>"));
        row("password at once", "TPassword", {},
            dq("<INPUT TYPE='PASSWORD' NAME='' VALUE='' ALIGN='' Size='20' MAXLENGTH='20'>"));
        row("image at once", "TFormImage", {},
            dq("<INPUT TYPE='IMAGE' NAME='' SRC='' ALIGN='' BORDER='0' WIDTH='0' HEIGHT='0'>"));
        row("submit at once", "TSubMit", {}, dq("<INPUT TYPE='SUBMIT' NAME='' VALUE='' ALIGN=''>"));
        row("reset at once", "TFormReset", {},
            dq("<INPUT TYPE='RESET' NAME='' VALUE='' ALIGN=''>"));
        row("button at once", "TFormButton", {},
            dq("<INPUT TYPE='BUTTON' NAME='' VALUE='' ALIGN=''>"));
        row("file at once", "TFormFile", {},
            dq("<INPUT TYPE='FILE' NAME='' VALUE='' ALIGN='' Size='20' MAXLENGTH='20' ACCEPT=''>"));
        row("file accept keeps blank", "TFormFile",
            {"Edit1=up", "ComboBox2=image/gif ", "ComboBox1=TOP"},
            dq("<INPUT TYPE='FILE' NAME='up' VALUE='' ALIGN='TOP' Size='20' MAXLENGTH='20' ACCEPT='image/gif '>"));
        row("hidden at once", "TFormHidden", {}, dq("<INPUT TYPE='HIDDEN' NAME='' VALUE=''>"));
        row("combobox two options", "TFormCombobox",
            {"Memo1=<OPTION VALUE=\"\">\r\n<OPTION VALUE=\"\">\r\n"},
            "<SELECT NAME=\"\" SIZE=\"\"><OPTION VALUE=\"\">\r\n<OPTION VALUE=\"\">\r\n</SELECT>");
    }

    void compose()
    {
        QFETCH(QString, cls);
        QFETCH(int, choice);
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, expected);
        const DialogRow *row = findDialog(cls.toStdString());
        QVERIFY(row);
        // Starts from the row's start texts, so unlisted fields keep their defaults. A name that
        // is not a field fails before composing.
        FieldTexts texts = startTexts(*row);
        for (const QString &f : fields) {
            const qsizetype eq = f.indexOf('=');
            const std::string name = f.left(eq).toStdString();
            QVERIFY2(texts.count(name), qPrintable(f));
            texts[name] = f.mid(eq + 1).toStdString();
        }
        QCOMPARE(QByteArray::fromStdString(composeDialog(*row, texts, choice)), expected);
    }

    void templatesAreFilledOnce()
    {
        // A field text that looks like a hole stays as typed.
        QCOMPARE(composeTemplate("<{A}{B}>", {{"A", "{B}"}, {"B", "x"}}), std::string("<{B}x>"));
        // A hole with no matching text throws out_of_range instead of composing an empty value.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, composeTemplate("{Nope}", {}));
    }

    void appendLineEndsEveryLineWithCrLf()
    {
        QCOMPARE(appendLine("", "X"), std::string("X\r\n"));
        QCOMPARE(appendLine("X\r\n", "Y"), std::string("X\r\nY\r\n"));
        // A text that does not end with CRLF gets one first, so "typed" becomes "typed\r\nY\r\n"
        // rather than "typedY\r\n".
        QCOMPARE(appendLine("typed", "Y"), std::string("typed\r\nY\r\n"));
    }

    void formDialogsShareTheirConventions()
    {
        const std::vector<std::string> aligns{"TOP",     "MIDDLE",   "RIGHT",     "LEFT",
                                              "TEXTTOP", "BASELINE", "ABSMIDDLE", "ABSBOTTOM"};
        int withAlign = 0;
        for (const DialogRow &d : formDialogs()) {
            // Only a ComboBox1 labelled "Align" counts. Each must offer the same eight values in
            // this order and start empty.
            if (const FieldDef *a = d.field("ComboBox1"); a && a->label == "Align") {
                ++withAlign;
                QCOMPARE(a->items, aligns);
                QCOMPARE(a->start, std::string());
            }
            for (const FieldDef &f : d.fields)
                if ((f.label == "Size" && f.kind == FieldKind::SpinEdit) ||
                    f.label == "Max Length") {
                    QCOMPARE(f.start, std::string("20"));
                    QCOMPARE(f.max, 100);
                }
        }
        // Nine form rows carry such an Align combo.
        QCOMPARE(withAlign, 9);
        const FieldDef *accept = findDialog("TFormFile")->field("ComboBox2");
        // The accept list has 26 entries, and some of them end in a blank that is kept, as items
        // 18 and 23 show.
        QCOMPARE(accept->items.size(), std::size_t(26));
        QCOMPARE(accept->items[18], std::string("image/gif "));
        QCOMPARE(accept->items[23], std::string("image/x-portable-pixmap "));
    }
};

QTEST_APPLESS_MAIN(TestTagDialogsCore)
#include "test_tag_dialogs_core.moc"
