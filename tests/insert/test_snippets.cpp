// The snippet menu entries and speed bar items, driven the way a user drives them.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "base/program_folders.h"
#include "insert/snippets.h"
#include "program/register_features.h"
#include "support/app_fixture.h"
#include "support/scripted_ui.h"
#include "widgets/speed_bar.h"

#include <QAbstractButton>
#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vq;
using vq::test::ScriptedUi;

// The application is started before and stopped after each slot, so documents and menus start
// fresh every time.
class TestSnippets : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    TEditForm *emptyDocument()
    {
        // A new document emptied explicitly, so the compared texts consist only of what the menus
        // insert.
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText({});
        return d;
    }
    static std::string text(TEditForm *d) { return d->PlusMemo1.Text(); }

private slots:
    void init() { startApp(); }

    void cleanup() { stopApp(); }

    void everyEntryIsEnabledAndInsertsItsText()
    {
        TEditForm *d = emptyDocument();
        // Every name the snippet table lists must have an enabled menu action of the same name,
        // even in an otherwise empty document.
        for (const std::string &name : snippetNames()) {
            QAction *a = d->Menus.action(QString::fromStdString(name));
            QVERIFY2(a->isEnabled(), name.c_str());
            d->PlusMemo1.SetText("ab");
            // The caret sits between "a" and "b", so the text must go in at the caret and not at
            // either end.
            d->PlusMemo1.SetSelStart(1);
            a->trigger();
            const std::string want = *snippetText(name);
            QVERIFY2(text(d) == "a" + want + "b", name.c_str());
            // The caret ends right after the inserted text: for "<BR>" that is 1 + 4 = 5.
            QCOMPARE(d->PlusMemo1.SelStart(), Offset(1 + want.size()));
        }
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void oneEntryOfEachMenu_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("Formatting") << "Strike1" << QByteArray("<STRIKE></STRIKE>");
        QTest::newRow("Insert") << "DefinitionList2" << QByteArray("<DL><DT><DD></DL>");
        QTest::newRow("Script") << "Documentwrite2" << QByteArray("document.write(\"\")");
        QTest::newRow("ASP") << "ASPTag2" << QByteArray("<%  %>");
        QTest::newRow("XML") << "RootElement1"
                             << QByteArray("<Root_Element=\"\">      </Root_Element>");
        QTest::newRow("HDML") << "Ce1"
                              << QByteArray("<CE VALUE=\"value\" GO|GOARGS|CALL>choice caption");
        QTest::newRow("VTHML")
            << "Control1"
            << QByteArray("<editorlayout height=\"\" width=\"\" lfheight=\"\" lfwidth=\"\">");
        QTest::newRow("Search Engine") << "Lycos2" << QByteArray("name=\"searchlycos\"");
    }
    void oneEntryOfEachMenu()
    {
        QFETCH(QString, entry);
        QFETCH(QByteArray, text);
        TEditForm *d = emptyDocument();
        d->Menus.action(entry)->trigger();
        // Only containment is checked, because some entries insert whole multi-line blocks; the
        // document must also be marked modified.
        QVERIFY(QByteArray::fromStdString(TestSnippets::text(d)).contains(text));
        QVERIFY(d->PlusMemo1.Modified());
    }

    void boldReplacesTheSelection()
    {
        TEditForm *d = emptyDocument();
        d->PlusMemo1.SetText("one two three");
        d->PlusMemo1.Select(4, 7); // "two"
        d->Menus.action("Bold2")->trigger();
        // The selected "two" is replaced, not wrapped, and the caret lands after the tag with
        // nothing selected: 4 + 7 characters of "<B></B>" = 11.
        QCOMPARE(text(d), std::string("one <B></B> three"));
        QCOMPARE(d->PlusMemo1.SelStart(), Offset(11));
        QCOMPARE(d->PlusMemo1.SelLength(), Offset(0));
    }

    void switchTemplateSplitsTheLine()
    {
        TEditForm *d = emptyDocument();
        d->PlusMemo1.SetText("before|after");
        d->PlusMemo1.SetSelStart(7);
        // Inserted mid-line, the block's first line joins "before|" and its closing CR LF pushes
        // "after" onto a line of its own: ten block lines plus that one, with the caret at its
        // start.
        d->Menus.action("switchcondition2")->trigger();
        const std::vector<std::string> lines = d->PlusMemo1.Lines();
        QCOMPARE(int(lines.size()), 11);
        QCOMPARE(lines.front(), std::string("before|switch ( expression ) {"));
        QCOMPARE(lines[9], std::string("}"));
        QCOMPARE(lines.back(), std::string("after"));
        QCOMPARE(d->PlusMemo1.CaretParagraph(), std::int64_t(10));
        QCOMPARE(d->PlusMemo1.CaretColumn(), std::int64_t(0));
    }

    void oneUndoRemovesIfElse()
    {
        TEditForm *d = emptyDocument();
        d->PlusMemo1.SetText("x\r\ny");
        // Offset 3 is just after "x\r\n", the start of "y".
        d->PlusMemo1.SetSelStart(3);
        d->Menus.action("ifelsecondition2")->trigger();
        QCOMPARE(text(d), std::string("x\r\nif ( ) {\r\n}\r\nelse {\r\n}\r\ny"));
        // The whole inserted block is a single undo step, and Redo brings it back in one step.
        d->Menus.action("Undo1")->trigger();
        QCOMPARE(text(d), std::string("x\r\ny"));
        d->Menus.action("Redo1")->trigger();
        QCOMPARE(text(d), std::string("x\r\nif ( ) {\r\n}\r\nelse {\r\n}\r\ny"));
    }

    void speedBarItemsLightUpAndInsert_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("Bold") << "SpeedItem12" << QByteArray("<B></B>");
        QTest::newRow("Justify") << "SpeedItem18" << QByteArray("<P ALIGN=\"JUSTIFY\"></P>");
        QTest::newRow("Break Line") << "SpeedItem19" << QByteArray("<BR>");
        QTest::newRow("Paragrafh") << "SpeedItem20" << QByteArray("<P>");
        QTest::newRow("H6") << "SpeedItem27" << QByteArray("<H6></H6>");
        QTest::newRow("Supscript") << "SpeedItem42" << QByteArray("<SUP></SUP>");
    }
    void speedBarItemsLightUpAndInsert()
    {
        QFETCH(QString, item);
        QFETCH(QByteArray, text);
        TEditForm *d = emptyDocument();
        // Availability is refreshed before the check, so the item's state reflects the newly
        // opened document.
        frame_->updateAvailability();
        QVERIFY(frame_->SpeedBar1->isItemEnabled(item));
        frame_->SpeedBar1->button(item)->click();
        // The document is empty, so the whole text must equal the item's snippet.
        QCOMPARE(QByteArray::fromStdString(TestSnippets::text(d)), text);
    }
};

VQ_APP_TEST_MAIN(TestSnippets)
#include "test_snippets.moc"
