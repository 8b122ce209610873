// Style sheet, channel, own search engine and link combobox end to end: menu entry or speed
// bar -> dialog -> OK -> document (and the channel file).
#include "test_tag_dialogs_fixture.h"

#include "app/error_dialog.h"
#include "app/product.h"
#include "insert/channel_dialog.h"
#include "insert/field_form.h"
#include "insert/link_combobox.h"
#include "insert/search_engine.h"
#include "insert/search_link_dialogs.h"
#include "insert/style_sheet_dialog.h"
#include "program/register_features.h"
#include "support/file_bytes.h"
#include "widgets/speed_bar.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>

using namespace vq;
using vq::test::DialogFixture;
using vq::test::dq;

// One fixture is shared by all slots and set up again by init and torn down by cleanup for each
// test.
class TestBlockDialogs : public QObject {
    Q_OBJECT
    DialogFixture f;

    // Opens the channel dialog as a user sees it: shown, with the folder browser's answer.
    void channel(std::optional<QString> folder, std::function<void(TChannel *)> fill)
    {
        // The folder browser's answer is queued before show, because showing the dialog is what
        // asks for the folder. The lambda then waits until that answer is used up.
        f.runMenuWith<TChannel>("Channel1", [this, folder, fill](TChannel *d) {
            f.ui->expectFolder(folder);
            d->show();
            QTRY_VERIFY(f.ui->done());
            d->hide();
            d->show(); // activated again: no second browser
            QCoreApplication::processEvents();
            fill(d);
        });
    }

private slots:
    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    void styleSheetFromMenuAndSpeedBar()
    {
        f.runMenuWith<TStyle>("StyleSheet1", [](TStyle *d) {
            QCOMPARE(d->windowTitle(), QString("Style Sheet"));
            QCOMPARE(d->strip()->text(), QString("Insert a Style Sheet"));
            QCOMPARE(d->PageControl1->count(), 4);
            QCOMPARE(d->PageControl1->tabText(3), QString("Position"));
            d->setText("Element", "H1");
            d->setText("Fsize", "12");
            d->setText("Fsize1", "pt");
            d->setText("FColor", "#FF0000");
            d->setText("pz", "2");
            d->okButton()->click();
        });
        const std::string text = f.text();
        // The inserted block shows inside the brackets of f.text(). Element and measure fields
        // combine as in the builder tests.
        QVERIFY(text.starts_with("[<STYLE>H1 {\r\n      font-family: Arial;\r\n"
                                 "      font-size: 12pt;\r\n"));
        QVERIFY(text.find("      color: #FF0000;\r\n") != std::string::npos);
        QVERIFY(text.ends_with("      z-index: 2;\r\n      overflow: ;\r\n}  </STYLE>\r\n]"));
        // The speed bar runs the dialog modally. The scripted run clicks Cancel and returns the
        // dialog's result.
        f.ui->expectExec([](QDialog *d) {
            qobject_cast<TStyle *>(d)->cancelButton()->click();
            return d->result();
        });
        f.frame->SpeedBar1->button("SpeedItem67")->click(); // "Style Sheet Editor"
        // Cancel leaves the document as the menu run left it.
        QCOMPARE(f.text(), text);
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void channelWritesTheFileAndInsertsTheLink()
    {
        // The folder chosen shows in "Source Folder"; a folder typed there is the target.
        const QString chosen = f.files->path();
        // The subfolder is created first, so that typing it gives a folder the file can be written
        // to.
        const QString folder = chosen + "/typed";
        QVERIFY(QDir().mkpath(folder));
        channel(chosen, [folder](TChannel *d) {
            QCOMPARE(d->strip()->text(), QString("Insert a IE Channel - Works only with IE..."));
            // "Source" and Edit3 hold the same text, which the browser's answer filled in.
            QCOMPARE(d->fields()->text("Source"), d->Edit3->text().toStdString());
            QVERIFY(!d->Edit3->text().isEmpty());
            // A folder typed after browsing replaces the chosen one as the target.
            d->fields()->setText("Source", folder);
            d->fields()->setText("Edit1", "News");
            d->fields()->setText("Edit2", "intro.htm");
            d->okButton()->click();
        });
        QCOMPARE(f.text(), dq("[<A HREF='vq_channel.cdf'>Channel, Click here</A>]"));
        // Splitting at '\n' leaves each line's '\r', because the file is written with CRLF
        // endings.
        const QList<QByteArray> lines = test::readFile(folder + "/vq_channel.cdf").split('\n');
        QCOMPARE(lines.value(2), QByteArray("<A HREF=\"intro.htm\"></A>\r"));
        QCOMPARE(lines.value(3), lines.value(2));
        QCOMPARE(lines.value(4), QByteArray("<Title>News</Title>\r"));
        // The browsed folder gets no file once another folder is typed.
        QVERIFY(!QFile::exists(chosen + "/vq_channel.cdf"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    // No folder: said, nothing written or inserted, the dialog stays open and asks again.
    // A folder that cannot take the file: the error, nothing inserted, still open.
    void channelWithoutFolderOrUnwritable()
    {
        // The browser answers with no folder, so Edit3 stays empty.
        channel(std::nullopt, [this](TChannel *d) {
            // OK with no folder is expected to show a message and then ask for a folder again.
            f.ui->expectMessage();
            f.ui->expectFolder(std::nullopt);
            d->okButton()->click();
            QVERIFY(d->isVisible());
            // A plain file given as the folder makes writing the channel file fail with an error.
            const QString notAFolder = f.file("plain");
            test::writeFile(notAFolder, "x");
            d->Edit3->setText(notAFolder);
            f.ui->expectError();
            d->okButton()->click();
            QVERIFY(d->isVisible());
            d->cancelButton()->click();
        });
        // Neither failed OK nor the final Cancel inserted anything.
        QCOMPARE(f.text(), std::string("[]"));
        QVERIFY(!QFile::exists("/vq_channel.cdf"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void searchEngineAddAndOk()
    {
        f.runMenuWith<TSearch>("OwnSearchEngine1", [](TSearch *d) {
            QCOMPARE(d->windowTitle(), QString("Search Engine"));
            QCOMPARE(d->okButton()->objectName(), QString("SpeedButton3"));
            // The third entry is empty and is still added and numbered.
            const char *entries[][3] = {
                {"Home", "start", "index.htm"}, {"Say \"hi\"", "hi", "hi.htm"}, {"", "", ""}};
            for (auto &e : entries) {
                d->fields()->setText("E1", QString::fromUtf8(e[0]));
                d->fields()->setText("E2", e[1]);
                d->fields()->setText("E3", e[2]);
                d->addButton()->click();
                QCOMPARE(d->fields()->text("E1"), std::string());
            }
            // T1 shows the number given to the last entry added, which is "2" after three adds
            // starting from 0.
            QCOMPARE(d->T1->text(), QString("2"));
            d->okButton()->click();
        });
        // The expected text comes from the same builders. The empty third entry is written with
        // empty values at index 2.
        const std::string entries = searchEntryLines("0", {"Home", "start", "index.htm"}) +
                                    searchEntryLines("1", {"Say \"hi\"", "hi", "hi.htm"}) +
                                    searchEntryLines("2", {});
        QCOMPARE(f.text(), "[" + composeSearchEngine(entries) + "]");
        // Without any Add: the opening block directly followed by the closing one.
        f.doc->PlusMemo1.SetText("");
        f.ui->expectExec([](QDialog *d) {
            qobject_cast<TSearch *>(d)->okButton()->click();
            return d->result();
        });
        // The speed bar entry opens the same dialog modally. OK without any Add leaves only the
        // opening and closing blocks.
        f.frame->SpeedBar1->button("SpeedItem77")->click(); // "Search Engine"
        QCOMPARE(f.text(), composeSearchEngine(""));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void linkComboboxAddOkAndCancel()
    {
        f.runMenuWith<TLinkCombobox>("LinkCombobox1", [](TLinkCombobox *d) {
            QCOMPARE(d->strip()->text(), QString("Insert a Link Combobox"));
            d->fields()->setText("Edit1", "a.htm");
            d->fields()->setText("Edit2", "A");
            d->addButton()->click();
            // Add clears Edit1 for the next option.
            QCOMPARE(d->fields()->text("Edit1"), std::string());
            d->okButton()->click();
        });
        const std::string home = product::homePage().toStdString();
        const std::string title = product::homePageTitle().toStdString();
        QCOMPARE(f.text(),
                 "[" + composeLinkCombobox(home, title, dq("<OPTION VALUE='a.htm'>A\r\n")) + "]");
        // The first option is selected, and it carries the product's home page and title.
        QVERIFY(f.text().find(dq("<OPTION SELECTED VALUE='" + home + "'>" + title + "\r\n")) !=
                std::string::npos);
        const std::string before = f.text();
        // An Add followed by Cancel must not change the document.
        f.runMenuWith<TLinkCombobox>("LinkCombobox1", [](TLinkCombobox *d) {
            d->addButton()->click();
            d->cancelButton()->click();
        });
        QCOMPARE(f.text(), before);
        VQ_VERIFY_SCRIPT(*f.ui);
    }
};

VQ_APP_TEST_MAIN(TestBlockDialogs)
#include "test_block_dialogs.moc"
