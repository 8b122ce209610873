// The Tag Chooser end to end: one stay-on-top window, categories filling the tag list through
// "temp.vql", the Custom category, and what "&Apply" does with each kind of entry.
#include "app/product.h"
#include "insert/page_start_dialog.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tags/tag_chooser.h"
#include "tags/tag_tree_view.h"

#include <QAction>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>

using namespace vq;

class TestTagChooser : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    TTagchooser *chooser() { return frame_->findChild<TTagchooser *>(); }

    // Reads the chooser's tag list straight from its tree model, one entry per item at any level,
    // in tree order.
    QStringList page1() const
    {
        QStringList out;
        // chooser() is not const, hence the cast.
        for (const TreeTextItem &item :
             const_cast<TestTagChooser *>(this)->chooser()->Page1->treeModel()->tree())
            out << QString::fromStdString(item.text);
        return out;
    }

    void chooseCategory(const QString &name)
    {
        TTagchooser *c = chooser();
        // Only an exact, case-sensitive match of the category's caption is taken, and TreeNT1Click
        // is called by hand because setting the current item alone does not fill the list.
        const QList<QTreeWidgetItem *> found = c->Treeview1->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        c->Treeview1->setCurrentItem(found.first());
        c->TreeNT1Click();
    }

    void chooseTag(const QString &name)
    {
        // On a missing tag QVERIFY2 returns from this helper only, and the test goes on with
        // whatever was selected before.
        const int row = int(page1().indexOf(name));
        QVERIFY2(row >= 0, qPrintable(name));
        chooser()->Page1->selectPosition(std::size_t(row));
    }

    // Restarts the program in the same program folder.
    void restart()
    {
        // The old frame is destroyed before the new one is built. ui_, the environment and the
        // temporary folders stay, so the new frame sees the files the test wrote.
        frame_.reset();
        frame_ = std::make_unique<TFrameForm>();
        frame_->show();
    }

private slots:
    void init() { startApp(); }
    void cleanup()
    {
        stopApp();
        ProgramFolders::reset();
    }

    // Close (Button2) only hides the window; opening it again from the popup menu shows the same
    // single instance, still holding the Tables list.
    void oneStayOnTopWindow()
    {
        TEditForm *d = frame_->createDocument();
        trigger(d, "TagChooser1");
        TTagchooser *c = chooser();
        QVERIFY(c && c->isVisible() && !c->isModal());
        QCOMPARE(c->windowTitle(), QString("Tag Chooser"));
        QVERIFY(c->windowFlags() & Qt::WindowStaysOnTopHint);
        chooseCategory("Tables");
        c->Button2->click();
        QVERIFY(!c->isVisible());
        d->Popup.action("TagChooser1")->trigger();
        QCOMPARE(frame_->findChildren<TTagchooser *>().size(), 1);
        QVERIFY(c->isVisible());
        QCOMPARE(page1(), QStringList({"Table", "Row", "Data", "Caption"})); // kept while hidden
    }

    // Each category's entries are written as CRLF lines to temp.vql in the home folder and read
    // back into the list. No custom list exists in a fresh home folder, so "Custom" changes
    // nothing.
    void categoriesFillTheListThroughTempFile()
    {
        frame_->createDocument();
        chooseCategory("List");
        QCOMPARE(page1(), QStringList({"LIST", "UNORDERED", "ORDERED", "ITEM", "DEFINITION LIST",
                                       "DEFINITION TERM", "DEFINITION", "MENU"}));
        chooseCategory("Tables");
        QCOMPARE(page1(), QStringList({"Table", "Row", "Data", "Caption"}));
        QCOMPARE(test::readFile(ProgramFolders::homeFile("temp.vql")),
                 QByteArray("Table\r\nRow\r\nData\r\nCaption\r\n"));
        // No custom list yet: "Custom" leaves the list as it was.
        chooseCategory("Custom");
        QCOMPARE(page1(), QStringList({"Table", "Row", "Data", "Caption"}));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // Each row gives a category, one of its tags and the exact text that Apply puts into an empty
    // document.
    void applyInsertsFixedTexts_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("pair") << "Formatting And Layout"
                              << "BLOCKQUOTE"
                              << "<BLOCKQUOTE></BLOCKQUOTE>";
        QTest::newRow("start tag") << "Formatting And Layout"
                                   << "WBR"
                                   << "<WBR>";
        QTest::newRow("BR") << "Page Elements"
                            << "BR"
                            << "<BR>";
        QTest::newRow("SERVER") << "Page Composition"
                                << "SERVER"
                                << "<SERVER>";
        QTest::newRow("definition list") << "List"
                                         << "DEFINITION LIST"
                                         << "<DL><DT><DD></DL>";
        QTest::newRow("table row") << "Tables"
                                   << "Row"
                                   << "<TR></TR>";
    }
    void applyInsertsFixedTexts()
    {
        QFETCH(QString, category);
        QFETCH(QString, tag);
        QFETCH(QString, inserted);
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        chooseCategory(category);
        chooseTag(tag);
        chooser()->Button1->click();
        QCOMPARE(QString::fromStdString(d->PlusMemo1.Text()), inserted);
        // The selection survives Apply, so the double-click inserts the same entry again: "WBR"
        // gives "<WBR>", then "<WBR><WBR>".
        emit chooser()->Page1->doubleClicked(chooser()->Page1->currentIndex());
        QCOMPARE(QString::fromStdString(d->PlusMemo1.Text()), inserted + inserted);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void applyOpensDialogs()
    {
        TEditForm *d = frame_->createDocument();
        QStringList opened;
        auto record = [&opened](QDialog *dialog) {
            // The star marks a ThtmlStart, so the check tells the page start builder apart by type
            // and not only by object name.
            opened << dialog->objectName() + (qobject_cast<ThtmlStart *>(dialog) ? "*" : "");
            return 0;
        };
        ui_->expectExec(record);
        ui_->expectExec(record);
        ui_->expectExec(record);
        chooseCategory("Formatting And Layout");
        chooseTag("FONT");
        chooser()->Button1->click();
        chooseCategory("Forms");
        chooseTag("COMBOBOX");
        chooser()->Button1->click();
        chooseCategory("Page Composition");
        chooseTag("BODY");
        chooser()->Button1->click();
        QCOMPARE(opened, QStringList({"TSkrift", "TFormCombobox", "htmlStart*"}));
        // Even though record answers 0 for every dialog, the BODY entry leaves the document
        // holding the product's default page.
        QCOMPARE(d->PlusMemo1.Text(), product::defaultPage());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // Table, LIST and the script editors click their menu entries: nothing while an entry is
    // disabled, the entry's own command once it is enabled.
    void applyClicksMenuEntries()
    {
        TEditForm *d = frame_->createDocument();
        QAction *entry = d->Menus.action("TabelEditor1");
        int clicks = 0;
        connect(entry, &QAction::triggered, this, [&clicks] { ++clicks; });
        chooseCategory("Tables");
        chooseTag("Table");
        // The entry's own state is restored afterwards, so nothing else depends on this test's
        // changes.
        const bool enabledBefore = entry->isEnabled();
        entry->setEnabled(false);
        chooser()->Button1->click();
        QCOMPARE(clicks, 0);
        entry->setEnabled(true);
        chooser()->Button1->click();
        QCOMPARE(clicks, 1);
        entry->setEnabled(enabledBefore);
        // The other three entries are only checked to exist; they are not clicked.
        for (const char *name : {"ListEditor1", "JavaScriptEditor1", "VBScriptEditor1"})
            QVERIFY(d->Menus.contains(name));
    }

    void applyWithoutSelectionOrDocumentDoesNothing()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        chooseCategory("Page Elements");
        chooser()->Button1->click(); // nothing chosen
        QCOMPARE(d->PlusMemo1.Text(), std::string());
        d->PlusMemo1.SetModified(false);
        // With modified cleared, closing asks no save question. The close may be deferred, hence
        // QTRY_VERIFY.
        d->close();
        QTRY_VERIFY(frame_->documents().isEmpty());
        // With no document left, any dialog these tags opened would reach exec with no step queued
        // and be recorded as unexpected.
        for (const char *tag : {"BR", "IMG"}) {
            chooseTag(tag);
            chooser()->Button1->click();
        }
        VQ_VERIFY_SCRIPT(*ui_); // no dialog opened
    }

    // Custom entries insert byte for byte, unless one is a name of the table. A list saved in
    // an earlier run shows from the start.
    void customListAfterRestart()
    {
        // Five entries, one of them indented a level. "BR" is a name of the table and inserts
        // "<BR>"; "br" does not match, so it inserts "br" as written. Position 0 inserts the A
        // line byte for byte, and position 2 inserts `level "2"` without its tab.
        const QByteArray list = "<A HREF=\"x\" TITLE='a&b'>\xC3\xA9</A>\r\nBR\r\n\tlevel \"2\"\r\n"
                                "<TITLE>\r\nbr\r\n";
        test::writeFile(ProgramFolders::homeFile("customtags.vql"), list);
        restart();
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        QCOMPARE(chooser()->customPath(), ProgramFolders::homeFile("customtags.vql"));
        chooseCategory("Custom");
        QCOMPARE(page1().size(), 5);
        for (const char *tag : {"BR", "br"}) {
            chooseTag(tag);
            chooser()->Button1->click();
        }
        chooser()->Page1->selectPosition(0);
        chooser()->Button1->click();
        chooser()->Page1->selectPosition(2);
        chooser()->Button1->click();
        QCOMPARE(QByteArray::fromStdString(d->PlusMemo1.Text()),
                 QByteArray("<BR>br<A HREF=\"x\" TITLE='a&b'>\xC3\xA9</A>level \"2\""));

        // "<TITLE>" opens the page start builder without a modal run, so no exec step is queued
        // and the visible ThtmlStart is looked up instead.
        chooseTag("<TITLE>");
        chooser()->Button1->click(); // the page start builder, left open
        ThtmlStart *pageStart = nullptr;
        for (ThtmlStart *w : frame_->findChildren<ThtmlStart *>())
            pageStart = w->isVisible() ? w : pageStart;
        QVERIFY(pageStart && !pageStart->isModal());
        pageStart->close();
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void brokenCustomListsAreReported_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("shown");
        // The first row keeps "a", read before the bad level. An empty `file` makes the path a
        // folder.
        QTest::newRow("level jump") << QByteArray("a\r\n\t\t\tb\r\n") << QStringList({"a"});
        QTest::newRow("binary stream") << QByteArray("\x0DTNT\x0D\x00\x01", 7) << QStringList();
        QTest::newRow("folder") << QByteArray() << QStringList();
    }
    void brokenCustomListsAreReported()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, shown);
        const QString path = ProgramFolders::homeFile("customtags.vql");
        if (file.isEmpty())
            QDir().mkpath(path);
        else
            test::writeFile(path, file);
        // Set by hand because the frame read the home folder before the file was written here.
        chooser()->setCustomPath(path);
        // Each broken form is reported through exactly one message.
        ui_->expectMessage();
        chooseCategory("Custom");
        QCOMPARE(page1(), shown);
        VQ_VERIFY_SCRIPT(*ui_);
        // After the failed load the chooser still fills its list from another category.
        chooseCategory("Tables"); // still usable
        QCOMPARE(page1().size(), 4);
    }
};

VQ_APP_TEST_MAIN(TestTagChooser)
#include "test_tag_chooser.moc"
