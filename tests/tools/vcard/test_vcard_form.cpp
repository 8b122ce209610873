// Tools › VCard... end to end: the window, its menus, saving, opening and the inserted link.
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/vcard/vcard_form.h"
#include "tools/vcard/vcard_format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace vq;

class TestVCardForm : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    // The form's modal run: `use` works it. Questions it asks are scripted after this.
    void expectForm(const std::function<void(TvCardForm &)> &use)
    {
        // Scripts the form's modal exec: the dialog goes to use when it is a TvCardForm, and exec
        // returns 0 once use is done.
        ui_->expectExec([use](QDialog *dialog) {
            if (auto *f = qobject_cast<TvCardForm *>(dialog))
                use(*f);
            return 0;
        });
    }
    static void clickMenu(TvCardForm &f, const char *name)
    {
        // Finds the menu action by object name and triggers it as a menu pick would.
        f.MainMenu1->findChild<QAction *>(name)->trigger();
    }

private slots:
    void init() { startApp(); }
    void cleanup() { stopApp(); }

    void looksAsItShould()
    {
        // Set inside the form, so the test fails if the form never ran and the checks in it were
        // skipped.
        bool used = false;
        expectForm([&](TvCardForm &f) {
            used = true;
            QCOMPARE(f.windowTitle(), QStringLiteral("VCard Creator"));
            QStringList tabs;
            for (int i = 0; i < f.PageControl1->count(); ++i)
                tabs << f.PageControl1->tabText(i);
            QCOMPARE(tabs, (QStringList{"Identification", "Home", "Work", "Telecommunications",
                                        "Other"}));
            QVERIFY(f.checkBox("Dom1CheckBox") && f.checkBox("INTL2checkbox"));
            QVERIFY(f.checkBox("Phone2MsgCheckBox") && f.checkBox("phone3videocheckbox"));
            // 2 * 6 + 3 * 13 = 51: two addresses with six type boxes each and three phones with
            // thirteen each.
            QCOMPARE(f.findChildren<QCheckBox *>().size(), 2 * 6 + 3 * 13);
            QCOMPARE(f.Email1ComboBox->count(), 13);
            QCOMPARE(f.Email1ComboBox->itemText(2), QStringLiteral("AT&T Mail"));
            // No entry is chosen at first, which stands for the default e-mail type.
            QCOMPARE(f.Email1ComboBox->currentIndex(), -1);
            const QList<QAction *> menus = f.MainMenu1->actions();
            QCOMPARE(menus.size(), 2);
            // Two menus, the second "Options" with no actions in it.
            QCOMPARE(menus[1]->text(), QStringLiteral("Options"));
            QVERIFY(menus[1]->menu()->actions().isEmpty());
        });
        trigger(frame_->createDocument(), "VCard1");
        QVERIFY(used);
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // The web-mail entry and "Internet" both stand for INTERNET; showing picks the first.
    void emailListsMapToTypes()
    {
        // Entry -1 is the default type, and entries 5 and 7 both give INTERNET.
        QCOMPARE(emailTypeOfEntry(-1), mseDefault);
        QCOMPARE(emailTypeOfEntry(5), mseInternet);
        QCOMPARE(emailTypeOfEntry(7), mseInternet);
        QCOMPARE(emailTypeOfEntry(12), mseX400);
        QCOMPARE(emailEntryOfType(mseInternet), 5);
        QCOMPARE(emailEntryOfType(mseDefault), -1);
        // Mapping each entry to its type, back to an entry and to a type again gives the same
        // type, so shown entries keep their meaning.
        for (int e = 0; e < 13; ++e)
            QCOMPARE(emailTypeOfEntry(emailEntryOfType(emailTypeOfEntry(e))), emailTypeOfEntry(e));
    }

    void saveAndInsertAsLink()
    {
        TEditForm *d = frame_->createDocument();
        // Emptied first so the inserted link is the whole text.
        d->PlusMemo1.SetText("");
        const QString path = file("me.vcf");
        expectForm([&](TvCardForm &f) {
            f.FamilyNameEdit->setText("Smith");
            f.checkBox("Work2CheckBox")->setChecked(true);
            f.Street2Edit->setText("Main St");
            f.checkBox("Phone1CellCheckBox")->setChecked(true);
            f.PhoneNumber1Edit->setText("12");
            // Entry 7, the web-mail one, is saved as INTERNET.
            f.Email1ComboBox->setCurrentIndex(7);
            f.Email1Edit->setText("a@b.org");
            f.CommentsMemo->setPlainText("one\ntwo");
            // The menu pick asks for a file name, answered by the expectSaveFile scripted after
            // this.
            clickMenu(f, "SaveandasInsertasLink1");
        });
        ui_->expectSaveFile(path);
        trigger(d, "VCard1");
        QCOMPARE(ui_->fileRequests.size(), 1);
        QCOMPARE(ui_->fileRequests[0].caption, QStringLiteral("Save vCard file"));
        QCOMPARE(ui_->fileRequests[0].filter,
                 QStringLiteral("vCard file (*.vcf)|*.vcf|Any files (*.*)|*.*"));
        QCOMPARE(ui_->fileRequests[0].defaultSuffix, QStringLiteral("vcf"));
        // Only filled fields are written: the work box on the second address gives ADR;WORK, and
        // the two-line comment ends as a continuation line.
        QCOMPARE(test::readFile(path), QByteArray("BEGIN:VCARD\r\nVERSION:1.2\r\nN:Smith;;;;\r\n"
                                                  "ADR;WORK:;;Main St;;;;\r\nTEL;CELL:12\r\n"
                                                  "EMAIL;INTERNET:a@b.org\r\nNOTE:one\r\n  two\r\n"
                                                  "END:VCARD\r\n"));
        // The link points at the saved file's path.
        QCOMPARE(d->PlusMemo1.Text(), "<A HREF=\"" + path.toStdString() + "\">My Visit-Card</A>");
        VQ_VERIFY_SCRIPT(*ui_);
    }

    // Only a save that went through inserts the link.
    void noLinkWithoutASave()
    {
        TEditForm *d = frame_->createDocument();
        d->PlusMemo1.SetText("");
        expectForm([&](TvCardForm &f) {
            f.FamilyNameEdit->setText("Smith");
            clickMenu(f, "SaveandasInsertasLink1");
            clickMenu(f, "SaveandasInsertasLink1");
        });
        // The first save is cancelled and the second fails on a missing folder with an error, in
        // the order of the two menu picks.
        ui_->expectSaveFile(std::nullopt);
        ui_->expectSaveFile(file("no/such/folder/me.vcf"));
        ui_->expectError();
        trigger(d, "VCard1");
        QCOMPARE(d->PlusMemo1.Text(), std::string());
        QVERIFY(!QFile::exists(file("no/such/folder/me.vcf")));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void openShowsTheCardAndNewClearsIt()
    {
        // The input mixes cases ("intl", "tel;msg") and has a one-space continuation, and must
        // still show as the card.
        test::writeFile(file("in.vcf"), "N:Doe;John\r\nADR;DOM;intl:;;Road\r\ntel;msg:9\r\n"
                                        "EMAIL;INTERNET:j@d.org\r\nNOTE:a\r\n b\r\nURL:u\r\n");
        expectForm([&](TvCardForm &f) {
            clickMenu(f, "Open1");
            QCOMPARE(f.FamilyNameEdit->text(), QStringLiteral("Doe"));
            QCOMPARE(f.GivenNameEdit->text(), QStringLiteral("John"));
            QCOMPARE(f.Street1Edit->text(), QStringLiteral("Road"));
            QVERIFY(f.checkBox("Dom1CheckBox")->isChecked());
            QVERIFY(f.checkBox("Intl1CheckBox")->isChecked());
            QVERIFY(!f.checkBox("Home1CheckBox")->isChecked());
            QVERIFY(f.checkBox("Phone1MsgCheckBox")->isChecked());
            // INTERNET shows as entry 5, the first of the entries that stand for it.
            QCOMPARE(f.Email1ComboBox->currentIndex(), 5); // the web-mail entry
            QCOMPARE(f.CommentsMemo->toPlainText(), QStringLiteral("a b"));
            QCOMPARE(f.URL1Edit->text(), QStringLiteral("u"));
            // This pick gets missing.vcf and the scripted error.
            clickMenu(f, "Open1"); // fails: the form keeps what it showed
            QCOMPARE(f.FamilyNameEdit->text(), QStringLiteral("Doe"));
            // New empties every field, unchecks the boxes and clears the e-mail choice.
            clickMenu(f, "New1");
            QVERIFY(f.FamilyNameEdit->text().isEmpty());
            QVERIFY(!f.checkBox("Dom1CheckBox")->isChecked());
            QCOMPARE(f.Email1ComboBox->currentIndex(), -1);
        });
        // Answers queued in the order of the two Open picks, the error belonging to the second.
        ui_->expectOpenFiles({file("in.vcf")});
        ui_->expectOpenFiles({file("missing.vcf")});
        ui_->expectError();
        trigger(frame_->createDocument(), "VCard1");
        QCOMPARE(ui_->fileRequests.size(), 2);
        QCOMPARE(ui_->fileRequests[0].caption, QStringLiteral("Open vCard file"));
        QCOMPARE(ui_->fileRequests[0].filter,
                 QStringLiteral("vCard file (*.vcf)|*.vcf|Any file (*.*)|*.*"));
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

// Builds the application the test slots start and stop.
VQ_APP_TEST_MAIN(TestVCardForm)
#include "test_vcard_form.moc"
