// The generated search engine and style block in the preview's browser engine: the page
// really searches, and the style rule takes effect.
#include "app/error_dialog.h"
#include "insert/search_engine.h"
#include "insert/style_sheet.h"
#include "panels/preview_html.h"
#include "program/register_features.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "support/page_script.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace vq;

namespace {
// Milliseconds allowed for each load, script run or search before a wait gives up.
constexpr int Timeout = 15000;
} // namespace

class TestBlockPagesBrowser : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<TPreviewHTML> browser_;
    // Counted by OnAfterNavigate. It is also used to name page files, so that each open writes a
    // new file.
    int loads_ = 0;

    QWebEngineView *view() const { return qobject_cast<QWebEngineView *>(browser_->view()); }

    // Polls every 20 ms until the load count reaches count or the deadline passes. It reports
    // whether the count was reached.
    bool waitForLoads(int count)
    {
        QDeadlineTimer deadline(Timeout);
        while (loads_ < count && !deadline.hasExpired())
            QTest::qWait(20);
        return loads_ >= count;
    }

    QVariant js(const QString &script)
    {
        return test::runPageScript(view()->page(), script, Timeout);
    }

    bool open(const std::string &html)
    {
        // Naming the file after loads_ gives each open a distinct path, so the browser really
        // navigates again.
        const QString path = dir_.filePath(QString("page%1.htm").arg(loads_));
        test::writeFile(path.toStdString(), "<HTML><BODY>\r\n" + html + "</BODY></HTML>\r\n");
        const int before = loads_;
        browser_->Navigate(path);
        // Each open is done once one more navigation has finished.
        return waitForLoads(before + 1);
    }

    // Types into the search bar and presses its button; the result page replaces the page.
    QString search(const QString &words)
    {
        // Fills the search bar's "pia" field and clicks its "search" button by script.
        js("document.forms.searchbar.pia.value = '" + words +
           "'; document.forms.searchbar.search.click();");
        QDeadlineTimer deadline(Timeout);
        // Polls until the result page has replaced the search page. Its title marks it.
        while (js("document.title").toString() != "Search Result!" && !deadline.hasExpired())
            QTest::qWait(20);
        return js("document.body.innerText").toString();
    }

private slots:
    void init()
    {
        browser_ = std::make_unique<TPreviewHTML>();
        browser_->OnAfterNavigate = [this] { ++loads_; };
        browser_->resize(800, 600);
        browser_->show();
        // The view is null when the browser engine could not start, and the failure shows
        // engineError.
        QVERIFY2(view(), qPrintable(browser_->engineError()));
    }
    void cleanup() { browser_.reset(); }

    void searchPageFindsAKeywordAndGoesBack()
    {
        const std::string entries =
            searchEntryLines("0", {"Home page", "start Welcome", "index.htm"}) +
            searchEntryLines("1", {"Quote \"page\"", "misc", "other.htm"}) +
            searchEntryLines("2", {"Stars * and | bars", "odd", "a*b|c.htm"});
        QVERIFY(open(composeSearchEngine(entries)));
        // Lowercase "welcome" finds the keyword "Welcome". Only the matching entry and its url are
        // listed.
        const QString hits = search("welcome");
        QVERIFY2(hits.contains("Home page") && hits.contains("index.htm") &&
                     hits.contains("welcome") && !hits.contains("other.htm"),
                 qPrintable(hits));
        QVERIFY(!hits.contains("0 Document found!"));

        const int before = loads_;
        // The result page's back button navigates to the search page again, which counts as one
        // more load.
        js("document.forms[0].back.click()");
        QVERIFY(waitForLoads(before + 1));
        // Waits until the search bar exists again before the next search.
        QTRY_VERIFY_WITH_TIMEOUT(js("!!document.forms.searchbar").toBool(), Timeout);
        // Two words: "misc" matches entry 1 even though "nothing" matches none.
        const QString none = search("nothing misc");
        // The quoted description survived as text, so the script ran whole.
        QVERIFY2(none.contains("Quote \"page\"") && none.contains("other.htm"), qPrintable(none));
        const int again = loads_;
        js("document.forms[0].back.click()");
        QVERIFY(waitForLoads(again + 1));
        QTRY_VERIFY_WITH_TIMEOUT(js("!!document.forms.searchbar").toBool(), Timeout);
        QVERIFY(search("nothing").contains("0 Document found!"));
        const int third = loads_;
        js("document.forms[0].back.click()");
        QVERIFY(waitForLoads(third + 1));
        QTRY_VERIFY_WITH_TIMEOUT(js("!!document.forms.searchbar").toBool(), Timeout);
        // Stars and bars in an entry stay in that entry's hit.
        const QString odd = search("odd");
        QVERIFY2(odd.contains("Stars * and | bars") && odd.contains("a*b|c.htm odd"),
                 qPrintable(odd));
    }

    void styleBlockTakesEffect()
    {
        FieldTexts t = styleSheetStartTexts();
        t["Element"] = "P";
        t["FColor"] = "#FF0000";
        t["Fsize"] = "20";
        t["Fsize1"] = "px";
        t["pz"] = "3";
        t["PP"] = "relative";
        // The P element carries the style, and its computed values are read below.
        QVERIFY(open(composeStyleSheet(t) + "<P id=\"p\">x</P>\r\n"));
        QCOMPARE(js("getComputedStyle(document.getElementById('p')).color").toString(),
                 QString("rgb(255, 0, 0)"));
        QCOMPARE(js("getComputedStyle(document.getElementById('p')).fontSize").toString(),
                 QString("20px"));
        QCOMPARE(js("getComputedStyle(document.getElementById('p')).zIndex").toString(),
                 QString("3"));
    }
};

VQ_APP_TEST_MAIN(TestBlockPagesBrowser)
#include "test_block_pages_browser.moc"
