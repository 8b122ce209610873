// The history browser end to end: the browsers' locked databases found in a fixture home, the
// tree's levels and order, shortening, tool tips, the fields, "&Ok" and the scrolling panel.
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/history/browser_fixtures.h"
#include "tools/history/history_dialog.h"
#include "tools/history/history_tree_look.h"
#include "tools/history/tree_scroll_panel.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

using namespace vq;
using vq::test::FixtureVisit;

namespace {

// Returns the column-0 text of each direct child, in tree order.
QStringList texts(const QTreeWidgetItem *parent)
{
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i)
        out << parent->child(i)->text(0);
    return out;
}

// The mouse resting on the item: the tree's hint request.
QString pointAt(TIETOURL *d, QTreeWidgetItem *item)
{
    // Scrolling first makes the item's rectangle visible, so its centre is a real point in the
    // viewport.
    d->Tree3->scrollToItem(item);
    const QPoint pos = d->Tree3->visualItemRect(item).center();
    // The view receives this tool-tip help event when the mouse rests on the item. Sending it
    // synchronously means QToolTip::text() can be read right after.
    QHelpEvent help(QEvent::ToolTip, pos, d->Tree3->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(d->Tree3->viewport(), &help);
    return QToolTip::text();
}

} // namespace

// startApp, stopApp, file, trigger, frame_ and ui_ come from AppFixture.
class TestHistoryDialog : public QObject, protected vq::test::AppFixture {
    Q_OBJECT
    QByteArray home_, config_;
    // Each fixture stays at a fixed address while the vector grows. Clearing the vector closes the
    // connections and releases their locks.
    std::vector<std::unique_ptr<test::LockedBrowserDatabase>> live_;

    // 359 characters, far wider than the tree, so it always has to be shortened.
    QString longTitle() const { return QString("A very long title ").repeated(20).trimmed(); }

    // Firefox and Chromium profiles, each database locked as by a running browser; a second
    // Chromium profile's history is damaged.
    void makeBrowsers()
    {
        // This is the same folder that init points HOME at.
        const QString home = file("home");
        const QDateTime today = QDateTime::currentDateTime();
        const QDateTime yesterday = today.addDays(-1);
        // Names a default profile whose folder, ab12.default, is given relative to the ini file.
        test::writeProfileFile(home + "/.mozilla/firefox/profiles.ini",
                               "[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=default\n"
                               "IsRelative=1\nPath=ab12.default\nDefault=1\n");
        live_.push_back(std::make_unique<test::LockedBrowserDatabase>(
            home + "/.mozilla/firefox/ab12.default/places.sqlite",
            test::firefoxRows({{"Tom & Jerry <b>", "http://www.example.com/a?q=\"x\"", today},
                               {longTitle(), "http://long.example/", today}})));
        live_.push_back(std::make_unique<test::LockedBrowserDatabase>(
            home + "/.config/chromium/Default/History",
            test::chromiumRows({{"another", "http://www.example.com/b", today},
                                {"Alpha", "https://a.example/", yesterday}})));
        // A failing QVERIFY2 in a helper only returns from the helper; the calling test carries
        // on.
        for (const auto &db : live_)
            QVERIFY2(db->error.isEmpty(), qPrintable(db->error));
        // A second profile whose History file holds seven bytes of text instead of a database.
        QDir().mkpath(home + "/.config/chromium/Profile 1");
        test::writeFile(home + "/.config/chromium/Profile 1/History", "damaged");
    }

    // The tree, its tool tips and the fields, as the user meets them.
    void browse(TIETOURL *d)
    {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QTreeWidget *tree = d->Tree3;
        // There are visits only from today and yesterday, so exactly two periods appear.
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem *today = tree->topLevelItem(0);
        QTreeWidgetItem *yesterday = tree->topLevelItem(1);
        QCOMPARE(today->text(0), "Today");
        QCOMPARE(yesterday->text(0), "Yesterday");
        QVERIFY(!today->isExpanded() && !yesterday->isExpanded());
        QCOMPARE(tree->currentItem(), today);
        QCOMPARE(texts(today), QStringList({"long.example", "www.example.com"}));
        QTreeWidgetItem *site = today->child(1);
        QCOMPARE(texts(site), QStringList({"another", "Tom & Jerry <b>"}));
        QCOMPARE(texts(yesterday->child(0)), QStringList{"Alpha"});

        // One branch open at a time.
        yesterday->setExpanded(true);
        today->setExpanded(true);
        site->setExpanded(true);
        // Opening Today closed Yesterday, while opening a site inside Today left Today open.
        QVERIFY(!yesterday->isExpanded());

        // The long title is cut to the tree's width.
        const QString cut = today->child(0)->child(0)->text(0);
        QVERIFY(cut.endsWith("...") && longTitle().startsWith(cut.chopped(3)));
        // The bound this test uses: the text's width plus two indentation levels plus 40 pixels
        // must fit Panel1's client width.
        QVERIFY(d->Tree3->fontMetrics().horizontalAdvance(cut) + 2 * tree->indentation() + 40 <=
                d->Panel1->clientWidth());

        // Pointing at a period puts its name in Edit1 and clears Edit2.
        QCOMPARE(pointAt(d, yesterday), "visited pages on Yesterday");
        QCOMPARE(d->Edit1->text(), "Yesterday");
        QCOMPARE(d->Edit2->text(), "");
        QCOMPARE(pointAt(d, site), "www.example.com visited pages");
        // The tip shows the raw title and the address joined by CRLF. The fields show the title
        // HTML-escaped and the address with its quotes percent-encoded.
        QCOMPARE(pointAt(d, site->child(1)), "Tom & Jerry <b>\r\nhttp://www.example.com/a?q=\"x\"");
        QCOMPARE(d->Edit1->text(), "Tom &amp; Jerry &lt;b&gt;");
        QCOMPARE(d->Edit2->text(), "http://www.example.com/a?q=%22x%22");
    }

private slots:
    // HOME is moved to a folder inside the fixture and XDG_CONFIG_HOME is unset; both values are
    // saved first.
    void init()
    {
        startApp();
        home_ = qgetenv("HOME");
        config_ = qgetenv("XDG_CONFIG_HOME");
        QDir().mkpath(file("home"));
        qputenv("HOME", file("home").toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }
    void cleanup()
    {
        // The locked databases are released before the app stops.
        live_.clear();
        stopApp();
        qputenv("HOME", home_);
        // An empty saved value is treated as unset, so the variable is removed rather than
        // restored as empty.
        if (config_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config_);
    }

    void browsesAndInsertsALink()
    {
        makeBrowsers();
        TEditForm *doc = frame_->createDocument();
        doc->PlusMemo1.SetText("");
        ui_->expectMessage(); // the damaged profile
        // The callback is handed the dialog when it runs and returns the dialog's result. Here it
        // browses and then presses Button1.
        ui_->expectExec([&](QDialog *dialog) {
            auto *d = qobject_cast<TIETOURL *>(dialog);
            browse(d);
            d->Button1->click();
            return d->result();
        });
        trigger(doc, "IEHistoryURL1");
        // The anchor uses the escaped title and the encoded address that Edit1 and Edit2 held
        // after the last hover.
        QCOMPARE(QString::fromStdString(doc->PlusMemo1.Text()),
                 "<A HREF=\"http://www.example.com/a?q=%22x%22\">Tom &amp; Jerry &lt;b&gt;</A>");
        // The message about the damaged profile names it by browser and by profile folder.
        QVERIFY(ui_->shown.first().text.contains("Chromium (Profile 1)"));

        // The shortened title becomes the link text; what the user types stays as typed.
        doc->PlusMemo1.SetText("");
        ui_->expectMessage();
        ui_->expectExec([&](QDialog *dialog) {
            auto *d = qobject_cast<TIETOURL *>(dialog);
            // Today's first site, long.example, and its only page.
            QTreeWidgetItem *page = d->Tree3->topLevelItem(0)->child(0)->child(0);
            d->Tree3->setCurrentItem(page); // keys choose as the mouse does
            // Edit2 holds raw quotes, and they are inserted inside HREF unchanged.
            d->Edit2->setText("x \"y\"");
            d->Button1->click();
            return d->result();
        });
        trigger(doc, "IEHistoryURL1");
        const QString inserted = QString::fromStdString(doc->PlusMemo1.Text());
        QVERIFY2(inserted.startsWith("<A HREF=\"x \"y\"\">A very long title") &&
                     inserted.endsWith("...</A>"),
                 qPrintable(inserted));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void noBrowserSaysSo()
    {
        // HOME points at an empty folder, so the action only shows a message.
        ui_->expectMessage();
        trigger(frame_->createDocument(), "IEHistoryURL1");
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // The tree moves inside its panel: the buttons move it by one item, a chosen node comes
    // into view, collapsing brings it back; Escape closes.
    void scrollsInsideThePanel()
    {
        // One site with 30 pages, "page 00" to "page 29", all at the same address.
        HistorySite site{"many.example", {}};
        for (int i = 0; i < 30; ++i)
            site.pages.append({QString("page %1").arg(i, 2, 10, QChar('0')), "http://many/"});
        TIETOURL d(*frame_);
        // fill loads periods directly, without reading any database.
        d.fill({{"Today", {site}}, {"Yesterday", {}}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        TreeScrollPanel *panel = d.Panel1;
        // While collapsed, both periods fit, so neither scroll button is enabled.
        QVERIFY(!panel->UpButton->isEnabled() && !panel->DownButton->isEnabled());

        QTreeWidgetItem *today = d.Tree3->topLevelItem(0);
        today->setExpanded(true);
        today->child(0)->setExpanded(true);
        // Today, the site, 30 pages and Yesterday make 33 rows of HistoryItemHeight each, plus the
        // frame on both sides. The tree is sized to hold all its rows.
        QCOMPARE(d.Tree3->height(), 33 * HistoryItemHeight + 2 * d.Tree3->frameWidth());
        QVERIFY(!panel->UpButton->isEnabled() && panel->DownButton->isEnabled());
        panel->DownButton->click();
        // One click moves the tree up by exactly one item height.
        QCOMPARE(panel->treeTop(), -HistoryItemHeight);
        QVERIFY(panel->UpButton->isEnabled());

        QTreeWidgetItem *last = today->child(0)->child(29);
        d.Tree3->setCurrentItem(last);
        // Choosing the last page moves the tree until the bottom of that row, plus the frame,
        // meets the bottom of the tree's parent.
        QCOMPARE(d.Tree3->y() + d.Tree3->visualItemRect(last).bottom() + 1 + d.Tree3->frameWidth(),
                 d.Tree3->parentWidget()->height());
        QVERIFY(panel->DownButton->isEnabled()); // "Yesterday" is still below
        d.Tree3->setCurrentItem(d.Tree3->topLevelItem(1));
        // Yesterday is the last row, so once it is chosen nothing remains below.
        QVERIFY(!panel->DownButton->isEnabled());

        today->setExpanded(false);
        // Collapsing shrinks the tree back, and its top returns to 0.
        QCOMPARE(panel->treeTop(), 0);
        QVERIFY(!panel->UpButton->isEnabled() && !panel->DownButton->isEnabled());

        // Escape rejects the dialog and hides it.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
};

VQ_APP_TEST_MAIN(TestHistoryDialog)
#include "test_history_dialog.moc"
