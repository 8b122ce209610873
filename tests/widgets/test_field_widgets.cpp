// The field widgets of the insertion dialogs: spin edit, file lookup, colour lookup, auto
// combo and font combo.
#include "widgets/auto_combo.h"
#include "widgets/color_lookup_edit.h"
#include "widgets/file_lookup.h"
#include "widgets/font_combo.h"
#include "widgets/spin_edit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vq;

namespace {
// A shown, active window with the widget under test and a second field to move the focus to.
struct Window {
    QWidget w;
    QLineEdit *other = new QLineEdit;
    explicit Window(QWidget *field)
    {
        auto *l = new QVBoxLayout(&w);
        l->addWidget(field);
        l->addWidget(other);
        w.show();
        w.activateWindow();
        // QVERIFY leaves only this constructor when the window never becomes active; the failure
        // is still recorded against the running test.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
};
} // namespace

class TestFieldWidgets : public QObject {
    Q_OBJECT

private slots:
    // The rows rely on the spin edit's default range of 0 to 100. For example, 250 is pulled down
    // to 100 and -5 is pulled up to 0, while text that is not a number, or empty text, is left
    // exactly as typed.
    void spinEditPullsTypedValueIntoRangeOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("above") << "250"
                               << "100";
        QTest::newRow("below") << "-5"
                               << "0";
        QTest::newRow("inside") << "42"
                                << "42";
        QTest::newRow("not a number stays") << "abc"
                                            << "abc";
        QTest::newRow("empty stays") << ""
                                     << "";
    }

    void spinEditPullsTypedValueIntoRangeOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        // Allocated with new because the window's layout reparents it, so the window deletes it
        // when the test returns.
        auto *spin = new SpinEdit;
        Window win(spin);
        spin->setFocus();
        // Selecting the starting text and erasing it means the typed characters make up the whole
        // text instead of being added to it.
        spin->findChild<QLineEdit *>()->selectAll();
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClicks(spin, typed);
        QCOMPARE(spin->text(), typed); // typing is never refused
        // The clamp happens when focus leaves the field, not while typing, so the text is checked
        // only after focus moves to the other field.
        win.other->setFocus();
        QCOMPARE(spin->text(), after);
    }

    // Text set in code while the field has no focus is not clamped. The 640 is pulled down to 100
    // only after focus has entered and then left the field.
    void spinEditKeepsProgrammaticTextUntilVisited()
    {
        auto *spin = new SpinEdit;
        Window win(spin);
        win.other->setFocus();
        spin->setText("640");
        QCOMPARE(spin->text(), QString("640"));
        spin->setFocus();
        win.other->setFocus();
        QCOMPARE(spin->text(), QString("100"));
    }

    // Stepping stops at both ends of the range set here: -1 from 0 stays at 0, and +1 from 10000
    // stays at 10000.
    void spinEditStepsByOneWithinItsRange()
    {
        SpinEdit spin;
        spin.setRange(0, 10000);
        QCOMPARE(spin.text(), QString("0"));
        spin.stepBy(-1);
        QCOMPARE(spin.text(), QString("0"));
        spin.stepBy(1);
        spin.stepBy(1);
        QCOMPARE(spin.text(), QString("2"));
        spin.setText("10000");
        spin.stepBy(1);
        QCOMPARE(spin.text(), QString("10000"));
    }

    // The injected picker stands in for a colour dialog. It records the colour it is offered and
    // returns answer, where an empty optional means cancelled. Every pick rewrites the text, even
    // a cancelled one.
    void colorLookupWritesHtmlColourEvenWhenCancelled()
    {
        ColorLookupEdit c;
        QList<QColor> offered;
        std::optional<QColor> answer; // cancelled
        c.picker = [&](const QColor &initial) {
            offered << initial;
            return answer;
        };
        c.pick();
        QCOMPARE(c.text(), QString("#000000")); // cancelled before any confirmed colour
        answer = QColor(255, 0, 128);
        c.pick();
        // 255, 0, 128 becomes FF, 00, 80 in upper-case hex.
        QCOMPARE(c.text(), QString("#FF0080"));
        c.setText("red"); // typed text is kept as typed
        QCOMPARE(c.text(), QString("red"));
        answer.reset();
        c.pick();
        // A cancel after typing "red" restores the last confirmed colour, and the offered colour
        // shows the picker was started from that colour rather than from the typed text.
        QCOMPARE(c.text(), QString("#FF0080")); // the last confirmed colour
        QCOMPARE(offered.last(), QColor(255, 0, 128));
        // Each channel is padded to two digits: 10, 11 and 171 become 0A, 0B and AB.
        answer = QColor(10, 11, 171); // two digits a part, upper case
        c.pick();
        QCOMPARE(c.text(), QString("#0A0BAB"));
    }

    // The injected chooser receives the filter string unchanged, in its pipe-separated form; its
    // second argument is ignored here. The path contains a space to show it is stored as returned.
    void fileLookupBrowsesWithItsFilter()
    {
        FileLookup f;
        f.setFilter("Gif Files|*.gif|All Files|*.*");
        QString askedFilter;
        std::optional<QString> answer = QString("/pics/a b.gif");
        f.chooser = [&](const QString &filter, const QString &) {
            askedFilter = filter;
            return answer;
        };
        QStringList changes;
        connect(&f, &FileLookup::textChanged, this, [&](const QString &t) { changes << t; });
        f.button()->click();
        QCOMPARE(askedFilter, QString("Gif Files|*.gif|All Files|*.*"));
        QCOMPARE(f.text(), QString("/pics/a b.gif"));
        answer.reset();
        f.browse();
        QCOMPARE(f.text(), QString("/pics/a b.gif")); // cancel keeps the text
        // Only the confirmed choice emitted textChanged; the cancelled browse emitted nothing.
        QCOMPARE(changes, QStringList{"/pics/a b.gif"});
    }

    void autoComboRemembersTypedEntriesForTheSession()
    {
        // History is shared between combos created with the same key, so it is emptied first to
        // keep earlier tests from changing the counts.
        AutoCombo::clearHistory();
        {
            auto *a = new AutoCombo("TMeta.Meta1");
            a->setBaseItems({"Description", "Keywords"});
            QCOMPARE(a->currentText(), QString());
            Window win(a);
            a->setFocus();
            QTest::keyClicks(a, "Author");
            win.other->setFocus();
            QCOMPARE(a->currentText(), QString("Author"));
        }
        AutoCombo again("TMeta.Meta1");
        again.setBaseItems({"Description", "Keywords"});
        // The two base items come first, and the remembered "Author" is appended after them at
        // index 2.
        QCOMPARE(again.count(), 3);
        QCOMPARE(again.itemText(2), QString("Author"));
        QCOMPARE(again.currentText(), QString()); // offered, not preset
        AutoCombo other("TMeta.Meta2");
        other.setBaseItems({"Description"});
        // History is kept per key, so "TMeta.Meta2" sees none of the entries stored under
        // "TMeta.Meta1".
        QCOMPARE(other.count(), 1);
    }

    void fontComboStartsWithArial()
    {
        FontCombo f;
        QCOMPARE(f.currentText(), QString("Arial"));
        // The combo lists exactly as many entries as the font database reports families.
        QCOMPARE(f.count(), QFontDatabase::families().size());
    }
};

QTEST_MAIN(TestFieldWidgets)
#include "test_field_widgets.moc"
