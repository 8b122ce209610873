// The extended characters palette: its table of buttons and the palette end to end.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "base/program_folders.h"
#include "base/text_codec.h"
#include "insert/ex_characters.h"
#include "insert/ex_characters_dialog.h"
#include "program/register_features.h"
#include "support/app_fixture.h"
#include "support/scripted_ui.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <set>

using namespace vq;
using vq::test::ScriptedUi;

class TestExCharacters : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    TExCharacters *openPalette(TEditForm *d)
    {
        // The palette is taken from the latest instance created after the menu entry fires.
        d->Menus.action("ExtendedCharacters1")->trigger();
        return LatestInstance<TExCharacters>::get();
    }

private slots:
    void init() { startApp(); }

    void cleanup() { stopApp(); }

    void rowsReadInThePalettesOrder()
    {
        const std::vector<ExCharacter> &all = exCharacters();
        // Four named entries followed by 61 single characters.
        QCOMPARE(int(all.size()), 65);
        auto html = [&](int i) { return QString::fromStdString(all[size_t(i)].html); };
        QCOMPARE(html(0), QString("&quot;"));
        QCOMPARE(html(1), QString("&reg;"));
        QCOMPARE(html(2), QString("&copy;"));
        QCOMPARE(html(3), QString("<SUP>tm</SUP>"));
        QCOMPARE(QString::fromStdString(all[3].caption), QString("tm"));
        // Codes by row: the swapped neighbours are part of the palette.
        const std::vector<std::vector<int>> rows{
            {192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205},
            {206, 207, 208, 209, 210, 211, 212, 213, 214, 216, 218, 217, 219, 220, 221, 222, 223,
             225},
            {224, 226, 227, 228, 229, 230, 231, 233, 232, 234, 235, 236, 237, 239, 240, 241, 243,
             242},
            {245, 244, 246, 248, 249, 250, 251, 252, 253, 254, 255},
        };
        // Collects the character codes per row, to compare with the expected rows.
        std::vector<std::vector<int>> got(4);
        std::vector<int> perRow(4);
        std::set<int> codes;
        for (size_t i = 0; i < all.size(); ++i) {
            const ExCharacter &c = all[i];
            // Each entry's column must equal the number of earlier entries in its row, so columns
            // run 0, 1, 2, … in table order.
            QCOMPARE(c.column, perRow[size_t(c.row)]++);
            // The first four entries are the named ones, and all sit in row 0.
            if (i >= 4) {
                QCOMPARE(int(c.caption.size()), 1);
                // Read as unsigned, so codes 192 to 255 stay positive.
                const int code = static_cast<unsigned char>(c.caption[0]);
                got[size_t(c.row)].push_back(code);
                codes.insert(code);
                QCOMPARE(c.html, latin1Entity(code));
            } else {
                QCOMPARE(c.row, 0);
            }
        }
        QVERIFY(got == rows);
        // Row 0 holds 4 named entries and 14 characters. 18 + 18 + 18 + 11 = 65.
        QCOMPARE(perRow, std::vector<int>({18, 18, 18, 11}));
        // These three codes are left out of the palette.
        for (int missing : {215, 238, 247})
            QVERIFY(!codes.count(missing));
        QCOMPARE(latin1Entity(196), std::string("&Auml;"));
        QCOMPARE(latin1Entity(223), std::string("&szlig;"));
        QCOMPARE(latin1Entity(255), std::string("&yuml;"));
        QCOMPARE(latin1Entity(192), std::string("&Agrave;"));
        QCOMPARE(latin1Entity(208), std::string("&ETH;"));
        QCOMPARE(latin1Entity(254), std::string("&thorn;"));
    }

    void paletteShowsItsButtonsAndStaysOpen()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText({});
        TExCharacters *p = openPalette(d);
        QVERIFY(p && p->isVisible() && !p->isModal());
        QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(p->windowTitle(), QString("Extended Characters"));
        QVERIFY(p->findChild<QLabel *>("StripLabel")->text() == "Insert a Extended Characters");
        QCOMPARE(p->SpeedButtons.size(), 65);
        QToolButton *b5 = p->findChild<QToolButton *>("SpeedButton5");
        QCOMPARE(b5->text(), QString(QChar(192)));
        // SpeedButton5 (index 4) sits in column 4 of row 0. Buttons step by 24 and are 25 wide, so
        // x = 8 + 24 * 4 = 104 and y = 24.
        QCOMPARE(b5->geometry(), QRect(8 + 24 * 4, 24, 25, 25));
        // The last button is in row 3: 24 + 24 * 3 = 96.
        QCOMPARE(p->findChild<QToolButton *>("SpeedButton65")->geometry().top(), 96);

        // SpeedButton9 is index 8, four places after code 192 in row 0, which gives 196.
        p->findChild<QToolButton *>("SpeedButton9")->click(); // 196
        QCOMPARE(p->Edit1->text(), QString("&Auml;"));
        QVERIFY(p->SpeedButtons[8]->isChecked());
        p->Button1->click();
        p->Button1->click(); // twice: twice inserted, and the palette stays
        QCOMPARE(d->PlusMemo1.Text(), std::string("&Auml;&Auml;"));
        QVERIFY(p->isVisible());

        p->SpeedButtons[3]->click();
        QVERIFY(!p->SpeedButtons[8]->isChecked()); // one pressed at a time
        // Text typed in Edit1 is inserted as typed, with no escaping.
        p->Edit1->setText("&#8364; \"<x>\"");
        p->Button1->click();
        QCOMPARE(d->PlusMemo1.Text(), std::string("&Auml;&Auml;&#8364; \"<x>\""));

        // The menu again brings the same palette forward.
        QCOMPARE(openPalette(d), p);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void emptyFieldLeavesTheSelectionAlone()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("keep me");
        d->PlusMemo1.SelectAll();
        TExCharacters *p = openPalette(d);
        // With Edit1 empty, OK changes nothing, and the selected text is not replaced.
        p->Button1->click();
        QCOMPARE(d->PlusMemo1.Text(), std::string("keep me"));
    }

    void cancelClosesAndOkWithoutDocumentsDoesNothing()
    {
        TEditForm *d = frame_->createDocument();
        QPointer<TExCharacters> p = openPalette(d);
        // Choosing an entry fills Edit1, so OK would have something to insert.
        p->SpeedButtons[0]->click();
        // Marked unmodified, so closing does not ask to save.
        d->PlusMemo1.SetModified(false);
        d->close();
        QTest::qWait(10);
        QVERIFY(frame_->documents().isEmpty());
        p->Button1->click(); // no document: nothing to do, no crash
        // Cancel closes the palette, and the QPointer turns null once it is deleted.
        p->Button2->click();
        QTest::qWait(10);
        QVERIFY(!p);
    }
};

VQ_APP_TEST_MAIN(TestExCharacters)
#include "test_ex_characters.moc"
