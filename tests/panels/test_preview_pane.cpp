// The preview tab of a document window with the real browser engine, driven as a user drives
// it: tab changes, tool bar buttons, the address box.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/frame_form.h"
#include "base/program_folders.h"
#include "panels/address_combo.h"
#include "panels/document_source.h"
#include "panels/preview_html.h"
#include "panels/preview_pane.h"
#include "program/register_features.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_ui.h"
#include "support/window_keys.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <memory>

using namespace vq;
using vq::test::readFile;
using vq::test::ScriptedUi;
using vq::test::writeFile;

namespace {
constexpr int LoadTimeout = 15000;

QString fileUrl(const QString &path) { return QUrl::fromLocalFile(path).toString(); }

// The test reaches the page only as the program does, through the engine module, so the
// module's loading is tested too; what it shows is read from the view's properties.
QString pageTitle(TPreviewPane *pane)
{
    return pane->PreviewHTML1->view()->property("title").toString();
}
double zoomFactor(TPreviewPane *pane)
{
    return pane->PreviewHTML1->view()->property("zoomFactor").toDouble();
}
} // namespace

class TestPreviewPane : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    QString page(const QString &name, const QByteArray &html)
    {
        writeFile(file(name), html);
        return file(name);
    }

    // A document window's Preview tab, shown, and the navigations it has finished so far.
    struct ShownPreview {
        TPreviewPane *pane;
        std::unique_ptr<QSignalSpy> spy;
    };
    static ShownPreview showPreview(TEditForm *d)
    {
        TPreviewPane *pane = previewPaneOf(*d);
        auto spy = std::make_unique<QSignalSpy>(pane, &TPreviewPane::afterNavigate);
        d->PageControl2->setCurrentIndex(1);
        return {pane, std::move(spy)};
    }
    // A real event loop: the engine talks to its process through many small hops, and the
    // polling waits of QTest would sleep between each of them.
    static bool waitFor(QSignalSpy &spy, int count)
    {
        QDeadlineTimer deadline(LoadTimeout);
        while (spy.count() < count && !deadline.hasExpired())
            spy.wait(int(deadline.remainingTime()));
        return spy.count() >= count;
    }
    // Types into the address box and presses Enter, as a user does: the keys go to the window.
    static void typeAddress(TPreviewPane *pane, const QString &address)
    {
        pane->URLs->setFocus();
        pane->URLs->lineEdit()->selectAll();
        test::typeText(pane->URLs, address);
        test::pressKey(pane->URLs, Qt::Key_Return);
    }

private slots:
    void init()
    {
        startApp();
        frame_->resize(1000, 700);
    }

    void cleanup() { stopApp(); }

    void tabCarriesToolBarAndEngineStartsOnlyWhenShown()
    {
        TEditForm *d = frame_->createDocument();
        frame_->createDocument();
        QCOMPARE(d->PageControl2->count(), 2);
        QCOMPARE(d->PageControl2->tabText(0), QString("Editor"));
        QCOMPARE(d->PageControl2->tabText(1), QString("Preview"));
        for (QWidget *w : QApplication::allWidgets())
            QVERIFY2(!w->inherits("QWebEngineView"),
                     "the engine started before a preview was shown");

        TPreviewPane *pane = previewPaneOf(*d);
        QVERIFY(!pane->PreviewHTML1);
        const struct {
            QToolButton *button;
            const char *hint;
            int left, top;
        } buttons[] = {
            {pane->SpeedButton3, "Open", 8, 8},
            {pane->SpeedButton4, "Reload", 32, 8},
            {pane->BackBtn, "Goback", 64, 8},
            {pane->ForwardBtn, "GoForward", 88, 8},
            {pane->SpeedButton12, "Stop", 120, 8},
            {pane->SpeedButton13, "Search", 152, 8},
            {pane->SpeedButton14, "Home", 176, 8},
            {pane->SpeedButton15, "Font size", 208, 8},
            {pane->SpeedButton5,
             "View Source - You can not view the source of your active documents", 240, 8},
            {pane->SpeedButton11, "Email", 272, 8},
            {pane->SpeedButton7, "Go to...", 8, 40},
        };
        for (const auto &b : buttons) {
            QCOMPARE(b.button->toolTip(), QString(b.hint));
            QCOMPARE(b.button->pos(), QPoint(b.left, b.top));
            QCOMPARE(b.button->width(), 24);
        }
        QCOMPARE(pane->URLs->pos(), QPoint(40, 40));
        QCOMPARE(pane->URLs->width(), 473);
        QCOMPARE(pane->Panel->height(), 65);
        QVERIFY(pane->BackBtn->isEnabled());
        QVERIFY(pane->ForwardBtn->isEnabled());
        QCOMPARE(pane->URLs->count(), 2);
        QCOMPARE(pane->URLs->itemText(0), QString("http://"));
        QCOMPARE(pane->URLs->itemText(1), TPreviewPane::defaultHomepage());

        // "Email" follows the Quick Email command of the window.
        QAction *quickEmail = d->Menus.action("QuickEmail1");
        QCOMPARE(pane->SpeedButton11->isEnabled(), quickEmail->isEnabled());
        int sent = 0;
        d->Menus.on("QuickEmail1", [&] { ++sent; });
        QVERIFY(pane->SpeedButton11->isEnabled());
        // The mail window asks for an account first; cancelled, the logon fails and the
        // window opens (and is closed here).
        ui_->expectExec([](QDialog *) { return int(QDialog::Rejected); });
        ui_->expectError();
        ui_->expectExec([](QDialog *) { return int(QDialog::Rejected); });
        pane->SpeedButton11->click();
        QCOMPARE(sent, 1);
        quickEmail->setEnabled(false);
        QVERIFY(!pane->SpeedButton11->isEnabled());

        const std::unique_ptr<QSignalSpy> spy = showPreview(d).spy;
        QVERIFY(pane->PreviewHTML1);
        QVERIFY2(pane->PreviewHTML1->view(), qPrintable(pane->PreviewHTML1->engineError()));
        QVERIFY2(waitFor(*spy, 1), "the browser engine did not start or load a page");
        QCOMPARE(pane->PreviewHTML1->Homepage, TPreviewPane::defaultHomepage());
        QVERIFY(!pane->PreviewHTML1->Searchpage.isEmpty());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void untitledDocumentsShareThePreviewFileAndEachTabChangeNavigates()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("<HTML><TITLE>one</TITLE></HTML>");
        auto [pane, spy] = showPreview(d);
        QVERIFY(waitFor(*spy, 1));
        const QString preview = home_->filePath("preview.htm");
        QCOMPARE(TPreviewPane::previewFile(), preview);
        QCOMPARE(readFile(preview), QByteArray("<HTML><TITLE>one</TITLE></HTML>"));
        QCOMPARE(pane->PreviewHTML1->LocationURL(), fileUrl(preview));
        QCOMPARE(pane->PreviewHTML1->LocationName(), preview);
        QCOMPARE(pane->URLs->currentText(), fileUrl(preview));
        QCOMPARE(pageTitle(pane), QString("one"));

        // Going back to the editor writes and navigates once more.
        d->PlusMemo1.SetText("<TITLE>two</TITLE>");
        d->PageControl2->setCurrentIndex(0);
        QCOMPARE(readFile(preview), QByteArray("<TITLE>two</TITLE>"));
        QVERIFY(waitFor(*spy, 2));
        QCOMPARE(pageTitle(pane), QString("two"));
        QVERIFY(d->PlusMemo1.Modified());

        // A second untitled document overwrites the same file.
        TEditForm *d2 = frame_->createDocument();
        d2->PlusMemo1.SetText("<TITLE>three</TITLE>");
        auto [pane2, spy2] = showPreview(d2);
        QVERIFY(waitFor(*spy2, 1));
        QCOMPARE(readFile(preview), QByteArray("<TITLE>three</TITLE>"));
        QCOMPARE(pageTitle(pane2), QString("three"));
        QCOMPARE(pane->TypedAddress, false);
        QCOMPARE(pane->BackCount, 0);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void savedDocumentPreviewsItsFileAndReloadSavesKeepingTheModifiedMark()
    {
        const QString path = page("saved.htm", "<TITLE>on disk</TITLE>");
        TEditForm *d = frame_->createDocument();
        d->OpenFile(path);
        d->PlusMemo1.SetText("<TITLE>edited</TITLE>");
        QVERIFY(d->PlusMemo1.Modified());
        auto [pane, spy] = showPreview(d);
        QVERIFY(waitFor(*spy, 1));
        QCOMPARE(pageTitle(pane), QString("on disk"));
        QCOMPARE(readFile(path), QByteArray("<TITLE>on disk</TITLE>"));
        QVERIFY(!QFile::exists(TPreviewPane::previewFile()));

        pane->SpeedButton4->click();
        QCOMPARE(readFile(path), QByteArray("<TITLE>edited</TITLE>"));
        QVERIFY(waitFor(*spy, 2));
        QCOMPARE(pageTitle(pane), QString("edited"));
        QVERIFY(d->PlusMemo1.Modified());
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void failedWriteShowsTheFileErrorAndNavigatesNowhere()
    {
        // A document whose folder has gone: the preview shows the engine's own error page,
        // and Reload reports the file error instead of refreshing.
        TEditForm *d = frame_->createDocument();
        d->FileName = file("gone/page.htm");
        d->PlusMemo1.SetModified(true);
        auto [pane, spy] = showPreview(d);
        QVERIFY(waitFor(*spy, 1));
        QVERIFY(ui_->shown.isEmpty());

        ui_->expectError();
        pane->SpeedButton4->click();
        VQ_VERIFY_SCRIPT(*ui_);
        QVERIFY(ui_->shown.last().text.startsWith("Cannot create file \"" + file("gone/page.htm") +
                                                  "\""));
        QVERIFY(!spy->wait(1000));
        QVERIFY(d->PlusMemo1.Modified());

        // The same for the preview file of an untitled document.
        TEditForm *d2 = frame_->createDocument();
        QVERIFY(QDir().mkpath(TPreviewPane::previewFile())); // a folder where the file belongs
        QSignalSpy spy2(previewPaneOf(*d2), &TPreviewPane::afterNavigate);
        ui_->expectError();
        d2->PageControl2->setCurrentIndex(1);
        VQ_VERIFY_SCRIPT(*ui_);
        QVERIFY(!spy2.wait(1000));
    }

    void typedAndOpenedAddressesAreFiledOnceIgnoringCase()
    {
        const QString a = page("a.htm", "<P>a</P>");
        // b follows its link by itself a moment after it is shown.
        const QString b = page(
            "b.htm", "<P>b <A ID=\"link\" HREF=\"c.htm\">c</A></P><SCRIPT>setTimeout(function() "
                     "{ document.getElementById('link').click(); }, 200);</SCRIPT>");
        const QString c = page("c.htm", "<P>c</P>");
        TEditForm *d = frame_->createDocument();
        auto [pane, spy] = showPreview(d);
        QVERIFY(waitFor(*spy, 1));
        QCOMPARE(pane->URLs->count(), 2);

        typeAddress(pane, a);
        QVERIFY(waitFor(*spy, 2));
        QCOMPARE(pane->BackCount, 1);
        QCOMPARE(pane->URLs->itemText(0), fileUrl(a));
        QCOMPARE(pane->URLs->currentText(), fileUrl(a));
        QVERIFY(!pane->TypedAddress);

        // Opened through the Open button: filed the same way; the file is not opened for editing.
        ui_->expectOpenFiles({b});
        pane->SpeedButton3->click();
        QVERIFY(ui_->fileRequests.last().multiple);
        QCOMPARE(ui_->fileRequests.last().defaultSuffix, QString("htm"));
        QVERIFY(waitFor(*spy, 3));
        QCOMPARE(pane->BackCount, 2);
        QCOMPARE(pane->URLs->itemText(0), fileUrl(b));
        QCOMPARE(frame_->documents().size(), 1);

        // A link followed inside the preview files nothing.
        QVERIFY(waitFor(*spy, 4));
        QCOMPARE(pane->URLs->currentText(), fileUrl(c));
        QCOMPARE(pane->BackCount, 2);
        QCOMPARE(pane->URLs->count(), 4);

        // The same address in other letters moves to the top; the count stays.
        pane->URLs->addItem(fileUrl(c).toUpper());
        typeAddress(pane, c);
        QVERIFY(waitFor(*spy, 5));
        QCOMPARE(pane->BackCount, 2);
        QCOMPARE(pane->URLs->count(), 5);
        QCOMPARE(pane->URLs->itemText(0), fileUrl(c).toUpper());
        QCOMPARE(pane->URLs->currentText(), fileUrl(c));

        // Picking from the list navigates without filing.
        pane->URLs->setCurrentIndex(2);
        emit pane->URLs->activated(2);
        QVERIFY(waitFor(*spy, 6));
        QCOMPARE(pane->URLs->currentText(), fileUrl(a));
        QCOMPARE(pane->URLs->itemText(0), fileUrl(c).toUpper());
        QCOMPARE(pane->BackCount, 2);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void backAndForwardFollowTheirCounts()
    {
        const QString a = page("a.htm", "<P>a</P>");
        const QString b = page("b.htm", "<P>b</P>");
        TEditForm *d = frame_->createDocument();
        auto [pane, spy] = showPreview(d);
        QVERIFY(waitFor(*spy, 1));
        typeAddress(pane, a);
        QVERIFY(waitFor(*spy, 2));
        typeAddress(pane, b);
        QVERIFY(waitFor(*spy, 3));
        QCOMPARE(pane->BackCount, 2);
        QVERIFY(pane->BackBtn->isEnabled());

        pane->BackBtn->click();
        QCOMPARE(pane->BackCount, 1);
        QCOMPARE(pane->ForwardCount, 1);
        QVERIFY(!pane->BackBtn->isEnabled());
        QVERIFY(pane->ForwardBtn->isEnabled());
        QVERIFY(waitFor(*spy, 4));
        QCOMPARE(pane->PreviewHTML1->LocationURL(), fileUrl(a));
        QVERIFY(!pane->BackBtn->isEnabled());

        pane->ForwardBtn->click();
        QCOMPARE(pane->BackCount, 2);
        QCOMPARE(pane->ForwardCount, 0);
        QVERIFY(pane->BackBtn->isEnabled());
        QVERIFY(!pane->ForwardBtn->isEnabled());
        QVERIFY(waitFor(*spy, 5));
        QCOMPARE(pane->PreviewHTML1->LocationURL(), fileUrl(b));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void goToSetsHomeAndFontSizeWraps()
    {
        const QString g = page("g.htm", "<P>g</P>");
        const QString h = page("h.htm", "<P>h</P>");
        TEditForm *d = frame_->createDocument();
        auto [pane, spy] = showPreview(d);
        QVERIFY(waitFor(*spy, 1));

        pane->URLs->setEditText(g);
        pane->SpeedButton7->click();
        QVERIFY(waitFor(*spy, 2));
        QCOMPARE(pane->PreviewHTML1->Homepage, g);
        QCOMPARE(pane->PreviewHTML1->LocationURL(), fileUrl(g));
        QCOMPARE(pane->URLs->count(), 2); // not a typed address
        pane->PreviewHTML1->Navigate(h);
        QVERIFY(waitFor(*spy, 3));
        pane->SpeedButton14->click();
        QVERIFY(waitFor(*spy, 4));
        QCOMPARE(pane->PreviewHTML1->LocationURL(), fileUrl(g));

        // Medium, larger, largest, then round to the smallest; the size outlives a navigation.
        QCOMPARE(pane->PreviewHTML1->textSize(), 2);
        const int expected[] = {3, 4, 0, 1};
        for (int size : expected) {
            pane->SpeedButton15->click();
            QCOMPARE(pane->PreviewHTML1->textSize(), size);
            QCOMPARE(zoomFactor(pane), TPreviewHTML::TextSizes[size]);
        }
        pane->PreviewHTML1->Navigate(h);
        QVERIFY(waitFor(*spy, 5));
        QCOMPARE(pane->PreviewHTML1->textSize(), 1);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void addressBoxCompletesExceptAfterErasing()
    {
        TEditForm *d = frame_->createDocument();
        TPreviewPane *pane = previewPaneOf(*d);
        d->PageControl2->setCurrentIndex(1);
        frame_->activateWindow();
        QLineEdit *edit = pane->URLs->lineEdit();
        pane->URLs->setFocus();
        const QString home = TPreviewPane::defaultHomepage();
        QWidget *box = pane->URLs;

        // Cut empties the box, and the empty text completes to the first item, all selected.
        edit->setText("something");
        edit->selectAll();
        test::pressKey(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString("http://"));
        QCOMPARE(edit->selectedText(), QString("http://"));

        // Erasing a completion leaves what was typed.
        edit->selectAll();
        test::typeText(box, "h");
        QCOMPARE(edit->text(), QString("http://"));
        test::pressKey(box, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("h"));

        edit->selectAll();
        test::typeText(box, "HTTPS");
        QCOMPARE(edit->text(), home);
        QCOMPARE(edit->selectedText(), home.mid(5));
        // Erasing the selected tail keeps what was typed, in the item's letters.
        test::pressKey(box, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("https"));
        test::pressKey(box, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("http"));
        test::pressKey(box, Qt::Key_Home);
        test::pressKey(box, Qt::Key_Delete);
        QCOMPARE(edit->text(), QString("ttp"));
        test::typeText(box, "x");
        QCOMPARE(edit->text(), QString("xttp")); // no item starts so
        pane->URLs->OnComplete = [](QString &) { return false; };
        edit->clear();
        test::typeText(box, "h");
        QCOMPARE(edit->text(), QString("h"));
    }

    void viewSourceShowsLocalFilesOnly()
    {
        TDocSourceFrm *source = DocSourceFrm();
        QVERIFY(source);
        QVERIFY(!source->isVisible());
        QCOMPARE(source->windowTitle(), QString("Document Source"));
        QVERIFY(source->Memo1->isReadOnly());

        TEditForm *d = frame_->createDocument();
        std::string text = "<!-- " + std::string(400, '-') + " -->\r\n";
        for (int i = 0; i < 200; ++i)
            text += "<P>line " + std::to_string(i) + "</P>\r\n";
        d->PlusMemo1.SetText(text);
        auto [pane, spy] = showPreview(d);
        QVERIFY(waitFor(*spy, 1));
        pane->SpeedButton5->click();
        QVERIFY(source->isVisible());
        QString shown = QString::fromStdString(text);
        shown.replace("\r\n", "\n");
        QCOMPARE(source->Memo1->toPlainText(), shown);
        QCOMPARE(source->Memo1->textCursor().position(), 0);
        QCOMPARE(source->Memo1->verticalScrollBar()->value(), 0);
        QCOMPARE(source->Memo1->horizontalScrollBar()->value(), 0);

        // A page that is not a local file cannot be shown: the file error, an empty window.
        pane->PreviewHTML1->Navigate("data:text/html,<title>Web page</title><p>x</p>");
        QVERIFY(waitFor(*spy, 2));
        ui_->expectError();
        pane->SpeedButton5->click();
        VQ_VERIFY_SCRIPT(*ui_);
        QVERIFY(ui_->shown.last().text.startsWith("Cannot open file \"Web page\""));
        QVERIFY(source->isVisible());
        QVERIFY(source->Memo1->toPlainText().isEmpty());
        source->hide();
    }

    void scriptsRunAndBadPagesLeaveTheProgramResponsive()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText(
            "<HTML><BODY><P id=\"p\">static</P>"
            "<SCRIPT>document.getElementById('p').innerHTML = 'made by ' + 'script';"
            "document.title = document.getElementById('p').innerText;</SCRIPT></BODY></HTML>");
        auto [pane, spy] = showPreview(d);
        QList<bool> busy;
        pane->PreviewHTML1->OnStatusBusyChange = [&](QObject *, bool b) { busy << b; };
        QVERIFY(waitFor(*spy, 1));
        QCOMPARE(pageTitle(pane), QString("made by script"));

        // A script's alert is a question of the program like any other.
        ui_->expectMessage();
        pane->PreviewHTML1->Navigate(page("alert.htm", "<SCRIPT>alert('hello')</SCRIPT>"));
        QVERIFY(waitFor(*spy, 2));
        QTRY_VERIFY(ui_->done());
        QCOMPARE(ui_->shown.last().text, QString("hello"));

        // Missing file, folder, unreachable address, throwing script: no message of ours.
        QDir(files_->path()).mkdir("folder");
        const QStringList bad = {file("missing.htm"), file("folder"), "http://127.0.0.1:9/",
                                 page("throws.htm", "<SCRIPT>throw new Error('x')</SCRIPT>"
                                                    "<SCRIPT>document.title = 'after';</SCRIPT>")};
        int expected = 2;
        for (const QString &address : bad) {
            busy.clear();
            pane->PreviewHTML1->Navigate(address);
            QVERIFY2(waitFor(*spy, ++expected), qPrintable(address));
            QCOMPARE(busy, QList<bool>({true, false}));
        }
        QCOMPARE(pageTitle(pane), QString("after"));

        // A script that never ends runs in the engine's own process; the window still answers.
        pane->PreviewHTML1->Navigate(page("loop.htm", "<P>x</P><SCRIPT>for (;;) {}</SCRIPT>"));
        QTest::qWait(300);
        bool ticked = false;
        QTimer::singleShot(50, [&] { ticked = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ticked, 1000);
        pane->URLs->setEditText("still typing");
        QCOMPARE(pane->URLs->currentText(), QString("still typing"));
        d->PageControl2->setCurrentIndex(0);
        QCOMPARE(d->PageControl2->currentIndex(), 0);
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestPreviewPane)
#include "test_preview_pane.moc"
