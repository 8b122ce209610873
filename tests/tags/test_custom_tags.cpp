// The custom tag lists end to end: the creators with their New item dialogs, the custom tags
// windows, the Tag Chooser's "Custom", XML Text, and list files that must not be lost.
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tags/custom_tag_windows.h"
#include "tags/tag_chooser.h"
#include "tags/tag_tree_view.h"
#include "tags/xml_text_dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace vq;

namespace {

// The New item dialog as a user answers it: types `caption`, then presses "&Ok" or not.
std::function<int(QDialog *)> typeCaption(const QString &caption, bool ok = true)
{
    return [caption, ok](QDialog *dialog) {
        auto *newItem = qobject_cast<TNewItemDialog *>(dialog);
        newItem->Edit1->setText(caption);
        if (ok)
            newItem->Button1->click();
        return dialog->result();
    };
}

QStringList texts(TagTreeView *view)
{
    QStringList out;
    for (const TreeTextItem &item : view->treeModel()->tree())
        out << QString::fromStdString(item.text);
    return out;
}

} // namespace

class TestCustomTags : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    QString list(const char *name = "customtags.vql") { return ProgramFolders::homeFile(name); }
    TTagCreator *creator(const char *objectName)
    {
        return frame_->findChild<TTagCreator *>(objectName);
    }
    TCustomTagsWindow *window(const char *objectName)
    {
        return frame_->findChild<TCustomTagsWindow *>(objectName);
    }
    // The creator's modal run as a user acts in it: `user`, then "&Close".
    static std::function<int(QDialog *)> inCreator(std::function<void(TTagCreator *)> user)
    {
        return [user](QDialog *dialog) {
            auto *c = qobject_cast<TTagCreator *>(dialog);
            user(c);
            c->Button1->click();
            return 0;
        };
    }

private slots:
    void init() { startApp(); }
    void cleanup()
    {
        stopApp();
        ProgramFolders::reset();
    }

    // Two entries made in turn and Close: two lines in that order, and the chooser's "Custom"
    // shows them. Closing the New item dialog without "&Ok", or with no text, adds nothing.
    void creatorMakesTheList()
    {
        TEditForm *d = frame_->createDocument();
        ui_->expectExec(inCreator([](TTagCreator *c) {
            QCOMPARE(c->windowTitle(), QString("Tag Creator"));
            for (int i = 0; i < 4; ++i)
                c->SpeedButton1->click();
        }));
        ui_->expectExec(typeCaption("<HR SIZE=\"2\">"));
        ui_->expectExec(typeCaption("never added", false));
        ui_->expectExec(typeCaption(" \t "));
        ui_->expectExec(typeCaption("\t  <P CLASS=\"x\">é"));
        trigger(d, "CustomTagsCreator1");
        QCOMPARE(test::readFile(list()),
                 QByteArray("<HR SIZE=\"2\">\r\n<P CLASS=\"x\">\xC3\xA9\r\n"));
        auto *chooser = frame_->findChild<TTagchooser *>();
        QCOMPARE(chooser->customPath(), list());
        chooser->Treeview1->setCurrentItem(chooser->Treeview1->topLevelItem(6));
        chooser->TreeNT1Click();
        QCOMPARE(texts(chooser->Page1), QStringList({"<HR SIZE=\"2\">", "<P CLASS=\"x\">é"}));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void newEntryGoesAfterTheSelectedOnesLastSibling()
    {
        TEditForm *d = frame_->createDocument();
        test::writeFile(list(), "one\r\n\tsub\r\ntwo\r\nthree\r\n");
        ui_->expectExec(inCreator([](TTagCreator *c) {
            c->TreeView1->selectPosition(0);
            c->SpeedButton1->click();
            c->TreeView1->selectPosition(1); // "sub": its subtree goes
            c->SpeedButton2->click();
        }));
        ui_->expectExec(typeCaption("four"));
        trigger(d, "CustomTagsCreator1");
        QCOMPARE(test::readFile(list()), QByteArray("one\r\ntwo\r\nthree\r\nfour\r\n"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // A list read only in part is not cut down: closing leaves it, Save asks first.
    void partlyReadListIsKept()
    {
        TEditForm *d = frame_->createDocument();
        const QByteArray file = "a\r\n\t\t\tb\r\nc\r\n";
        test::writeFile(list(), file);
        ui_->expectMessage(); // "Invalid item level assignment", on loading
        ui_->expectExec(inCreator([](TTagCreator *) {}));
        trigger(d, "CustomTagsCreator1");
        QCOMPARE(ui_->shown.last().text, QString("Invalid item level assignment"));
        QCOMPARE(test::readFile(list()), file);

        ui_->expectExec(inCreator([&](TTagCreator *c) {
            c->SpeedButton3->click();
            QCOMPARE(test::readFile(list()), file);
            c->SpeedButton3->click();
        }));
        ui_->expectAnswer(Answer::No);
        ui_->expectAnswer(Answer::Yes);
        trigger(d, "CustomTagsCreator1");
        QCOMPARE(test::readFile(list()), QByteArray("a\r\n"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // Deeper than a view shows: the part shown is read in part, so the file stays as it was.
    void deepAndLongLists()
    {
        TEditForm *d = frame_->createDocument();
        QByteArray deep;
        for (int i = 0; i < 150; ++i)
            deep += QByteArray(i, '\t') + "n\r\n";
        test::writeFile(list(), deep);
        ui_->expectMessage();
        ui_->expectExec(inCreator([](TTagCreator *c) {
            QCOMPARE(int(c->TreeView1->treeModel()->tree().size()), kMaxListLevel + 1);
        }));
        trigger(d, "CustomTagsCreator1");
        QCOMPARE(test::readFile(list()), deep);
        VQ_VERIFY_SCRIPT(*ui_);

        QByteArray lines;
        for (int i = 0; i < 1'000'000; ++i)
            lines += i % 3 ? "\tm\r\n" : "c\r\n";
        const QString asp = list("customtags_asp.vql");
        test::writeFile(asp, lines);
        trigger(d, "ASPCustomTags1");
        TCustomTagsWindow *w = window("Taspcustomtags");
        QCOMPARE(w->TreeView1->treeModel()->tree().size(), std::size_t(1'000'000));
        ui_->expectExec(inCreator([](TTagCreator *) {}));
        w->SpeedButton1->click();
        QCOMPARE(test::readFile(asp), lines);
        w->close();
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void failedSaveIsReportedAndTheCreatorCloses()
    {
        TEditForm *d = frame_->createDocument();
        ui_->expectExec(inCreator([this](TTagCreator *c) {
            c->SpeedButton1->click();
            QDir().mkpath(list()); // the file cannot be replaced now
        }));
        ui_->expectExec(typeCaption("x"));
        ui_->expectMessage();
        trigger(d, "CustomTagsCreator1");
        QVERIFY(!creator("TTagCreator")->isVisible());
        QVERIFY(QFileInfo(list()).isDir());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // The window inserts and stays open; it shows the file as of its last showing, and what
    // its own creator saved. The XML and ASP lists never reach the chooser.
    void customTagsWindows()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        test::writeFile(list("customtags_xml.vql"), "<item id=\"1\"/>\r\n");
        trigger(d, "XMLCustomTags1");
        TCustomTagsWindow *w = window("Txmlcustomtags");
        QVERIFY(w && w->isVisible() && !w->isModal());
        QCOMPARE(w->windowTitle(), QString("XML Custom Tags"));
        w->Button1->click(); // nothing selected
        w->TreeView1->selectPosition(0);
        w->Button1->click();
        emit w->TreeView1->doubleClicked(w->TreeView1->currentIndex());
        QVERIFY(w->isVisible());
        QCOMPARE(d->PlusMemo1.Text(), std::string("<item id=\"1\"/><item id=\"1\"/>"));

        test::writeFile(list("customtags_xml.vql"), "<a/>\r\n");
        QCOMPARE(texts(w->TreeView1), QStringList({"<item id=\"1\"/>"}));
        trigger(d, "XMLCustomTags1");
        QCOMPARE(texts(w->TreeView1), QStringList({"<a/>"}));

        ui_->expectExec(inCreator([](TTagCreator *c) {
            c->TreeView1->selectPosition(0);
            c->SpeedButton2->click();
        }));
        w->SpeedButton1->click();
        QVERIFY(texts(w->TreeView1).isEmpty());
        QCOMPARE(test::readFile(list("customtags_xml.vql")), QByteArray());
        QVERIFY(frame_->findChild<TTagchooser *>()->customPath().isEmpty());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void xmlTextInsertsAsTyped()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        ui_->expectExec([](QDialog *dialog) {
            auto *x = qobject_cast<Txmltext *>(dialog);
            x->Memo1->setPlainText("<a>&amp;\n  é</a>");
            x->Button1->click();
            return dialog->result();
        });
        ui_->expectExec([](QDialog *dialog) {
            auto *x = qobject_cast<Txmltext *>(dialog);
            x->Memo1->setPlainText("cancelled");
            x->Button2->click();
            return dialog->result();
        });
        trigger(d, "Text2");
        trigger(d, "Text2");
        QCOMPARE(d->PlusMemo1.Text(), std::string("<a>&amp;\r\n  \xC3\xA9</a>"));
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestCustomTags)
#include "test_custom_tags.moc"
