// New, the Templates dialog, the wizards, shared borders and themes end to end through the
// main window, with every question answered by the scripted UI.
#include "app/product.h"
#include "app/startup_form.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "templates/builtin_templates.h"
#include "templates/project_pages.h"
#include "templates/shared_border_dialog.h"
#include "templates/templates_dialog.h"
#include "templates/theme_dialog.h"
#include "templates/wizard_dialog.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

namespace {

// Double-clicks the entry as a user would; false when the dialog is not the Templates one.
bool doubleClick(QDialog *dialog, TTemplates3::Tab tab, const QString &entry)
{
    // Any other dialog gets false, so the caller's script can report the mismatch instead of
    // clicking blindly.
    auto *templates = qobject_cast<TTemplates3 *>(dialog);
    if (!templates)
        return false;
    // The dialog is shown so the list has a real viewport for the hit test below.
    templates->show();
    templates->PageControl1->setCurrentIndex(tab);
    QListWidget *list = templates->list(tab);
    const QList<QListWidgetItem *> found = list->findItems(entry, Qt::MatchExactly);
    // None or several matches both count as failure, so a duplicate name cannot be clicked by
    // chance.
    if (found.size() != 1)
        return false;
    list->doItemsLayout(); // an icon list lays its items out late
    list->scrollToItem(found.first());
    const QPoint at = list->visualItemRect(found.first()).center();
    // If the item still lies outside the visible area after scrolling, the click would land
    // elsewhere, so give up.
    if (!list->viewport()->rect().contains(at))
        return false;
    // The view takes a double-click only on the entry a press selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// The document's whole text as the editor holds it, CRLF line ends included.
std::string textOf(TEditForm *d) { return d->PlusMemo1.Text(); }

} // namespace

class TestTemplatesDialog : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    void newDocument() { frame_->Menus.action("New1")->trigger(); }

    // New with the entry chosen in the Templates dialog.
    void newFrom(TTemplates3::Tab tab, const QString &entry)
    {
        // Queued for the next modal dialog. It yields -1 when the entry cannot be double-clicked,
        // else the result the double-click left on the dialog.
        ui_->expectExec([tab, entry](QDialog *dialog) {
            if (!doubleClick(dialog, tab, entry))
                return -1;
            return dialog->result();
        });
        // The queued script runs when New opens the Templates dialog.
        newDocument();
    }

    QString customCopy(const QString &name) const
    {
        // Copies of added custom templates live in this subfolder of the home folder.
        return home_->filePath("CustomTemplates/" + name);
    }

private slots:
    void init() { startApp(); }
    void cleanup() { stopApp(); }

    void offersFourTabs()
    {
        QStringList tabs, wizards;
        // Starts true so the later check fails if the script never reaches the Templates dialog.
        bool deleteEnabledAtStart = true;
        ui_->expectExec([&](QDialog *dialog) {
            auto *t = qobject_cast<TTemplates3 *>(dialog);
            // Any other dialog is closed with 0 and leaves the lists empty, so the comparisons
            // below fail.
            if (!t)
                return 0;
            for (int i = 0; i < t->PageControl1->count(); ++i)
                tabs << t->PageControl1->tabText(i);
            for (int i = 0; i < t->list(TTemplates3::Wizards)->count(); ++i)
                wizards << t->list(TTemplates3::Wizards)->item(i)->text();
            // Title and tooltips go onto the same list so one comparison covers them.
            wizards << t->windowTitle() << t->AddButton->toolTip() << t->DeleteButton->toolTip();
            deleteEnabledAtStart = t->DeleteButton->isEnabled();
            return 0;
        });
        newDocument();
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(tabs, QStringList({"HTML", "Frames", "Custom", "Wizards"}));
        QCOMPARE(wizards, QStringList({"Homepage Index", "Personal Homepage", "Company Homepage",
                                       "Templates...", "Insert a new custom template",
                                       "Delete the selected file"}));
        QVERIFY(!deleteEnabledAtStart);
        // Closed without a choice: the new document keeps its first page.
        QCOMPARE(frame_->documents().size(), 1);
        // With no template chosen, the document New made keeps the product's default page.
        QCOMPARE(textOf(frame_->documents().first()), product::defaultPage());
    }

    // The chosen page replaces the new document's text, unmodified, every time it is chosen.
    void sameTemplateAppliesTwice()
    {
        newFrom(TTemplates3::Frames, "Contents");
        newFrom(TTemplates3::Frames, "Contents");
        VQ_VERIFY_SCRIPT(*ui_);
        // Index 1 of the frames templates is the "Contents" entry chosen above.
        const std::string contents = templates::templateText(templates::framesTemplates()[1]);
        QCOMPARE(frame_->documents().size(), 2);
        for (TEditForm *d : frame_->documents()) {
            QCOMPARE(textOf(d), contents);
            QVERIFY(!d->PlusMemo1.Modified());
        }
        // Checks that the chosen page is really a frameset page, not the default one.
        QVERIFY(contents.starts_with("<html>\r\n"));
        QVERIFY(contents.find("<frameset cols=\"150,*\">") != std::string::npos);
    }

    void customTemplatesAreKept()
    {
        // A home file with the template's name but other bytes shows that adding copies into the
        // custom folder and leaves this file alone.
        writeFile(home_->filePath("projects.vql"), "the project list");
        // The source uses LF endings; the document later shows them as CRLF.
        writeFile(file("projects.vql"), "<p>mine</p>\n");
        // Added in one use of the dialog...
        ui_->expectExec([this](QDialog *dialog) {
            auto *t = qobject_cast<TTemplates3 *>(dialog);
            t->AddButton->click();
            // Each click takes the next queued file request; the second asks about replacing, and
            // the No keeps the first copy.
            t->AddButton->click(); // the same name again: replaced only after a Yes
            t->reject();
            return 0;
        });
        ui_->expectOpenFiles({file("projects.vql")});
        ui_->expectOpenFiles({file("projects.vql")});
        ui_->expectAnswer(Answer::No);
        newDocument();
        // The list file names the template once, CRLF-terminated, despite two adds.
        QCOMPARE(readFile(home_->filePath("customtemplates.vql")), QByteArray("projects.vql\r\n"));
        QCOMPARE(readFile(home_->filePath("projects.vql")), QByteArray("the project list"));
        QCOMPARE(ui_->fileRequests.first().filter, QStringLiteral("All Files|*.*"));

        // ...listed in the next, and chosen: the new document holds exactly its text.
        newFrom(TTemplates3::Custom, "projects.vql");
        VQ_VERIFY_SCRIPT(*ui_);
        // The LF line end of the source arrives as CRLF.
        QCOMPARE(textOf(frame_->documents().last()), std::string("<p>mine</p>\r\n"));
        QVERIFY(!frame_->documents().last()->PlusMemo1.Modified());

        // Deleted: the copy goes, the program's own file stays.
        bool enabledBefore = true, enabledAfter = false;
        ui_->expectExec([&](QDialog *dialog) {
            auto *t = qobject_cast<TTemplates3 *>(dialog);
            // Delete stays disabled until a row is selected.
            enabledBefore = t->DeleteButton->isEnabled();
            t->list(TTemplates3::Custom)->setCurrentRow(0);
            enabledAfter = t->DeleteButton->isEnabled();
            t->DeleteButton->click();
            t->reject();
            return 0;
        });
        newDocument();
        VQ_VERIFY_SCRIPT(*ui_);
        QVERIFY(!enabledBefore && enabledAfter);
        QVERIFY(!QFile::exists(customCopy("projects.vql")));
        // The list file is left empty, not removed.
        QCOMPARE(readFile(home_->filePath("customtemplates.vql")), QByteArray());
        QCOMPARE(readFile(home_->filePath("projects.vql")), QByteArray("the project list"));
    }

    void missingCustomTemplateIsReported()
    {
        // The list names a file that has no copy in the custom folder.
        writeFile(home_->filePath("customtemplates.vql"), "gone.htm\r\n");
        int listed = -1;
        ui_->expectExec([&](QDialog *dialog) {
            doubleClick(dialog, TTemplates3::Custom, "gone.htm");
            // Cast unchecked: this script expects only the Templates dialog.
            listed = static_cast<TTemplates3 *>(dialog)->list(TTemplates3::Custom)->count();
            return dialog->result();
        });
        // Choosing the missing file must raise one error naming it.
        ui_->expectError();
        newDocument();
        VQ_VERIFY_SCRIPT(*ui_);
        QVERIFY(ui_->shown.last().text.contains("gone.htm"));
        // A failed choice removes nothing: the entry stays listed and in the list file.
        QCOMPARE(listed, 1);
        QCOMPARE(readFile(home_->filePath("customtemplates.vql")), QByteArray("gone.htm\r\n"));
        QCOMPARE(textOf(frame_->documents().first()), product::defaultPage());
    }

    void wizardFillsTheNewDocument()
    {
        ui_->expectExec([](QDialog *dialog) {
            doubleClick(dialog, TTemplates3::Wizards, "Company Homepage");
            return dialog->result();
        });
        QString caption;
        ui_->expectExec([&caption](QDialog *dialog) {
            auto *w = qobject_cast<TWizard *>(dialog);
            if (!w)
                return 0;
            caption = w->windowTitle();
            // Field indexes are the wizard's own order; the special characters check that the text
            // goes into the page unescaped.
            static_cast<QLineEdit *>(w->field(0))->setText("A \"B\" & <C>");
            // The LF typed here shows up as CRLF inside the list markup.
            static_cast<QPlainTextEdit *>(w->field(2))->setPlainText("one\ntwo");
            static_cast<QLineEdit *>(w->field(11))->setText("sales@acme.example");
            w->OkBtn->click();
            return w->result();
        });
        newDocument();
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(caption, QStringLiteral("Wizard - Company"));
        QCOMPARE(frame_->documents().size(), 1);
        TEditForm *d = frame_->documents().first();
        const std::string text = textOf(d);
        // Unlike a template choice, a wizard's page leaves the document marked modified.
        QVERIFY(d->PlusMemo1.Modified());
        QVERIFY(text.starts_with(" <CENTER>\r\n"));
        QVERIFY(text.find("COLOR=#FF0000>A \"B\" & <C></FONT>") != std::string::npos);
        QVERIFY(text.find("<UL>one\r\ntwo</UL>") != std::string::npos);
        QVERIFY(text.find("mailto:sales@acme.example\"><I>sales@acme.example</I>") !=
                std::string::npos);
    }

    void wizardCancelLeavesTheDocument()
    {
        ui_->expectExec([](QDialog *dialog) {
            doubleClick(dialog, TTemplates3::Wizards, "Personal Homepage");
            return dialog->result();
        });
        ui_->expectExec([](QDialog *dialog) {
            // Cast unchecked: the second dialog here is expected to be the wizard.
            auto *w = static_cast<TWizard *>(dialog);
            static_cast<QLineEdit *>(w->field(0))->setText("Ann");
            // Cancel after typing must discard the typed text.
            w->CancelBtn->click();
            return w->result();
        });
        newDocument();
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(frame_->documents().size(), 1);
        QCOMPARE(textOf(frame_->documents().first()), product::defaultPage());
        QVERIFY(!frame_->documents().first()->PlusMemo1.Modified());
    }

    void sharedBorderGivesEveryNewDocumentItsPage()
    {
        QString help;
        ui_->expectExec([&help](QDialog *dialog) {
            auto *b = qobject_cast<TTempStart *>(dialog);
            // Acts only when layout 1 is preselected; otherwise it returns 0 untouched and the
            // checks below fail.
            if (!b || !b->layoutButton(1)->isChecked())
                return 0;
            help = b->findChild<QLabel *>("HelpText")->text();
            b->layoutButton(4)->setChecked(true);
            // Continue leads from the layout step to the field step, so the fields can be edited
            // only after it.
            b->ContinueBtn->click();
            // Fields 2 and 3 are left alone and keep the default border text.
            b->borderField(1)->setPlainText("Top \"<&>\"");
            b->borderField(4)->setPlainText("Bottom\nline");
            b->OkBtn->click();
            return b->result();
        });
        frame_->Menus.action("SharedBorder1")->trigger();
        VQ_VERIFY_SCRIPT(*ui_);
        QVERIFY(help.startsWith("Help to use this function:\n\nStep 1: Select a shared border you "
                                "want to use. \nPress the button \"Continue\".\n"));
        // The expected page uses the default text for untouched fields, and the typed LF becomes
        // CRLF.
        const std::string page =
            templates::sharedBorderPage(4, {"Top \"<&>\"", templates::defaultBorderText(),
                                            templates::defaultBorderText(), "Bottom\r\nline"});
        QCOMPARE(frame_->documents().size(), 1);

        newDocument();
        // No dialog is queued: while a border is active, New takes its page directly.
        newDocument();
        QCOMPARE(frame_->documents().size(), 3);
        for (TEditForm *d : frame_->documents()) {
            // Each document, including the two extra ones, holds the same border page unmodified.
            QCOMPARE(textOf(d), page);
            QVERIFY(!d->PlusMemo1.Modified());
        }

        // Closed from a document's menu: New asks for a template again.
        trigger(frame_->documents().first(), "CloseSharedBorderorTheme1");
        // Closing the border from any document makes New show the Templates dialog again.
        ui_->expectExec(
            [](QDialog *dialog) { return qobject_cast<TTemplates3 *>(dialog) ? 0 : -1; });
        newDocument();
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(textOf(frame_->documents().last()), product::defaultPage());
    }

    void themeOpensItsArchive_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<bool>("desktopTakesIt");
        QTest::newRow("dark theme") << 5 << true << true;
        // The archive exists, but opening it fails, so a message is expected as well.
        QTest::newRow("light theme, no program for zip files") << 2 << true << false;
        // Theme 16's archive is never written.
        QTest::newRow("archive missing") << 16 << false << true;
    }
    void themeOpensItsArchive()
    {
        QFETCH(int, theme);
        QFETCH(bool, archive);
        QFETCH(bool, desktopTakesIt);
        const QString name = QString("theme%1.zip").arg(theme, 2, 10, QChar('0'));
        // Two bytes suffice; nothing here unpacks the archive, only opens it through the desktop.
        if (archive)
            writeFile(home_->filePath(name), "PK");
        // Controls whether the faked desktop open succeeds.
        ui_->openUrlWorks = desktopTakesIt;
        ui_->expectExec([theme](QDialog *dialog) {
            auto *t = qobject_cast<TTheme *>(dialog);
            if (!t)
                return 0;
            // With no theme selected, Use must leave the dialog open with result 0.
            t->UseBtn->click(); // the root is no theme: nothing happens
            if (t->result() != 0)
                return -1;
            // Themes are the first top-level item's children in order, theme n at child n-1.
            t->TreeView1->setCurrentItem(t->TreeView1->topLevelItem(0)->child(theme - 1));
            t->UseBtn->click();
            return t->result();
        });
        // A message comes when the archive is missing or cannot be opened.
        if (!archive || !desktopTakesIt)
            ui_->expectMessage();
        // The document made here is only the menu's source; the theme page goes to a second, new
        // document.
        trigger(frame_->createDocument(), "Theme1");
        VQ_VERIFY_SCRIPT(*ui_);
        // The open is attempted whenever the archive exists, even when the desktop then refuses
        // it.
        QCOMPARE(ui_->opened.size(), archive ? 1 : 0);
        if (archive)
            QCOMPARE(ui_->opened.first(), QUrl::fromLocalFile(home_->filePath(name)));
        else
            QVERIFY(ui_->shown.last().text.contains(name));
        // The page is applied all the same, to a new document.
        QCOMPARE(frame_->documents().size(), 2);
        const std::string text = textOf(frame_->documents().last());
        QCOMPARE(text, templates::themePage(theme));
        // Only theme 5 of these three carries the dark body line.
        QCOMPARE(text.find("<body bgcolor=\"#000000\" text=\"#FFFFFF\">\r\n\r\n") !=
                     std::string::npos,
                 theme == 5);
    }

    void startupWindowOffersTemplatesBorderAndTheme()
    {
        frame_->showStartup();
        TStartup *s = frame_->Startup;
        // All three choices are enabled when the startup window is shown.
        QVERIFY(s->choice(TStartup::Templates)->isEnabled());
        QVERIFY(s->choice(TStartup::SharedBorder)->isEnabled());
        QVERIFY(s->choice(TStartup::Theme)->isEnabled());
        s->choice(TStartup::Templates)->setChecked(true);
        ui_->expectExec(
            [](QDialog *dialog) { return qobject_cast<TTemplates3 *>(dialog) ? 0 : -1; });
        // Continue with Templates opens the Templates dialog, and closing it without a choice
        // still leaves one document.
        s->ContinueButton->click();
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(frame_->documents().size(), 1);

        // The same startup window is shown again and reused for the theme choice.
        frame_->showStartup();
        s->choice(TStartup::Theme)->setChecked(true);
        ui_->expectExec([](QDialog *dialog) { return qobject_cast<TTheme *>(dialog) ? 0 : -1; });
        s->ContinueButton->click();
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestTemplatesDialog)
#include "test_templates_dialog.moc"
