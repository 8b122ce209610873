// Insert > HTML Start... and Insert > Color...: the generated texts and the dialogs end to end.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "base/html_colour.h"
#include "base/program_folders.h"
#include "insert/colour_picker_dialog.h"
#include "insert/page_start.h"
#include "insert/page_start_dialog.h"
#include "program/register_features.h"
#include "support/app_fixture.h"
#include "support/scripted_ui.h"
#include "widgets/color_lookup_edit.h"
#include "widgets/file_lookup.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace vq;
using vq::test::ScriptedUi;

namespace {
const char *const firstType = "<!DOCTYPE html public \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
}

// Qt Test calls init before and cleanup after every slot, so each slot runs in its own started
// application with frame_ and ui_ from the fixture, and no document or scripted dialog answer
// carries over to the next slot.
class TestPageStart : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    TEditForm *document(const std::string &text)
    {
        // Opens a new document holding the given text with the caret at its end, so menu
        // insertions land after it: document("a") plus an inserted "#C0C0C0" reads "a#C0C0C0".
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText(text);
        d->PlusMemo1.SetSelStart(Offset(text.size()));
        return d;
    }

private slots:
    void init() { startApp(); }

    void cleanup() { stopApp(); }

    // --- the texts

    void colourTextIsUpperCaseHex_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("text");
        // 192 per channel is the grey the picker opens with, so this row is also the text of a
        // picker confirmed untouched.
        QTest::newRow("start grey") << 192 << 192 << 192 << "#C0C0C0";
        // Each channel is written as exactly two hex digits: 0 gives "00" and 16 gives "10", never
        // a single digit.
        QTest::newRow("padded") << 255 << 0 << 16 << "#FF0010";
        QTest::newRow("black") << 0 << 0 << 0 << "#000000";
        // 171, 205 and 239 are 0xAB, 0xCD and 0xEF, so this row shows the hex letters come out
        // upper-case.
        QTest::newRow("letters") << 171 << 205 << 239 << "#ABCDEF";
    }
    void colourTextIsUpperCaseHex()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(htmlColourText(r, g, b)), text);
    }

    void pageStartTextHasTheFixedLayout()
    {
        PageStartFields f;
        f.docType = firstType;
        f.title = "Home";
        // Even with empty fields every BODY attribute is written as an empty quoted value. Lines
        // end in CR LF, "<HEAD>" and the TITLE line carry trailing blanks, and four empty lines
        // sit inside BODY, thirteen lines in all.
        QCOMPARE(pageStartText(f),
                 std::string(firstType) +
                     "\r\n<HTML>\r\n\r\n<HEAD> \r\n <TITLE>Home</TITLE> \r\n</HEAD>\r\n"
                     "<BODY BACKGROUND=\"\" BGCOLOR=\"\" TEXT=\"\" LINK=\"\" VLINK=\"\" ALINK=\"\">"
                     "\r\n\r\n\r\n\r\n\r\n</BODY>\r\n</HTML>");
        // Aggregate order is document type, title, background image, then the five colours for
        // BGCOLOR, TEXT, LINK, VLINK and ALINK. The quotes and the {c1} in the title come out
        // untouched, so neither escaping nor hole filling is applied.
        f = {"T", "\"{c1}\"", "bg.gif", "#1", "#2", "#3", "#4", "#5"};
        QCOMPARE(
            pageStartText(f),
            std::string("T\r\n<HTML>\r\n\r\n<HEAD> \r\n <TITLE>\"{c1}\"</TITLE> \r\n</HEAD>\r\n"
                        "<BODY BACKGROUND=\"bg.gif\" BGCOLOR=\"#1\" TEXT=\"#2\" LINK=\"#3\" "
                        "VLINK=\"#4\" ALINK=\"#5\">\r\n\r\n\r\n\r\n\r\n</BODY>\r\n</HTML>"));
    }

    void documentTypesKeepTheirDoubledBlanks()
    {
        const std::vector<std::string> want{
            firstType,
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">",
            "<!DOCTYPE HTML PUBLIC  \"-//IETF//DTD HTML 2.0//EN\">",
            "<!DOCTYPE HTML PUBLIC  \"-//IETF//DTD HTML Level 1//EN\">",
            "<!DOCTYPE HTML PUBLIC  \"-//Microsoft/DTD Microsoft Internet Explorer 3.01 HTML//EN\">",
        };
        // The vector is compared whole, so order, count, the lower-case "public" of the first
        // entry and the double blank after PUBLIC in the last three all matter.
        QVERIFY(pageStartDocTypes() == want);
    }

    // --- the colour picker

    void colourPickerConfirmedAtOnceInsertsGrey()
    {
        TEditForm *d = document("a");
        // The scripted exec returns 0, a rejection, when any starting value differs, so a wrong
        // start shows up as nothing inserted: grey 192 per channel, a page step of 25 and bars
        // ending at 255.
        ui_->expectExec([](QDialog *dialog) {
            auto *p = qobject_cast<TFarve1 *>(dialog);
            if (!p || p->windowTitle() != "Color" || p->color2->text() != "#C0C0C0" ||
                p->findChild<QLabel *>("StripLabel")->text() != "Insert a Color Value" ||
                p->LabelRed->text() != "Red: 192" || p->LabelScroll->text() != "Scroll by 25" ||
                p->ScrollBarBlue->pageStep() != 25 || p->ScrollBarBlue->maximum() != 255)
                return 0;
            // Returning the dialog's own result makes exec report what OK decided instead of a
            // fixed value.
            p->Button1->click();
            return int(p->result());
        });
        d->Menus.action("Color1")->trigger();
        QCOMPARE(d->PlusMemo1.Text(), std::string("a#C0C0C0"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void colourPickerFollowsTheBars()
    {
        TEditForm *d = document("");
        QString shown;
        ui_->expectExec([&](QDialog *dialog) {
            auto *p = static_cast<TFarve1 *>(dialog);
            // The track bar sets the scroll step; the label and each bar's page step must follow
            // it at once.
            p->TrackBar1->setValue(7);
            if (p->LabelScroll->text() != "Scroll by 7" || p->ScrollBarGreen->pageStep() != 7)
                return 0;
            p->ScrollBarRed->setValue(255);
            // Green is moved through a slider action, not setValue, so the picker must also react
            // to the bar's own movement.
            p->ScrollBarGreen->triggerAction(QAbstractSlider::SliderToMinimum);
            p->ScrollBarBlue->setValue(16);
            // The swatch colour comes from QColor::name, which writes lower-case hex, hence
            // "#ff0010" next to the upper-case "#FF0010" text.
            shown = p->LabelRed->text() + "," + p->LabelGreen->text() + "," + p->LabelBlue->text() +
                    "," + p->color2->text() + "," +
                    p->Shape1->palette().color(QPalette::Window).name();
            p->Button1->click();
            return 1;
        });
        d->Menus.action("Color1")->trigger();
        QCOMPARE(shown, QString("Red: 255,Green: 0,Blue: 16,#FF0010,#ff0010"));
        QCOMPARE(d->PlusMemo1.Text(), std::string("#FF0010"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // Builders keep their names: clicked by name they read the open dialog of their kind;
    // once it is gone, and under a name nobody registered, they do nothing.
    void buildersClickedByNameReadTheLatestDialog()
    {
        TEditForm *d = document("");
        ui_->expectExec([&](QDialog *dialog) {
            auto *p = static_cast<TFarve1 *>(dialog);
            p->ScrollBarRed->setValue(255);
            // Clicked while the dialog is open, the builder reads its current colour, red 255 with
            // green and blue still 192, and inserts "#FFC0C0" by itself; the cancel that follows
            // adds nothing.
            frame_->builders().click("Knap_Farve");
            p->Button2->click();
            return 0;
        });
        d->Menus.action("Color1")->trigger();
        QCOMPARE(d->PlusMemo1.Text(), std::string("#FFC0C0"));
        // QTRY_VERIFY polls until no latest TFarve1 instance is left, so the two clicks below run
        // with no picker open.
        QTRY_VERIFY(!LatestInstance<TFarve1>::get());
        frame_->builders().click("Knap_Farve");
        frame_->builders().click("Knap_Nothing");
        QCOMPARE(d->PlusMemo1.Text(), std::string("#FFC0C0"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void windowsColorsMovesTheBarsAndACancelGivesTheLastConfirmed()
    {
        TEditForm *d = document("");
        QStringList seen;
        ui_->expectExec([&](QDialog *dialog) {
            auto *p = static_cast<TFarve1 *>(dialog);
            // The next colour dialog answers with this colour; 10, 20 and 30 become "#0A141E" and
            // move the blue bar to 30.
            ui_->expectColor(QColor(10, 20, 30));
            p->Button3->click();
            seen << p->color2->text() << QString::number(p->ScrollBarBlue->value());
            // No colour here means the colour dialog is cancelled.
            ui_->expectColor(std::nullopt);
            // This red is never confirmed, so the cancelled colour dialog below must set it back
            // to 10.
            p->ScrollBarRed->setValue(200);
            p->Button3->click(); // cancelled: back to the colour confirmed before
            seen << p->color2->text() << p->LabelRed->text();
            p->Button1->click();
            return 1;
        });
        d->Menus.action("Color1")->trigger();
        QCOMPARE(seen, QStringList({"#0A141E", "30", "#0A141E", "Red: 10"}));
        QCOMPARE(d->PlusMemo1.Text(), std::string("#0A141E"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void cancelInsertsNothing()
    {
        TEditForm *d = document("keep");
        ui_->expectExec([](QDialog *dialog) {
            // Button2 closes the picker without inserting and Button7 does the same for the page
            // start dialog; the text "keep" has to survive both.
            static_cast<TFarve1 *>(dialog)->Button2->click();
            return 0;
        });
        d->Menus.action("Color1")->trigger();
        ui_->expectExec([](QDialog *dialog) {
            static_cast<ThtmlStart *>(dialog)->Button7->click();
            return 0;
        });
        d->Menus.action("HTMLStart1")->trigger();
        QCOMPARE(d->PlusMemo1.Text(), std::string("keep"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // --- the page start

    void pageStartReplacesTheDocument()
    {
        TEditForm *d = document("old text\r\nmore");
        // Off the screen's centre, the dialog still opens over the main window.
        frame_->setGeometry(20, 40, 700, 500);
        // Taken after the move, so the check below compares against where the main window really
        // is; up to 4 pixels of difference are allowed.
        const QPoint frameCentre = frame_->frameGeometry().center();
        QStringList labels;
        ui_->expectExec([&](QDialog *dialog) {
            auto *p = qobject_cast<ThtmlStart *>(dialog);
            // A misplaced dialog makes exec return a rejection, so the line checks below fail
            // instead of passing on stale text.
            if (!p || (p->frameGeometry().center() - frameCentre).manhattanLength() > 4)
                return 0;
            for (QLabel *l : p->findChildren<QLabel *>())
                labels << l->text();
            // Index 0 is the first document type, firstType.
            p->Com->setCurrentIndex(0);
            p->Edit1->setText("Home");
            p->Button6->click();
            return int(p->result());
        });
        d->Menus.action("HTMLStart1")->trigger();
        for (const char *label : {"Insert The Basic HTML Tags", "Document Type", "Title",
                                  "Background image", "Background Color", "Text Color",
                                  "Link Color", "Visited Link Color", "Active Link Color"})
            QVERIFY2(labels.contains(label), label);
        const std::vector<std::string> lines = d->PlusMemo1.Lines();
        // The whole document becomes the thirteen-line page; no old line is kept.
        QCOMPARE(int(lines.size()), 13);
        QCOMPARE(lines[0], std::string(firstType));
        QCOMPARE(lines[4], std::string(" <TITLE>Home</TITLE> "));
        QCOMPARE(
            lines[6],
            std::string(
                "<BODY BACKGROUND=\"\" BGCOLOR=\"\" TEXT=\"\" LINK=\"\" VLINK=\"\" ALINK=\"\">"));
        QCOMPARE(lines[11], std::string("</BODY>"));
        QCOMPARE(lines[12], std::string("</HTML>"));
        QVERIFY(d->PlusMemo1.Text().find("old text") == std::string::npos);
        // One Undo brings the old page back.
        d->Menus.action("Undo1")->trigger();
        QCOMPARE(d->PlusMemo1.Text(), std::string("old text\r\nmore"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void pageStartFieldsReachTheirAttributes()
    {
        TEditForm *d = document("");
        ui_->expectExec([&](QDialog *dialog) {
            auto *p = static_cast<ThtmlStart *>(dialog);
            // Index 4 picks the last document type.
            p->Com->setCurrentIndex(4);
            // The file picked for the background image contains a blank; it is written into
            // BACKGROUND unchanged.
            ui_->expectOpenFiles({"/pics/back ground.gif"});
            p->Edit2->button()->click();
            // White arrives as "#FFFFFF" in BGCOLOR.
            ui_->expectColor(QColor(255, 255, 255));
            p->c1->button()->click();
            ui_->expectColor(std::nullopt); // never confirmed here: black
            p->c2->button()->click();
            // Typed text is taken as is, trailing blank included, and ends up in LINK without any
            // colour check.
            p->c3->setText("blue ");
            p->Button6->click();
            return 1;
        });
        d->Menus.action("HTMLStart1")->trigger();
        const std::vector<std::string> lines = d->PlusMemo1.Lines();
        QCOMPARE(lines[0], pageStartDocTypes()[4]);
        QCOMPARE(lines[6],
                 std::string("<BODY BACKGROUND=\"/pics/back ground.gif\" BGCOLOR=\"#FFFFFF\" "
                             "TEXT=\"#000000\" LINK=\"blue \" VLINK=\"\" ALINK=\"\">"));
        // The background image picker offers every file.
        QCOMPARE(ui_->fileRequests.last().filter, QString("All Files|*.*"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void pageStartWithoutAPickedTypeKeepsTheDocument_data()
    {
        QTest::addColumn<QString>("typed");
        // Either no type is chosen at all, or a listed type is chosen and then typed over, so the
        // shown text matches no entry.
        QTest::newRow("nothing") << QString();
        QTest::newRow("typed over a pick") << QString("<!DOCTYPE mine>");
    }
    void pageStartWithoutAPickedTypeKeepsTheDocument()
    {
        QFETCH(QString, typed);
        TEditForm *d = document("precious");
        bool stayedOpen = false;
        ui_->expectExec([&](QDialog *dialog) {
            auto *p = static_cast<ThtmlStart *>(dialog);
            if (!typed.isEmpty()) {
                p->Com->setCurrentIndex(1);
                p->Com->setEditText(typed);
            }
            p->Edit1->setText("Home");
            // OK without a listed type must show exactly one message and leave the dialog open
            // with "precious" untouched.
            ui_->expectMessage();
            p->Button6->click();
            stayedOpen = p->result() != QDialog::Accepted;
            // The user then picks a type and confirms.
            p->Com->setCurrentIndex(1);
            p->Button6->click();
            // After picking from the list, OK accepts and the first line is that list entry, not
            // anything typed before.
            return int(p->result());
        });
        d->Menus.action("HTMLStart1")->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(ui_->shown.first().text, QString("Please pick a document type from the list."));
        QCOMPARE(d->PlusMemo1.Paragraph(0), pageStartDocTypes()[1]);
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestPageStart)
#include "test_page_start.moc"
