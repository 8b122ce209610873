// Insert > Table > Tabel Editor... and Insert > List > List Editor... end to end: count fields
// typed as a user types them, the grid, the preview tab and OK into the document.
#include "test_tag_dialogs_fixture.h"

#include "app/error_dialog.h"
#include "insert/builder_grid.h"
#include "insert/field_form.h"
#include "insert/table_list_dialog.h"
#include "panels/preview_html.h"
#include "program/register_features.h"
#include "support/file_bytes.h"
#include "support/window_keys.h"
#include "widgets/speed_bar.h"
#include "widgets/spin_edit.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>

using namespace vq;
using vq::test::DialogFixture;
using vq::test::dq;

namespace {
// The table tag the dialog writes with its defaults: border 0, width 100%, two blanks before
// CELLSPACING and a closing CR LF.
const std::string tableTag = dq("<TABLE BORDER='0' ALIGN='' WIDTH='100%' CELLPADDING='0'  "
                                "CELLSPACING='0' BGCOLOR=''>\r\n");

// The keys typed below go to the focused widget of the active window, so the dialog is shown and
// waited on until it is active.
void showActive(QDialog *d)
{
    d->show();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
}

// Replaces a count field's text key by key, through the dialog's window.
void typeCount(SpinEdit *field, const QString &text)
{
    // Ctrl+A and Backspace clear the field, then each character is typed separately, so the grid
    // resizes at every intermediate value.
    field->setFocus();
    test::pressKey(field, Qt::Key_A, Qt::ControlModifier);
    test::pressKey(field, Qt::Key_Backspace);
    test::typeText(field, text);
}
} // namespace

class TestTableList : public QObject {
    Q_OBJECT
    DialogFixture f;

private slots:
    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    void tableConfirmedAtOnceFromMenuAndSpeedBar()
    {
        // With the defaults the table has one row holding one empty cell; the fixture's document
        // text shows the insertion between brackets.
        const std::string empty = tableTag + "<tr>\r\n         <TD></TD>\r\n</TR>\r\n</TABLE>";
        f.runMenuWith<Ttable>("TabelEditor1", [](Ttable *d) {
            QCOMPARE(d->windowTitle(), QString("Table"));
            QCOMPARE(d->strip()->text(), QString("Insert a Table"));
            QCOMPARE(d->fields()->label("Edit1")->text(), QString("How many cols ?"));
            QCOMPARE(d->PageControl1->tabText(0), QString("Table"));
            QCOMPARE(d->PageControl1->tabText(1), QString("Preview"));
            d->okButton()->click();
        });
        QCOMPARE(f.text(), "[" + empty + "]");
        // Cancelling from the speed bar's Table item must leave the earlier insertion as it is.
        f.ui->expectExec([](QDialog *d) {
            qobject_cast<Ttable *>(d)->cancelButton()->click();
            return d->result();
        });
        f.frame->SpeedBar1->button("SpeedItem45")->click(); // "Table"
        QCOMPARE(f.text(), "[" + empty + "]");
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    // Huge counts stop at 100, an emptied count keeps the size without a word, and cells
    // outside a shrunk grid come back when it grows again; the output has the shown size.
    void countsTypedKeyByKey()
    {
        f.runMenuWith<Ttable>("TabelEditor1", [](Ttable *d) {
            showActive(d);
            auto *cols = qobject_cast<SpinEdit *>(d->fields()->field("Edit1"));
            auto *rows = qobject_cast<SpinEdit *>(d->fields()->field("Edit2"));
            BuilderGrid *grid = d->StringGrid1;
            // Eight nines are capped at 100 columns, both in the shown count and in the grid.
            typeCount(cols, "99999999");
            QCOMPARE(grid->shownColumns(), 100);
            QCOMPARE(grid->columnCount(), 100);
            // An emptied field keeps the size at 100 and shows no message.
            typeCount(cols, "");
            QCOMPARE(grid->shownColumns(), 100);
            typeCount(cols, "2");
            typeCount(rows, "12");
            QCOMPARE(grid->shownRows(), 12);
            // Row 11, column 1 falls outside the grid while the rows pass through 1 on the way to
            // 15, yet its text returns.
            grid->setCellText(0, 0, "a");
            grid->setCellText(11, 1, "z");
            typeCount(rows, "15"); // passes through "1"
            QCOMPARE(grid->shownRows(), 15);
            QCOMPARE(grid->cellText(11, 1), QString("z"));
            // One row and zero columns give a row with no cells in the output.
            typeCount(rows, "1");
            typeCount(cols, "0");
            d->okButton()->click();
        });
        QCOMPARE(f.text(), "[" + tableTag + "<tr>\r\n</TR>\r\n</TABLE>]");
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void tabMovesBetweenCellsAndCellsGoInRowByRow()
    {
        f.runMenuWith<Ttable>("TabelEditor1", [](Ttable *d) {
            showActive(d);
            // Two columns and two rows; border and align fill the tag's BORDER and ALIGN.
            d->fields()->setText("Edit1", "2");
            d->fields()->setText("Edit2", "2");
            d->fields()->setText("border", "1");
            d->fields()->setText("align", "LEFT");
            BuilderGrid *grid = d->StringGrid1;
            grid->setFocus();
            grid->setCurrentCell(0, 0);
            // Tab moves along a row and then to the next row's first cell, so a and b fill row 0
            // and c and dé fill row 1; the accented text must come through intact.
            for (const char *cell : {"a", "b", "c", "dé"}) {
                test::typeText(grid, QString::fromUtf8(cell));
                test::pressKey(grid, Qt::Key_Tab);
            }
            d->okButton()->click();
        });
        QCOMPARE(f.text(),
                 dq("[<TABLE BORDER='1' ALIGN='LEFT' WIDTH='100%' CELLPADDING='0'  CELLSPACING='0' "
                    "BGCOLOR=''>\r\n<tr>\r\n         <TD>a</TD>\r\n         <TD>b</TD>\r\n</TR>\r\n"
                    "<tr>\r\n         <TD>c</TD>\r\n         <TD>dé</TD>\r\n</TR>\r\n</TABLE>]"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void listOrderedAndUnordered()
    {
        f.runMenuWith<TList>("ListEditor1", [](TList *d) {
            QCOMPARE(d->windowTitle(), QString("List"));
            QCOMPARE(d->strip()->text(), QString("Insert a List"));
            QCOMPARE(d->PageControl1->tabText(0), QString("List"));
            QCOMPARE(d->RadioButton1->text(), QString(" Ordered"));
            // An ordered list shows ComboBox1 and hides ComboBox2; choosing unordered below swaps
            // them.
            QVERIFY(!d->fields()->field("ComboBox1")->isHidden());
            QVERIFY(d->fields()->field("ComboBox2")->isHidden());
            // Two items, and ComboBox1's "a" becomes the TYPE.
            d->fields()->setText("Edit1", "2");
            d->StringGrid1->setCellText(0, 0, "x");
            d->StringGrid1->setCellText(1, 0, "y");
            d->fields()->setText("ComboBox1", "a");
            d->okButton()->click();
        });
        QCOMPARE(f.text(), "[" +
                               dq("<OL TYPE='a'>\r\n         <LI>x</LI>\r\n         <LI>y</LI>"
                                  "\r\n</OL>\r\n") +
                               "]");
        // Emptying the document removes the brackets, so the next insertion is the whole text.
        f.doc->PlusMemo1.SetText("");
        f.ui->expectExec([](QDialog *dialog) {
            auto *d = qobject_cast<TList *>(dialog);
            d->RadioButton2->setChecked(true);
            if (!d->fields()->field("ComboBox1")->isHidden())
                return 0;
            // The trailing blank survives into TYPE.
            d->fields()->setText("ComboBox2", "square ");
            d->okButton()->click();
            return d->result();
        });
        f.frame->SpeedBar1->button("SpeedItem46")->click(); // "List"
        QCOMPARE(f.text(), dq("<UL TYPE='square '>\r\n         <LI></LI>\r\n</UL>\r\n"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    // Each tab change writes the text to the private preview file and shows it; a preview
    // that cannot be written is reported and OK still works.
    void previewWrittenAndShown()
    {
        // The preview file must be private: not under a fixed shared name in /tmp, and in a folder
        // without group or other read or write rights.
        const QString preview = builderPreviewFile();
        QVERIFY(!preview.startsWith("/tmp/velquint_preview"));
        QCOMPARE(QFileInfo(QFileInfo(preview).path()).permissions() &
                     (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
        f.runMenuWith<TList>("ListEditor1", [&preview](TList *d) {
            d->StringGrid1->setCellText(0, 0, "one");
            // Switching to the preview tab writes the list to the file and loads it into the
            // preview, which gets up to 15 seconds to arrive.
            d->PageControl1->setCurrentIndex(1);
            QCOMPARE(test::readFile(preview),
                     QByteArray("<OL TYPE=\"\">\r\n         <LI>one</LI>\r\n"
                                "</OL>\r\n"));
            QVERIFY(d->previewHtml());
            QTRY_COMPARE_WITH_TIMEOUT(d->previewHtml()->LocationURL(),
                                      QUrl::fromLocalFile(preview).toString(), 15000);
            d->PageControl1->setCurrentIndex(0);
            // Cancelling after a preview inserts nothing.
            d->cancelButton()->click();
        });
        QCOMPARE(f.text(), std::string("[]"));

        const QString folder = QFileInfo(preview).path();
        // A file put where the preview folder belongs makes the next preview write fail; an error
        // is expected, and OK must still insert the table.
        QVERIFY(QDir(folder).removeRecursively());
        test::writeFile(folder, "not a folder");
        f.runMenuWith<Ttable>("TabelEditor1", [this](Ttable *d) {
            f.ui->expectError();
            d->PageControl1->setCurrentIndex(1);
            d->okButton()->click();
        });
        // The folder is restored so previews work again afterwards.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(f.text().starts_with("[<TABLE BORDER"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void withoutADocumentNothingIsInserted()
    {
        // Closes every document; the short wait lets the closing take effect before the check.
        f.frame->Button_CloseAllClick();
        QTest::qWait(10);
        QVERIFY(f.frame->documents().isEmpty());
        // Both editors are opened directly, the table first and then the list, and OK is clicked
        // in each with no document open, so there is nowhere to insert.
        for (int i = 0; i < 2; ++i) {
            f.ui->expectExec([](QDialog *d) {
                qobject_cast<GridDialog *>(d)->okButton()->click();
                return d->result();
            });
            if (i == 0)
                showTableEditor(*f.frame);
            else
                showListEditor(*f.frame);
        }
        VQ_VERIFY_SCRIPT(*f.ui);
    }
};

VQ_APP_TEST_MAIN(TestTableList)
#include "test_table_list.moc"
