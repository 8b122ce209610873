// Tools › File Search... end to end: the results list, Edit, Insert as Link and closing.
#include "file_tree.h"
#include "support/app_fixture.h"
#include "tools/file_search/search_file_dialog.h"
#include "widgets/folder_lookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace vq;

// Runs the File Search window end to end. init and cleanup run around each test function, so every
// test gets a fresh app and a fresh tree under file("tree").
class TestSearchFile : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    TSearchFile *open(TEditForm *d)
    {
        // Triggers the "SearchFiles1" action on the document. It returns the last TSearchFile
        // found under frame_, or nullptr when none was made.
        trigger(d, "SearchFiles1");
        const QList<TSearchFile *> windows = frame_->findChildren<TSearchFile *>();
        return windows.isEmpty() ? nullptr : windows.last();
    }
    TSearchFile *searched(TEditForm *d)
    {
        TSearchFile *w = open(d);
        w->Dir->setText(file("tree"));
        // SpeedButton1 is the search button. The callers check the results right after the click,
        // so the search has finished by the time click() returns.
        w->SpeedButton1->click();
        return w;
    }

private slots:
    void init()
    {
        startApp();
        test::makeSearchTree(file("tree"));
    }
    void cleanup() { stopApp(); }

    void opensWithoutWaitingAndStaysOnTop()
    {
        TSearchFile *w = open(frame_->createDocument());
        QVERIFY(w && w->isVisible() && !w->isModal());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w->windowTitle(), QStringLiteral("Search"));
        QCOMPARE(w->findChild<QLabel *>("StripLabel")->text(), QStringLiteral("File Search"));
        QCOMPARE(w->Mask->text(), QStringLiteral("*.htm"));
        QCOMPARE(w->Dir->text(), QDir::homePath());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void resultsAccumulateAcrossSearches()
    {
        TSearchFile *w = searched(frame_->createDocument());
        // 8 is the full "*.htm" list from the collector test, with ".hidden.htm" first.
        QCOMPARE(w->ListBox1->count(), 8);
        QCOMPARE(w->ListBox1->item(0)->text(), file("tree/.hidden.htm"));
        w->Mask->setText("?.htm");
        w->SpeedButton1->click();
        // A second search appends to the list instead of clearing it. "?.htm" adds A.HTM, b.htm,
        // sub/z.htm, sub/deep/y.htm and Sub2/x.htm, so 8 + 5 = 13, and the new results start at
        // row 8.
        QCOMPARE(w->ListBox1->count(), 13);
        QCOMPARE(w->ListBox1->item(8)->text(), file("tree/A.HTM"));
        QVERIFY(w->SpeedButton1->isEnabled());
    }

    void editOpensTheSelectedEntry()
    {
        TEditForm *d = frame_->createDocument();
        TSearchFile *w = searched(d);
        const int before = int(frame_->documents().size());
        w->SpeedButton2->click(); // nothing selected: nothing opens
        QCOMPARE(int(frame_->documents().size()), before);
        // Rows follow the collector's order: .hidden.htm, A.HTM, b.htm, link.htm,
        // match.htm/inner.htm, sub/z.htm. So row 5 is sub/z.htm.
        w->ListBox1->setCurrentRow(5); // sub/z.htm
        w->SpeedButton2->click();
        QCOMPARE(int(frame_->documents().size()), before + 1);
        QCOMPARE(frame_->channel(ShellChannel::Edit2).text(), file("tree/sub/z.htm").toStdString());
        QCOMPARE(frame_->currentDocument()->fileName(), file("tree/sub/z.htm"));
        QCOMPARE(frame_->currentDocument()->memo().Text(), std::string("<p>x</p>"));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void insertAsLinkPutsTheSelectedPathIntoTheDocument()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        TSearchFile *w = searched(d);
        w->SpeedButton3->click(); // nothing selected: nothing inserted, no error
        QCOMPARE(d->PlusMemo1.Text(), std::string());
        // Row 1 is A.HTM. The same path serves as both the link target and the link text.
        w->ListBox1->setCurrentRow(1);
        w->SpeedButton3->click();
        const std::string path = file("tree/A.HTM").toStdString();
        QCOMPARE(d->PlusMemo1.Text(), "<A HREF=\"" + path + "\">" + path + "</A>");
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // Closing mid-search stops it; "Search" cannot be pressed again meanwhile.
    void closingStopsTheSearch()
    {
        // QPointer because closing destroys the window; QTRY_VERIFY waits until the deletion has
        // happened.
        QPointer<TSearchFile> w = open(frame_->createDocument());
        w->Dir->setText(file("tree"));
        bool searchEnabledMeanwhile = true;
        // When the first result row arrives mid-search, this records whether Search is enabled and
        // then clicks Close (SpeedButton4). The search must then stop, so exactly one row remains.
        connect(w->ListBox1->model(), &QAbstractItemModel::rowsInserted, w, [&] {
            searchEnabledMeanwhile = w->SpeedButton1->isEnabled();
            w->SpeedButton4->click();
        });
        w->SpeedButton1->click();
        QVERIFY(!searchEnabledMeanwhile);
        QCOMPARE(w->ListBox1->count(), 1);
        QTRY_VERIFY(w.isNull());
    }
};

VQ_APP_TEST_MAIN(TestSearchFile)
#include "test_search_file.moc"
