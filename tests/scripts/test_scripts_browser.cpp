// The scripts in a real browser engine: the samples, the editor's building blocks and the
// cookie scripts run without a script error and do what their names say. Pages come over
// loopback HTTP, where the browser keeps cookies.
#include "loopback_http_server.h"
#include "script_page.h"
#include "scripts/assistant_rows.h"
#include "scripts/cookie_scripts.h"
#include "scripts/dhtml_animation.h"
#include "scripts/javascript_blocks.h"
#include "scripts/script_samples.h"
#include "scripts/script_templates.h"
#include "support/page_script.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

using namespace vq;
using namespace vq::test;

namespace {

// Milliseconds allowed for a page load, a signal or a page script.
constexpr int Timeout = 15000;
constexpr int Settle = 400; // lets timers and onload handlers run a while

QByteArray bytes(const std::string &s) { return QByteArray::fromStdString(s); }

// value() rather than *, so a node the lookup cannot find throws instead of giving an empty text.
std::string block(std::string_view node) { return buildingBlock(node).value(); }

// The text of the JavaScript menu entry called `name`, ended by CRLF; an unknown name throws
// std::out_of_range.
std::string menuText(std::string_view name)
{
    for (const ScriptMenuEntry &e : javaScriptMenu())
        if (e.name == name)
            return e.text + "\r\n";
    throw std::out_of_range(std::string(name));
}

std::string call(const char *builder, const FieldTexts &texts)
{
    // The text an assistant would insert for these field texts, plus a line break.
    return composeAssistant(*findAssistant(builder), texts) + "\r\n";
}

// Blocks between the editor's "JavaScript Start" and "JavaScript End", as a user puts them.
std::string script(std::initializer_list<std::string> parts)
{
    std::string s = block("JavaScript Start");
    for (const std::string &p : parts)
        s += p;
    return s + block("JavaScript End");
}

const std::string &cookieScript(std::string_view menu)
{
    // Looks up a Cookies menu entry by its menu name; an unknown name throws.
    for (const CookieEntry &e : cookieEntries())
        if (e.menu == menu)
            return e.text;
    throw std::out_of_range(std::string(menu));
}

// Fires every event handler a page gave its window, document and elements (mouse, keys,
// change...) as a user would, then follows the "javascript:" links. Errors in handlers reach
// the console like any other.
const char *Exercise = R"(
(function () {
  var types = ['mouseover', 'mousemove', 'mousedown', 'mouseup', 'click', 'dblclick',
               'contextmenu', 'mouseout', 'keydown', 'keypress', 'keyup', 'focus', 'input',
               'change', 'blur', 'submit'];
  var targets = [window, document].concat(Array.prototype.slice.call(document.querySelectorAll('*')));
  targets.forEach(function (el) {
    types.forEach(function (type) {
      if (typeof el['on' + type] != 'function') return;
      var init = {bubbles: true, cancelable: true, view: window};
      el.dispatchEvent(/^(mouse|click|dblclick|contextmenu)/.test(type) ? new MouseEvent(type, init)
                       : /^key/.test(type) ? new KeyboardEvent(type, init)
                       : new Event(type, init));
    });
  });
  Array.prototype.slice.call(document.querySelectorAll('a[href^="javascript:" i]'))
    .forEach(function (a) { a.click(); });
})();
)";

} // namespace

// One view, one profile and one server serve every test. Each load makes a new ScriptPage on the
// profile, and init gives each test row a new log.
class TestScriptsBrowser : public QObject {
    Q_OBJECT
    LoopbackHttpServer http_;
    QWebEngineProfile profile_; // off the record: cookies end with the test
    std::unique_ptr<QWebEngineView> view_;
    // Declared after profile_, so even when the members are destroyed the page goes before the
    // profile it uses.
    std::unique_ptr<ScriptPage> page_;
    std::shared_ptr<ScriptLog> log_;
    // Counts the pages served, giving each the folder p1, p2 and so on.
    int pages_ = 0;

    // Serves the text in a page of its own, loads it and lets it run a moment. Each page has a
    // folder of its own, so the cookies of one never reach another.
    bool open(const QByteArray &body)
    {
        // The third page, for example, is served at /p3/page.htm; cookies set with the default
        // path stay under /p3/.
        const QString name = QString("p%1/page.htm").arg(++pages_);
        // Wraps the body in a minimal HTML document, so samples and blocks that are fragments
        // still make up one page.
        http_.setPage(name, "<html><head><title>Try</title></head><body>\r\n" + body +
                                "\r\n</body></html>\r\n");
        return load(QUrl(http_.url(name)));
    }

    bool load(const QUrl &url)
    {
        // The new page gets the current log and its own URL as home, so only that address loads in
        // its main frame.
        auto page = std::make_unique<ScriptPage>(&profile_, log_, url);
        // The spy is attached before load starts, so a fast loadFinished is not missed.
        QSignalSpy loaded(page.get(), &QWebEnginePage::loadFinished);
        // The view switches to the new page before the assignment below destroys the old one.
        view_->setPage(page.get());
        page_ = std::move(page);
        page_->load(url);
        // Fails on timeout or when loadFinished reports false.
        if (!loaded.wait(Timeout) || !loaded.first().first().toBool())
            return false;
        QTest::qWait(Settle);
        return true;
    }

    QVariant js(const QString &code) { return runPageScript(page_.get(), code, Timeout); }

    void exercise()
    {
        // Exercise's value is ignored; errors from the fired handlers arrive through the console
        // into the log.
        js(Exercise);
        QTest::qWait(Settle);
    }

    QString errors() const { return log_->errors.join("\n"); }

private slots:
    void initTestCase()
    {
        // Without a listening server every load would fail, so the run stops here with a plain
        // reason.
        QVERIFY(http_.listening());
        view_ = std::make_unique<QWebEngineView>();
        view_->resize(800, 600);
        view_->show();
    }
    void init() { log_ = std::make_shared<ScriptLog>(); }
    void cleanupTestCase()
    {
        // The view goes first, so it never shows a destroyed page; without this, page_ would be
        // destroyed before view_.
        view_.reset();
        page_.reset();
    }

    void samplesRunWithoutErrors_data()
    {
        QTest::addColumn<QString>("path");
        for (const auto &[folder, samples] :
             {std::pair{"JavaScript", &javaScriptSamples()}, std::pair{"DHTML", &dhtmlSamples()}})
            for (const Sample &s : *samples) {
                const QString path = QString("%1/%2").arg(folder, QString::fromStdString(s.file));
                QTest::newRow(qPrintable(path)) << path;
            }
    }
    void samplesRunWithoutErrors()
    {
        QFETCH(QString, path);
        // The samples are read from the shipped data folder.
        QFile file(qEnvironmentVariable("VQ_SCRIPT_DATA") + '/' + path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QVERIFY(open(file.readAll()));
        exercise();
        QVERIFY2(log_->errors.isEmpty(), qPrintable(path + ":\n" + errors()));
    }

    // Each page: the blocks as the editor's tree and menus insert them, and a check of what
    // they did. `dialog` is a text some alert, confirm or prompt must have shown.
    void editorBlocksRun_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("initial script") << bytes(initialScript(false)) << "true"
                                        << "";
        QTest::newRow("arrays") << bytes(
                                       script({block("Arrays"), "var a = new CreateArray(3);\r\n"}))
                                << "a.length == 3 && a[2] === null && CreateArray() === null"
                                << "";
        QTest::newRow("browser checks")
            << bytes(script({block("Browser Flags"), block("Full browser check"),
                             block("Check for Netscape"), block("Check for IE"),
                             menuText("InitFlags1"), menuText("Version31"), menuText("Version41"),
                             menuText("Version51"), menuText("FullBrowserCheck1")}))
            << "Browser.name.length > 0 && Browser.netscape + Browser.ie + Browser.other == 1"
            << "";
        // One page sets, reads and deletes the same cookie through the assistant calls: kept must
        // hold the value read, and then the cookie must be gone.
        QTest::newRow("cookies")
            << bytes(script(
                   {block("Get Cookie Function"), block("Set Cookie Function"),
                    block("Delete Cookie Function"), block("Set Cookie Value"),
                    block("Get Cookie Value"), block("Delete Cookie"),
                    call("TSetCookie", {{"Edit1", "id"}, {"Edit2", "7 days"}, {"Days", "30"}}),
                    call("TGetCookie", {{"Edit1", "id"}}), "var kept = newCookie;\r\n",
                    call("TDeleteCookie", {{"Edit1", "id"}})}))
            << "kept == '7 days' && GetCookie('id') == null"
            << "";
        // ScriptPage answers the alert, confirm and prompt blocks at once, and their texts land in
        // the log's dialogs.
        QTest::newRow("messages")
            << bytes(
                   script({block("Window.Open()"), block("Document.Write()"), block("Alert"),
                           block("Confirm"), block("Prompt"), menuText("DocumentWrite1"),
                           menuText("Alert1"), menuText("Confirm1"), menuText("Prompt1"),
                           windowOpenCall({.url = "", .title = "w", .featureTexts = {"toolbar"}}) +
                               "\r\n"}))
            << "newWindow != null && OpenNewWindow != null && "
               "document.body.innerText.indexOf('Your text here') >= 0"
            << "Message Text";
        // The && chain runs in order: the address with a blank and the empty city fail first, then
        // assigning a valid address must make the email check pass.
        QTest::newRow("forms")
            << bytes(script({block("Validate Email"), block("Validate Form"),
                             block("Get Optionbox")}) +
                     "<form name=\"mainform\"><input name=\"mail\" value=\"a b@c.org\">"
                     "<input name=\"city\" value=\"\"><select name=\"pick\"><option>One"
                     "<option selected>Two</select></form>\r\n")
            << "IsEmailValid('mainform','mail') === false && IsFormComplete('mainform') === "
               "false && valuePullDown('pick') == 'Two' && (document.mainform.mail.value = "
               "'a@b.org') && IsEmailValid('mainform','mail') === true"
            << "Please enter the city and try again.";
        // imageSwap is tried with a name and with the element itself; only the last swap's file
        // stays in src.
        QTest::newRow("images")
            << bytes(script({block("Swap Images"), block("Preload Images")}) +
                     "<img name=\"pic\" width=\"8\" height=\"8\">\r\n")
            << "(imageSwap('pic', 'b.gif'), imageSwap(document.pic, 'c.gif'), "
               "preloadImages('d.gif', 'e.gif'), /c\\.gif$/.test(document.pic.src) && "
               "document.WM.loadedImages.length == 2)"
            << "";
        QTest::newRow("statusbar wiper")
            << bytes(script({block("Statusbar Wiper"), "Wiper('Hello');\r\n"}))
            << "Wiper_wmsg[1] == 'H e l l o ' && Wiper_stcnt < 11"
            << "";
        // This block is served alone, without the Start and End blocks.
        QTest::newRow("time today")
            << bytes(block("Time Today"))
            << "document.body.innerText.indexOf(String(new Date().getFullYear())) >= 0"
            << "";
    }
    void editorBlocksRun()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, check);
        QFETCH(QString, dialog);
        QVERIFY(open(page));
        // A failing check also prints the page's script errors.
        QVERIFY2(js(check).toBool(), qPrintable(check + "\n" + errors()));
        QVERIFY2(log_->errors.isEmpty(), qPrintable(errors()));
        if (!dialog.isEmpty())
            QVERIFY2(!log_->dialogs.filter(dialog).isEmpty(), qPrintable(log_->dialogs.join('\n')));
    }

    // Each search form sends its words to its engine, blanks as "+".
    void searchFormsSearch_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("host");
        QTest::newRow("Altavista") << "Altavista"
                                   << "searchaltavista"
                                   << "altavista";
        QTest::newRow("Excite") << "Excite"
                                << "searchexcite"
                                << "excite";
        QTest::newRow("Infoseek") << "Infoseek"
                                  << "searchinfoseek"
                                  << "infoseek";
        QTest::newRow("Lycos") << "Lycos"
                               << "searchlycos"
                               << "lycos";
        QTest::newRow("WebCrawler") << "WebCrawler"
                                    << "searchwebcrawler"
                                    << "webcrawler";
        QTest::newRow("Yahoo!") << "Yahoo!"
                                << "searchyahoo"
                                << "yahoo";
    }
    void searchFormsSearch()
    {
        QFETCH(QString, node);
        QFETCH(QString, form);
        QFETCH(QString, host);
        QVERIFY(open(bytes(block(node.toStdString()))));
        // Submitting leaves the page; ScriptPage refuses that navigation and logs its address with
        // the query.
        js(QString("document.forms['%1'].searchwords.value = 'Two Words';"
                   "document.forms['%1'].querySelector('[type=submit]').click();")
               .arg(form));
        QTRY_VERIFY_WITH_TIMEOUT(!log_->refused.isEmpty(), Timeout);
        const QString to = log_->refused.first();
        // The check needs the typed "Two Words" lowercased, with the blank sent as "+".
        QVERIFY2(to.contains(host) && to.contains("=two+words"), qPrintable(to));
        QVERIFY2(log_->errors.isEmpty(), qPrintable(errors()));
    }

    // Every entry of the Cookies menu in a page: it runs, and its cookie is kept. The three
    // cookie functions go in together, since bakecookie asks trycookie first.
    void cookieScriptsRun_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("dialog");
        // The three functions come first, so the inline script after them can call bakecookie.
        QTest::newRow("bake, try, taste")
            << bytes(cookieScript("TryCookie1") + cookieScript("BakeCookie1") +
                     cookieScript("TasteCookie1") +
                     "<script>bakecookie('flavour', 'oat'); bakecookie('short', 'rye', 2);"
                     "</script>\r\n")
            << "tastecookie('flavour') == 'oat' && tastecookie('short') == 'rye' && "
               "tastecookie('test') == '' && trycookie()"
            << "";
        // Prompts are answered with PromptAnswer, "Tester", so that name appears in the cookie and
        // in the greeting.
        QTest::newRow("last visit") << bytes(cookieScript("Visitor1"))
                                    << "document.cookie.indexOf('userName=Tester') >= 0 && "
                                       "document.cookie.indexOf('headCount=2') >= 0"
                                    << "Welcome, Tester, this is your first visit";
        QTest::newRow("name and count")
            << bytes(cookieScript("Rememberyournameandcountthenumberoftimesyouvisit1"))
            << "document.cookie.indexOf('userName=Tester') >= 0"
            << "Welcome, Tester, this is your first visit";
        QTest::newRow("first visit message")
            << bytes(cookieScript("Messageoralertboxonthefirstvisittoapage1"))
            << "document.cookie.indexOf('visited=true') >= 0"
            << "This message appears only on your first visit.";
        QTest::newRow("personal greeting") << bytes(cookieScript("PersonalGreeting1"))
                                           << "document.cookie.indexOf('userName=Tester') >= 0"
                                           << "Welcome back Tester";
        QTest::newRow("view cookie") << bytes(cookieScript("ViewingaCookie1")) << "true"
                                     << "Your Cookie: ";
        // A plain script sets the cookie before deleteCookie runs, so only its removal is under
        // test.
        QTest::newRow("delete cookie")
            << bytes("<script>document.cookie = 'gone=1';</script>\r\n" +
                     cookieScript("deleteCookie1") + "<script>deleteCookie('gone');</script>\r\n")
            << "document.cookie.indexOf('gone=1') < 0"
            << "";
        QTest::newRow("colour cookie") << bytes(cookieScript("ColorCookie1"))
                                       << "document.cookie.indexOf('userData=') >= 0 && "
                                          "document.cookieTest.data1.value == 'Visitor'"
                                       << "";
    }
    void cookieScriptsRun()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, check);
        QFETCH(QString, dialog);
        QVERIFY(open(page));
        // Handlers fire before the check, so cookies set on clicks or changes count too.
        exercise();
        QVERIFY2(js(check).toBool(), qPrintable(check + "\n" + errors()));
        QVERIFY2(log_->errors.isEmpty(), qPrintable(errors()));
        if (!dialog.isEmpty())
            QVERIFY2(!log_->dialogs.filter(dialog).isEmpty(), qPrintable(log_->dialogs.join('\n')));
    }

    // The assistants' templates, the online games and tools and the animation, each with one
    // set of values, an Add where the assistant has one, and its handlers fired.
    void dhtmlTemplatesRun_data()
    {
        QTest::addColumn<QByteArray>("page");
        auto valueFor = [](const FieldDef &f) {
            return f.start == "http://" ? std::string("http://example.org/") : f.start;
        };
        for (const AssistantRow &row : dhtmlAssistants()) {
            FieldTexts texts;
            for (const FieldDef &f : row.fields)
                texts.emplace(f.name, valueFor(f));
            // For an assistant with an Add group, blank add fields become "Item", and one group
            // line, numbered counterStart + 1, is put into the list field.
            if (row.add) {
                for (const FieldDef &f : row.add->fields)
                    texts[f.name] = f.start.empty() ? "Item" : valueFor(f);
                texts[row.add->list] =
                    appendLine("", addGroupLine(*row.add, texts, row.add->counterStart + 1));
            }
            // Each row is named after the assistant's class name.
            QTest::newRow(row.className.c_str()) << bytes(composeAssistant(row, texts));
        }
        for (const FixedScript &s : onlineScripts())
            QTest::newRow(s.menu.c_str()) << bytes(s.text);
        QTest::newRow("animation")
            << bytes(animationText("flyLeft", "Hi", AnimationScope::WithEngine));
    }
    void dhtmlTemplatesRun()
    {
        QFETCH(QByteArray, page);
        QVERIFY(open(page));
        exercise();
        QVERIFY2(log_->errors.isEmpty(), qPrintable(errors()));
    }

    void hitCounterCounts()
    {
        QVERIFY(open(bytes(cookieScript("HitCounter1"))));
        QVERIFY2(js("document.body.innerText").toString().contains("You have been here 1 time(s)."),
                 qPrintable(errors()));
        // Reloading the same URL keeps the folder and so the cookie; no-store makes the server
        // send the page again, and the count must rise to 2.
        QVERIFY(load(page_->url()));
        QVERIFY(js("document.body.innerText").toString().contains("You have been here 2 time(s)."));
        QVERIFY2(log_->errors.isEmpty(), qPrintable(errors()));
    }
};

int main(int argc, char **argv)
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute must be set before the
    // QApplication exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestScriptsBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_scripts_browser.moc"
