// The tag dialog family end to end: menu entry -> dialog -> fields -> OK -> document text.
#include "test_tag_dialogs_fixture.h"

#include "app/error_dialog.h"
#include "editor/plus_memo.h"
#include "program/register_features.h"
#include "support/file_bytes.h"
#include "widgets/auto_combo.h"
#include "widgets/color_lookup_edit.h"
#include "widgets/file_lookup.h"
#include "widgets/speed_bar.h"
#include "widgets/spin_edit.h"

#include <QAbstractButton>
#include <QImage>
#include <QRadioButton>
#include <QToolButton>

using namespace vq;
using vq::test::DialogFixture;
using vq::test::writeFile;

namespace {
// Replaces every single quote with a double quote, so expected HTML can be written without
// escapes: dq("A='x'") gives A="x". A real apostrophe in an expected text would be turned too, so
// these texts contain none.
std::string dq(const char *s)
{
    std::string out(s);
    std::replace(out.begin(), out.end(), '\'', '"');
    return out;
}

// qobject_cast yields nullptr when the named field is missing or is not a SpinEdit, so callers
// that dereference the result depend on the row defining that field as a spin edit.
SpinEdit *spin(TagDialog *d, const char *name) { return qobject_cast<SpinEdit *>(d->field(name)); }

// isVisible and widget geometry are only meaningful once the dialog is shown, so the layout checks
// and grabs run after this wait for the window to become active.
void showActive(QDialog *d)
{
    d->show();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
}
} // namespace

// Every slot runs between f.init() and f.cleanup(), so each test starts from the state the fixture
// sets up rather than from what an earlier test left behind.
class TestTagDialogs : public QObject {
    Q_OBJECT
    DialogFixture f;

private slots:
    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    // Every row opens from its menu entry with its caption, strip and labels; Cancel, Escape
    // and the close box insert nothing.
    void everyRowRendersAndCancelInsertsNothing()
    {
        // n counts rows across both tables, so the three ways of dismissing rotate through all of
        // them: row 0 is cancelled, row 1 escaped, row 2 closed, row 3 cancelled again, and so on.
        int n = 0;
        for (const auto *table : {&tagDialogs(), &formDialogs()})
            for (const DialogRow &row : *table) {
                const int way = n++ % 3;
                // The callback receives the dialog that the menu entry opens. The checks after
                // runMenu returns see the document as that dialog left it.
                f.runMenu(row.menu.c_str(), [&row, way](TagDialog *d) {
                    // The object name doubles as the class key that TagDialog::latest looks up
                    // further down.
                    QCOMPARE(d->objectName().toStdString(), row.className);
                    QCOMPARE(d->windowTitle().toStdString(), row.caption);
                    QCOMPARE(d->strip()->text().toStdString(), row.strip);
                    QVERIFY(d->windowFlags().testFlag(Qt::Tool));
                    QCOMPARE(d->okButton()->text(), QString("&Ok"));
                    QCOMPARE(d->cancelButton()->text(), QString("&Cancel"));
                    // Every declared field must exist, but its label is compared only when the row
                    // gives one, because an empty label means the field has no caption.
                    for (const FieldDef &field : row.fields) {
                        QVERIFY2(d->field(field.name), field.name.c_str());
                        if (!field.label.empty())
                            QCOMPARE(d->label(field.name)->text().toStdString(), field.label);
                    }
                    // Radio captions are matched to choices by index, so the order of the choices
                    // in the row is the order of the radios.
                    for (std::size_t i = 0; i < row.choices.size(); ++i)
                        QCOMPARE(d->radio(int(i))->text().toStdString(), row.choices[i].caption);
                    showActive(d);
                    // Long labels wrap rather than push the fields right; a unit stands right
                    // beside its field.
                    for (const FieldDef &field : row.fields) {
                        // Fields hidden by an unchecked radio have no layout worth measuring, so
                        // they are skipped.
                        if (!d->field(field.name)->isVisible())
                            continue;
                        if (QLabel *label = d->label(field.name))
                            QVERIFY2(label->width() <= 200, field.label.c_str());
                        // A unit label passes only if its left edge starts less than 12 pixels
                        // past the right edge of its field.
                        if (QLabel *unit = d->suffix(field.name)) {
                            const QRect box = d->field(field.name)->geometry();
                            QVERIFY2(unit->geometry().left() - box.right() < 12,
                                     field.name.c_str());
                        }
                    }
                    const QImage shot = d->grab().toImage();
                    // A grab at least 400 wide and more than 100 high shows the layout did not
                    // collapse.
                    QVERIFY(shot.width() >= 400 && shot.height() > 100);
                    // For a look at them: VQ_DIALOG_SHOTS=<folder>
                    if (const QString dir = qEnvironmentVariable("VQ_DIALOG_SHOTS"); !dir.isEmpty())
                        shot.save(dir + "/" + d->objectName() + ".png");
                    if (way == 0)
                        d->cancelButton()->click();
                    else if (way == 1)
                        QTest::keyClick(d, Qt::Key_Escape);
                    else
                        d->close();
                });
                // Whatever way the dialog was dismissed, the text must still be "[]" and the memo
                // must not be marked modified.
                QCOMPARE(f.text(), std::string("[]"));
                QVERIFY(!f.doc->PlusMemo1.Modified());
                // latest gives the newest instance of the class, so this checks the dialog just
                // dismissed, not an older one.
                QVERIFY(!TagDialog::latest(row.className)->isVisible());
            }
        // Verified only once after all rows have run, so any scripted expectation left unused by
        // any row fails here.
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void theDialogsOfTheirOwnAreEnabledToo()
    {
        for (const char *name : {"Channel1", "OwnSearchEngine1", "LinkCombobox1", "TabelEditor1",
                                 "ListEditor1", "StyleSheet1"})
            QVERIFY2(f.doc->Menus.action(name)->isEnabled(), name);
        // Speed bar items are checked only after this recomputation, so they reflect the current
        // state and not whatever state was there before.
        f.frame->updateAvailability();
        QVERIFY(f.frame->SpeedBar1->isItemEnabled("SpeedItem80")); // "Channel"
        QVERIFY(f.frame->SpeedBar1->isItemEnabled("SpeedItem44")); // "Image"
        QVERIFY(f.frame->SpeedBar1->isItemEnabled("SpeedItem70")); // "New Form"
    }

    void pictureFromTheSpeedBarReplacesTheSelection()
    {
        // A known 640x480 size lets the inserted WIDTH and HEIGHT be checked against the picture
        // itself.
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(f.file("big.png")));
        f.doc->PlusMemo1.SetText("[old]");
        // Selects "old" between the brackets, so the tag must replace exactly that and leave "["
        // and "]" in place.
        f.doc->PlusMemo1.Select(1, 4);
        // The expectation has to be registered before the speed bar click on the line after it,
        // because that click is what opens the dialog.
        f.expectDialog([this](TagDialog *d) {
            // The scripted open-file answer must be queued before the lookup button asks for a
            // file.
            f.ui->expectOpenFiles({f.file("big.png")});
            qobject_cast<FileLookup *>(d->field("URL"))->button()->click();
            d->setFieldText("ALTText", "Sky");
            d->setFieldText("Align", "left");
            d->okButton()->click();
        });
        f.frame->SpeedBar1->button("SpeedItem44")->click(); // "Image"
        // SRC is the chosen path, and WIDTH and HEIGHT are read from the picture (640 by 480). An
        // empty map still writes USEMAP='#'.
        QCOMPARE(
            f.text(),
            "[" + dq("<IMG SRC='") + f.file("big.png").toStdString() +
                dq("' ALT='Sky' USEMAP='#' WIDTH='640' HEIGHT='480' HSPACE='0' VSPACE='0' ALIGN='left'>]"));
        QCOMPARE(f.ui->fileRequests.last().filter, QString("Gif Files|*.gif|All Files|*.*"));
        QCOMPARE(f.doc->PlusMemo1.SelLength(), 0);
        // After the insertion the caret sits right after the tag, just before the final "]": for a
        // text "[X]" of length 3 that is offset 2.
        QCOMPARE(f.doc->PlusMemo1.SelStart(), vq::Offset(f.text().size() - 1));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    // The preview fills the size; a typed size is pulled into 0..100 on leaving the field, a
    // filled one is not; a path that is no picture (yet) changes nothing and reports nothing.
    void picturePreviewAndSizeFields()
    {
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(f.file("a.png")));
        writeFile(
            f.file("b.svg"),
            "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'><rect width='30' height='20'/></svg>");
        // Two frames of one pixel, red then blue, looping.
        const QByteArray gif = QByteArray::fromHex("474946383961010001008000"
                                                   "00ff00000000ff"
                                                   "21ff0b4e45545343415045322e300301000000"
                                                   "21f904000a0000002c00000000010001000002024401"
                                                   "00"
                                                   "21f904000a0000002c0000000001000100000202"
                                                   "4c01"
                                                   "00"
                                                   "3b");
        // A one-pixel animated GIF. Its width of 1 and its movie preview are checked below.
        writeFile(f.file("c.gif"), gif);
        f.runMenu("Picture1", [this](TagDialog *d) {
            showActive(d);
            // Setting the URL alone fills the size from the file: a width of 1 for the GIF, and a
            // movie rather than a still for the preview.
            qobject_cast<FileLookup *>(d->field("URL"))->setText(f.file("c.gif"));
            QCOMPARE(spin(d, "Width")->text(), QString("1"));
            QVERIFY(d->preview()->movie()); // animated
            auto *url = qobject_cast<FileLookup *>(d->field("URL"));
            // The URL field keeps focus from here on, so sizes filled in from a picture are never
            // clamped: the PNG's 640 stays even though typed sizes are held to 0..100.
            url->setFocus();
            url->setText(f.file("b.svg"));
            // An SVG contributes its declared width and height, 30 by 20.
            QCOMPARE(spin(d, "Width")->text(), QString("30"));
            QCOMPARE(spin(d, "Height")->text(), QString("20"));
            QVERIFY(!d->preview()->pixmap().isNull());
            url->setText(f.file("a.png"));
            QCOMPARE(spin(d, "Width")->text(), QString("640"));
            if (const QString dir = qEnvironmentVariable("VQ_DIALOG_SHOTS"); !dir.isEmpty())
                d->grab().save(dir + "/TPicture-preview.png");
            // Typing on towards another name: no picture, no change, no error.
            url->setText(f.file("a.png") + "x");
            url->setText(f.file("nothing/here.gif"));
            QCOMPARE(spin(d, "Width")->text(), QString("640"));
            QVERIFY(d->preview()->pixmap().isNull());
            url->setText(f.file("a.png"));
            // The user visits Width and types 640 there.
            spin(d, "Width")->setFocus();
            QTest::keyClick(spin(d, "Width"), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(spin(d, "Width"), "640");
            d->field("ALTText")->setFocus();
            // A typed 640 is pulled to 100 only when focus leaves Width. Height was filled, not
            // typed, so its 480 stays.
            QCOMPARE(spin(d, "Width")->text(), QString("100"));
            QCOMPARE(spin(d, "Height")->text(), QString("480"));
            d->okButton()->click();
        });
        // The composed tag carries the clamped width together with the filled height.
        QVERIFY(f.text().find(dq("WIDTH='100' HEIGHT='480'")) != std::string::npos);
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void framesetRadiosSwitchFieldsAndGoThroughTheInsertionField()
    {
        f.runMenu("Frameset1", [](TagDialog *d) {
            // Radio 0 is checked at first, so only Edit1 is shown. Clicking radio 1 swaps both the
            // field and its label.
            QVERIFY(!d->field("Edit1")->isHidden());
            QVERIFY(d->field("Edit2")->isHidden());
            d->radio(1)->click();
            QVERIFY(d->field("Edit1")->isHidden() && d->label("Edit1")->isHidden());
            QVERIFY(!d->field("Edit2")->isHidden() && !d->label("Edit2")->isHidden());
            d->setFieldText("Edit2", "25");
            d->okButton()->click();
        });
        // Choice 1 with Edit2=25 writes COLS='25%'. The core test's "frameset cols 25" row
        // composes the same text.
        QCOMPARE(f.text(), dq("[<FRAMESET COLS='25%'></FRAMESET>]"));
        QCOMPARE(f.frame->Memo1.text(), std::string()); // emptied after use
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    // Radio 0 goes through the builder and radio 4 through the field. The expected texts differ in
    // case, <SPAN>...</SPAN> against <span>...</Span>, so a mix-up between the two paths shows.
    void filterRadiosTakeTheirOwnPathOnce_data()
    {
        QTest::addColumn<int>("radio");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blur via builder")
            << 0
            << QString::fromStdString(
                   dq("<SPAN STYLE='position:relative; width:30; height:10; "
                      "filter:blur(Add=1,Direction=135,Strength=4)'>\r\nHi</SPAN>"));
        QTest::newRow("drop shadow via field")
            << 4
            << QString::fromStdString(
                   dq("<span STYLE='position:relative; width:30; height:10;"
                      "filter:DropShadow(Color=Gray,OffX=2 ,OffY=2 ,Positive=1)'>\r\nHi</Span>"));
    }

    void filterRadiosTakeTheirOwnPathOnce()
    {
        QFETCH(int, radio);
        QFETCH(QString, expected);
        f.runMenu("IEFilterEffect1", [radio](TagDialog *d) {
            // Every run starts with radio 0 checked, whatever the previous row chose.
            QVERIFY(d->radio(0)->isChecked());
            d->radio(radio)->click();
            d->setFieldText("Edit1", "Hi");
            d->okButton()->click();
        });
        QCOMPARE(QString::fromStdString(f.text()), "[" + expected + "]");
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void fontColourAndSizeFromTheirButtons()
    {
        f.runMenu("Font2", [this](TagDialog *d) {
            auto *colour = qobject_cast<ColorLookupEdit *>(d->field("Edit1"));
            // A scripted cancel leaves the colour field at its start text "#000000".
            f.ui->expectColor(std::nullopt);
            colour->button()->click();
            QCOMPARE(colour->text(), QString("#000000")); // cancelled before any colour
            // 255, 0, 128 becomes "#FF0080": each channel is written as two upper-case hex digits.
            f.ui->expectColor(QColor(255, 0, 128));
            colour->button()->click();
            d->setFieldText("Size", "+2");
            d->setFieldText("Memo1", "Hi");
            QCOMPARE(d->okButton()->objectName(), QString("Button2"));
            d->okButton()->click();
        });
        QCOMPARE(f.text(), dq("[<FONT FACE='Arial' SIZE='+2' COLOR='#FF0080'>Hi</FONT>]"));
        // History is keyed by class name and field name, so "+2" is offered the next time this
        // dialog's Size combo opens.
        QVERIFY(AutoCombo::history("TSkrift.Size").contains("+2")); // offered next time
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void iframeParksItsTextForTheBuilder()
    {
        // Only E1 and E4 are given, so E2 and E3 keep their start values, which come out as 20%.
        f.confirm("IFrame1", {{"E1", "side"}, {"E4", "menu.htm"}});
        const std::string expected =
            dq("<IFRAME NAME='side' WIDTH='20%' HEIGHT='20%' SRC='menu.htm'></IFRAME>");
        QCOMPARE(f.text(), "[" + expected + "]");
        // The composed tag is also kept on the newest instance, which the builder reads.
        QCOMPARE(TagDialog::latest("TIFrame")->parkedText(), expected);
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void appletAddEndsEachParamLineWithCrLf()
    {
        f.runMenu("Applet1", [](TagDialog *d) {
            // Each Add click appends one empty PARAM line ending in CRLF, which gives the two
            // lines seen in the result. The caption stays "&Add" after use.
            d->extraButton()->click();
            d->extraButton()->click();
            QCOMPARE(d->extraButton()->text(), QString("&Add"));
            d->setFieldText("Edit1", "No Java");
            d->setFieldText("Url", "A.class");
            d->okButton()->click();
        });
        QCOMPARE(
            f.text(),
            dq("[<APPLET CODE='A.class' WIDTH='0%' HEIGHT='0%'  VSPACE='0' HSPACE='0' ALIGN=''>"
               "<PARAM NAME='' VALUE=''>\r\n<PARAM NAME='' VALUE=''>\r\nNo Java</APPLET>]"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void fileDialogInsertsTheLoadedFile()
    {
        // Written with a bare LF. The inserted text has CRLF, so loading converts the line ends.
        writeFile(f.file("part.htm"), "<B>x</B>\n<I>y</I>");
        f.runMenu("File2", [this](TagDialog *d) {
            QVERIFY(d->viewerMemo()->ReadOnly());
            f.ui->expectOpenFiles({f.file("part.htm")});
            d->extraButton()->click(); // "Select file..."
            QCOMPARE(d->extraButton()->text(), QString("Select file..."));
            QCOMPARE(d->okButton()->objectName(), QString("Button2"));
            d->okButton()->click();
        });
        QCOMPARE(f.text(), std::string("[<B>x</B>\r\n<I>y</I>]"));
        QCOMPARE(f.ui->fileRequests.last().filter,
                 QString("HTML Files|*.htm;*.html|All Files|*.*"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    // missing.htm is never written. Both the file answer and the error must be scripted before the
    // click that triggers them.
    void fileDialogReportsAnUnreadableFile()
    {
        f.runMenu("File2", [this](TagDialog *d) {
            f.ui->expectOpenFiles({f.file("missing.htm")});
            f.ui->expectError();
            d->extraButton()->click();
            d->okButton()->click();
        });
        // A failed load inserts nothing, and OK still closes without text.
        QCOMPARE(f.text(), std::string("[]"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    // A new instance per command, with fresh defaults; the builders read the latest one.
    void everyCommandMakesAFreshInstance()
    {
        // Kept only to compare identities. The cancelled dialog is not used through this pointer
        // afterwards.
        TagDialog *first = nullptr;
        f.runMenu("Frame2", [&first](TagDialog *d) {
            first = d;
            d->setFieldText("Edit3", "7");
            d->setFieldText("Edit1", "old");
            d->cancelButton()->click();
        });
        f.confirm("Frame2");
        QVERIFY(TagDialog::latest("TFrame") != first);
        // Defaults come out ('' names, 100% margins), not the "7" and "old" typed into the
        // cancelled instance, which proves the new instance starts fresh.
        QCOMPARE(
            f.text(),
            dq("[<FRAME NAME='' SRC='' MARGINWIDTH='100%' MARGINHEIGHT='100%' FRAMEBORDER='1' SCROLLING=''>]"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void withoutADocumentNothingIsInsertedAndNothingBreaks()
    {
        f.frame->Button_CloseAllClick();
        // Closing all documents is finished by the event loop, so the brief wait comes before
        // documents() is checked.
        QTest::qWait(10);
        QVERIFY(f.frame->documents().isEmpty());
        for (const char *cls : {"TPicture", "TFrame", "TIFrame", "TFilter"}) {
            // expectExec stands in for the modal exec. It clicks OK and returns the dialog's
            // result as exec would.
            f.ui->expectExec([](QDialog *d) {
                qobject_cast<TagDialog *>(d)->okButton()->click();
                return d->result();
            });
            // The dialogs are run straight from their rows with no document open. Memo1 staying
            // empty afterwards shows nothing was routed anywhere.
            TagDialog::run(*findDialog(cls), f.frame);
        }
        QCOMPARE(f.frame->Memo1.text(), std::string());
        VQ_VERIFY_SCRIPT(*f.ui);
    }
};

VQ_APP_TEST_MAIN(TestTagDialogs)
#include "test_tag_dialogs.moc"
