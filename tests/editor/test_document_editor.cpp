// The document window's editor end to end: its colours, its encoding, and the window's find,
// replace and save going through the document's encoding.
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/find_dialogs.h"
#include "app/frame_form.h"
#include "app/settings_form.h"
#include "base/program_folders.h"
#include "editor/plus_memo_view.h"
#include "program/register_features.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vq;
using vq::test::readFile;
using vq::test::ScriptedUi;
using vq::test::writeFile;

// Each test starts a fresh application in init and stops it in cleanup, so frame_, ui_ and files_
// from AppFixture serve that one test only.
class TestDocumentEditor : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

private slots:
    void init() { startApp(); }

    void cleanup() { stopApp(); }

    void newDocumentIsColouredWithTheDocumentRules()
    {
        TEditForm *d = frame_->createDocument();
        // A new document takes rule set A, compared through its serialised start-stop list, and
        // starts in UTF-8.
        QCOMPARE(d->PlusMemo1.highlighter().rules().StartStopKeys.toStrings(),
                 ruleSetA().StartStopKeys.toStrings());
        QVERIFY(d->PlusMemo1.codec().utf8());
        // "<!-- Begin Here -->" is a grey comment; "<HTML>" starts with the bold "<".
        const auto comment = d->PlusMemo1.highlighter().runsOf(7);
        QCOMPARE(comment.size(), size_t(1));
        QCOMPARE(comment[0].Foregnd, TColor(8421504));
        const auto html = d->PlusMemo1.highlighter().runsOf(0);
        QCOMPARE(html[0].to, Offset(1));
        QCOMPARE(html[0].Style, std::uint8_t(fsBold));
        VQ_VERIFY_SCRIPT(*ui_);
    }

    void keywordBoxSwitchesColouring()
    {
        TEditForm *d = frame_->createDocument();
        frame_->Settings->Keyword->setChecked(false);
        // QTRY_VERIFY retries until the memo follows the unchecked box, since the setting may
        // reach the document after setChecked returns.
        QTRY_VERIFY(!d->PlusMemo1.ApplyKeyWords());
        QVERIFY(!d->PlusMemo1.ApplyStartStopKeys());
        d->PlusMemo1.SetText("<!-- x -->");
        // With both switches off, the comment text is one run with colour 0.
        const auto runs = d->PlusMemo1.highlighter().runsOf(0);
        QCOMPARE(runs.size(), size_t(1));
        QCOMPARE(runs[0].Foregnd, TColor(0));
    }

    void findReplaceAndSaveUseTheDocumentsEncoding_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("UTF-8") << QByteArray("<p>caf\xc3\xa9 x caf\xc3\xa9</p>")
                               << QByteArray("<p>\xe2\x82\xac\xe4\xb8\xad x caf\xc3\xa9</p>");
        QTest::newRow("Windows-1252") << QByteArray("<p>caf\xe9 x caf\xe9</p>")
                                      << QByteArray("<p>\x80&#20013; x caf\xe9</p>");
    }
    void findReplaceAndSaveUseTheDocumentsEncoding()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        const QString path = files_->filePath("page.htm");
        writeFile(path, file);
        TEditForm *d = frame_->createDocument();
        d->OpenFile(path);
        // FileName is set so that Save1 writes back to the path that readFile later checks.
        d->FileName = path;
        // The word at the caret reaches the find field as text.
        d->PlusMemo1.SetSelStart(5);
        trigger(d, "Find1");
        QCOMPARE(d->findDialog()->findText(), QString::fromUtf8("<p>caf\u00e9"));
        d->findDialog()->FindEdit->setText(QString::fromUtf8("caf\u00e9"));
        d->PlusMemo1.SetSelStart(0);
        d->findDialog()->FindNextButton->click();
        // Offset 3 is right after <p>, where the first match begins.
        QCOMPARE(d->PlusMemo1.SelectionBegin(), Offset(3));
        // Replace writes what the encoding can hold, and an entity for the rest.
        trigger(d, "Replace1");
        d->replaceDialog()->FindEdit->setText(QString::fromUtf8("caf\u00e9"));
        d->replaceDialog()->ReplaceEdit->setText(QString::fromUtf8("\u20ac\u4e2d"));
        // Only the first match is replaced, so the saved file keeps the second café in its
        // original bytes.
        d->replaceDialog()->ReplaceButton->click();
        trigger(d, "Save1");
        QCOMPARE(readFile(path), saved);
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestDocumentEditor)
#include "test_document_editor.moc"
