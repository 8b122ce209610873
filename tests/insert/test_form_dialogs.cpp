// The form control builders end to end, from Insert > Forms and from the speed bar.
#include "test_tag_dialogs_fixture.h"

#include "app/error_dialog.h"
#include "program/register_features.h"
#include "widgets/speed_bar.h"
#include "widgets/spin_edit.h"

#include <QAbstractButton>
#include <QTextCursor>

using namespace vq;
using vq::test::DialogFixture;

class TestFormDialogs : public QObject {
    Q_OBJECT
    DialogFixture f;

private slots:
    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    void confirmedAtOnce_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("expected");
        // The text input defaults to a size and a maximum length of 20.
        QTest::newRow("text")
            << "Text1"
            << "<INPUT TYPE='TEXT' NAME='' VALUE='' ALIGN='' Size='20' MAXLENGTH='20'>";
        QTest::newRow("textarea") << "Textarea1"
                                  << "<TEXTAREA NAME='' COLS='0' ROWS='0' WRAP=''></TEXTAREA>";
        QTest::newRow("image")
            << "Image1"
            << "<INPUT TYPE='IMAGE' NAME='' SRC='' ALIGN='' BORDER='0' WIDTH='0' HEIGHT='0'>";
        QTest::newRow("hidden") << "Hidden1"
                                << "<INPUT TYPE='HIDDEN' NAME='' VALUE=''>";
        // The file input comes from the menu entry "File3".
        QTest::newRow("file")
            << "File3"
            << "<INPUT TYPE='FILE' NAME='' VALUE='' ALIGN='' Size='20' MAXLENGTH='20' ACCEPT=''>";
    }

    void confirmedAtOnce()
    {
        QFETCH(QString, menu);
        QFETCH(QString, expected);
        // Opens the dialog from the menu entry and confirms it without changing any field.
        f.confirm(qPrintable(menu));
        // Expected texts are written with single quotes, which are turned into double ones here.
        QCOMPARE(QString::fromStdString(f.text()), "[" + expected.replace('\'', '"') + "]");
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void formWithValues()
    {
        // The listed field values are set before OK.
        f.confirm("Form1", {{"Edit1", "send.asp"}, {"ComboBox1", "POST"}, {"Edit2", "_top"}});
        QCOMPARE(
            f.text(),
            std::string(
                "[<FORM ACTION=\"send.asp\" METHOD=\"POST\" TARGET=\"_top\" ENCTYPE=\"\"></FORM>]"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void comboboxNewOptionFromTheSpeedBar()
    {
        f.expectDialog([](TagDialog *d) {
            QCOMPARE(d->extraButton()->text(), QString("New option..."));
            QCOMPARE(d->extraButton()->objectName(), QString("Button3"));
            // Each click adds one OPTION line, so two clicks give two options.
            d->extraButton()->click();
            d->extraButton()->click();
            d->okButton()->click();
        });
        f.frame->SpeedBar1->button("SpeedItem75")->click(); // "Dropdown"
        QCOMPARE(
            f.text(),
            std::string(
                "[<SELECT NAME=\"\" SIZE=\"\"><OPTION VALUE=\"\">\r\n<OPTION VALUE=\"\">\r\n</SELECT>]"));
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void newOptionReplacesTheMemoSelection()
    {
        f.runMenu("Combobox1", [](TagDialog *d) {
            d->setFieldText("Memo1", "One\r\nTwo");
            auto *memo = qobject_cast<QPlainTextEdit *>(d->field("Memo1"));
            QTextCursor c = memo->textCursor();
            // "Two" begins at 4, because the memo holds the CRLF as a single line break.
            c.setPosition(4);
            c.setPosition(7, QTextCursor::KeepAnchor); // "Two"
            memo->setTextCursor(c);
            d->extraButton()->click();
            // The new option replaces the selection and ends with CRLF.
            QCOMPARE(d->fieldText("Memo1"), std::string("One\r\n<OPTION VALUE=\"\">\r\n"));
            d->cancelButton()->click();
        });
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void acceptListKeepsTrailingBlanks()
    {
        f.runMenu("File3", [](TagDialog *d) {
            auto *accept = qobject_cast<QComboBox *>(d->field("ComboBox2"));
            // The accept list holds 26 entries and starts with nothing chosen.
            QCOMPARE(accept->count(), 26);
            QCOMPARE(accept->currentText(), QString());
            // An item with a trailing blank keeps that blank up to the ACCEPT attribute.
            accept->setCurrentIndex(accept->findText("image/gif "));
            QCOMPARE(accept->currentText(), QString("image/gif "));
            d->okButton()->click();
        });
        QVERIFY(f.text().find("ACCEPT=\"image/gif \">") != std::string::npos);
        VQ_VERIFY_SCRIPT(*f.ui);
    }

    void typedSizeIsPulledIntoRange()
    {
        f.runMenu("Password1", [](TagDialog *d) {
            d->show();
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            auto *size = qobject_cast<SpinEdit *>(d->field("Spin1"));
            size->setFocus();
            // Ctrl+A selects the spin box text, so typing replaces it.
            QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(size, "250");
            QCOMPARE(size->text(), QString("250"));
            d->field("Edit1")->setFocus();
            // Leaving the field pulls 250 down to the maximum of 100.
            QCOMPARE(size->text(), QString("100"));
            d->okButton()->click();
        });
        // The pulled value is what goes into the tag, next to the default maximum length.
        QVERIFY(f.text().find("Size=\"100\" MAXLENGTH=\"20\"") != std::string::npos);
        VQ_VERIFY_SCRIPT(*f.ui);
    }
};

VQ_APP_TEST_MAIN(TestFormDialogs)
#include "test_form_dialogs.moc"
