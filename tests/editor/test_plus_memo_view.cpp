/*
 * Qt Test suite that drives a TPlusMemoView and its TPlusGutter through synthetic key, mouse,
 * wheel, input-method and clipboard events, then checks the text, caret, selection, layout, scroll
 * bars and pixels of the vq::TPlusMemo behind them. Nearly every test builds an Editor fixture: a
 * memo plus a shown, focused window holding gutter, view and a spare line edit, so events reach an
 * exposed widget as they would for a user. The memo holds the document and its selection, the view
 * turns input into memo calls and paints memo state, and the gutter is bound to the view by
 * setPlusMemo and keeps numbered bookmarks by display line. Data-driven tests pair a _data slot
 * that adds rows with a slot that QFETCHes them. Offsets count bytes of the document's encoding,
 * UTF-8 or Windows-1252, not characters.
 */
#include "editor/plus_gutter.h"
#include "editor/plus_memo_view.h"

#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include <functional>
#include <memory>
#include <random>

using vq::Offset;

namespace {

// A view on its own window, shown and focused, as a user would meet it.
struct Editor {
    // Declared before window, so members are destroyed in reverse order: window, and with it the
    // view built from memo, goes first and memo outlives it.
    vq::TPlusMemo memo;
    QWidget window;
    // Raw pointers are enough: each widget is created with window as its Qt parent, which deletes
    // them.
    TPlusMemoView *view = nullptr;
    TPlusGutter *gutter = nullptr;
    QLineEdit *other = nullptr; // somewhere for the focus to go

    // Text is set after the gutter is bound, and the default 400x300 size is the width that later
    // tests rely on for one-line paragraphs.
    explicit Editor(const std::string &text = {}, QSize size = QSize(400, 300))
    {
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        gutter = new TPlusGutter(&window);
        view = new TPlusMemoView(memo, &window);
        other = new QLineEdit(&window);
        other->setFixedWidth(40);
        row->addWidget(gutter);
        row->addWidget(view);
        row->addWidget(other);
        gutter->setPlusMemo(view);
        memo.SetText(text);
        window.resize(size);
        // Show, activate and focus, then wait for exposure, so key clicks sent to view are handled
        // by a focused, painted widget.
        window.show();
        window.activateWindow();
        view->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Sends each pair as one key click, in list order; keys are held as int so data rows fetched
    // as int, such as key3 in bookmarks, can be passed without casting at the call.
    void keys(std::initializer_list<std::pair<int, Qt::KeyboardModifiers>> list)
    {
        for (const auto &[key, mods] : list)
            QTest::keyClick(view, Qt::Key(key), mods);
    }
    // pointOf gives the top-left of the boundary before pos in viewport coordinates; moving 1 px
    // right and half a line down puts a click inside the line, just past that boundary, e.g. with
    // a 16 px line the point is shifted by (1, 8).
    QPoint at(Offset pos) { return view->pointOf(pos) + QPoint(1, view->lineHeight() / 2); }
};

// Short aliases keep the key lists on one line each.
constexpr auto NoMod = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;

} // namespace

// QtTest runs the private slots in declaration order, and a slot named X_data supplies the rows
// for slot X.
class TestPlusMemoView : public QObject {
    Q_OBJECT
private slots:
    void typingAndDeleting();
    void typingIntoAWindows1252Document();
    void caretStepsOverWholeCharacters();
    void insertTogglesOverwrite();
    void shiftArrowsSelectAndTypingReplaces();
    void undoRedoAndTabKeys();
    void hotKeysOffOrReadOnly();
    void clipboardKeys();
    void shortcutOverride_data();
    void shortcutOverride();
    void commandKeysTypeNothing_data();
    void commandKeysTypeNothing();
    void mouseClickAndDoubleClick();
    void wordWrapAgreesWithPainting();
    void unwrappedLinesScrollSideways();
    void longParagraphRewrapsLikeAFreshWrap();
    void bookmarks_data();
    void bookmarks();
    void bookmarksDiscardedOnReattach();
    void hugeSingleLine_data();
    void hugeSingleLine();
    void manyParagraphs();
    void idleMeasuringKeepsTheView_data();
    void idleMeasuringKeepsTheView();
    void controlBytesSurviveTyping();
    void screenshot();
    void paintsRuleColours();
    void partialRepaintsMatchAFullPaint();
    void colouredScreenshot();
};

// Return inserts the two bytes CR LF, so the text becomes "abc\r\ndef" and paragraph two starts at
// offset 5.
void TestPlusMemoView::typingAndDeleting()
{
    Editor e;
    QTest::keyClicks(e.view, "abc");
    e.keys({{Qt::Key_Return, NoMod}});
    QTest::keyClicks(e.view, "def");
    QCOMPARE(e.memo.Text(), std::string("abc\r\ndef"));
    e.keys({{Qt::Key_Backspace, NoMod}});
    QCOMPARE(e.memo.Text(), std::string("abc\r\nde"));
    // Backspace at a paragraph start removes the break.
    e.keys({{Qt::Key_Home, NoMod}, {Qt::Key_Backspace, NoMod}});
    // Joining leaves the caret where the break was: after "abc", offset 3.
    QCOMPARE(e.memo.Text(), std::string("abcde"));
    QCOMPARE(e.memo.SelStart(), Offset(3));
    // Return splits again, Up and End come back to the end of "abc", which must still be offset 3.
    e.keys({{Qt::Key_Return, NoMod}, {Qt::Key_Up, NoMod}, {Qt::Key_End, NoMod}});
    QCOMPARE(e.memo.SelStart(), Offset(3));
    // Delete at a paragraph end joins the paragraphs; elsewhere it removes one byte.
    e.keys({{Qt::Key_Delete, NoMod}});
    QCOMPARE(e.memo.Text(), std::string("abcde"));
    // First Delete removes 'd' giving "abce", Left moves the caret from 3 to 2, and Delete removes
    // 'c', leaving "abe".
    e.keys({{Qt::Key_Delete, NoMod}, {Qt::Key_Left, NoMod}, {Qt::Key_Delete, NoMod}});
    QCOMPARE(e.memo.Text(), std::string("abe"));
    // A new document is UTF-8: any character is typed as itself.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, NoMod, QString::fromUtf8("\u20ac\u4e2d"));
    QApplication::sendEvent(e.view, &typed);
    QCOMPARE(e.memo.Text(), std::string("ab\u20ac\u4e2de"));
}

// Text that is not UTF-8 is Windows-1252: what that code page cannot hold becomes an entity.
void TestPlusMemoView::typingIntoAWindows1252Document()
{
    // "caf" followed by a lone high byte is not valid UTF-8, so the memo loads it as Windows-1252.
    Editor e("caf\xe9");
    QCOMPARE(e.memo.codec().kind(), vq::DocumentCodec::Windows1252);
    e.keys({{Qt::Key_End, Ctrl}});
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, NoMod,
                    QString::fromUtf8("\u20ac\u4e2d\u00fc"));
    QApplication::sendEvent(e.view, &typed);
    // The euro sign has a byte in Windows-1252 and the u-umlaut keeps its own byte, while U+4E2D
    // has none and is written as the decimal entity &#20013;.
    QCOMPARE(e.memo.Text(), std::string("caf\xe9\x80&#20013;\xfc"));
    // Text committed through an input method takes the same path: U+1F600 is decimal 128512, so it
    // arrives as &#128512;.
    QInputMethodEvent im;
    im.setCommitString(QString::fromUtf8("\U0001F600"));
    QApplication::sendEvent(e.view, &im);
    QCOMPARE(e.memo.Text(), std::string("caf\xe9\x80&#20013;\xfc&#128512;"));
}

// The caret, the selection and deleting step over whole characters; offsets count bytes.
void TestPlusMemoView::caretStepsOverWholeCharacters()
{
    // In UTF-8 the characters take 1, 2, 3, 4 and 1 bytes, then CR LF takes 2 more.
    Editor e("a\u00e9\u4e2d\U0001F600b\r\nx");
    QCOMPARE(e.memo.codec().kind(), vq::DocumentCodec::Utf8);
    e.keys({{Qt::Key_Home, Ctrl}});
    std::vector<Offset> stops;
    for (int i = 0; i < 6; ++i) {
        e.keys({{Qt::Key_Right, NoMod}});
        stops.push_back(e.memo.SelStart());
    }
    // Each Right crosses one whole character: 0 to 1 (a), 3 (e-acute), 6 (U+4E2D), 10 (emoji), 11
    // (b), then 13, because CR LF is stepped over as one break.
    QCOMPARE(stops, (std::vector<Offset>{1, 3, 6, 10, 11, 13}));
    // From 13, Left goes to 11, Left to 10, and Shift+Left selects back to 6, exactly the four
    // emoji bytes.
    e.keys({{Qt::Key_Left, NoMod}, {Qt::Key_Left, NoMod}, {Qt::Key_Left, Shift}});
    QCOMPARE(e.memo.SelectedText(), std::string("\U0001F600"));
    QCOMPARE(e.memo.SelLength(), Offset(4));
    e.keys({{Qt::Key_Backspace, NoMod}});
    QCOMPARE(e.memo.Text(), std::string("a\u00e9\u4e2db\r\nx"));
    // With no selection Backspace removes the whole three-byte character before the caret at 6.
    e.keys({{Qt::Key_Backspace, NoMod}});
    QCOMPARE(e.memo.Text(), std::string("a\u00e9b\r\nx"));
    // Home, Right leaves the caret at 1, and Delete removes both bytes of the e-acute.
    e.keys({{Qt::Key_Home, NoMod}, {Qt::Key_Right, NoMod}, {Qt::Key_Delete, NoMod}});
    QCOMPARE(e.memo.Text(), std::string("ab\r\nx"));
    // A caret set inside a character lands at its start; clicks land between characters.
    e.memo.SetText("\u4e2d\u4e2d");
    // Offset 4 lies inside the second three-byte character (bytes 3 to 5), so it snaps back to 3.
    e.memo.SetSelStart(4);
    QCOMPARE(e.memo.SelStart(), Offset(3));
    QCOMPARE(e.memo.CaretColumn(), Offset(3));
    // The click lands 2 px past the boundary at 3, so depending on which half of the character it
    // falls in the caret goes to 3 or 6, never to a byte inside it.
    QTest::mouseClick(e.view->viewport(), Qt::LeftButton, NoMod, e.at(3) + QPoint(2, 0));
    QVERIFY(e.memo.SelStart() == 3 || e.memo.SelStart() == 6);
    QVERIFY(e.view->pointOf(3).x() > e.view->pointOf(0).x());
    // Overwrite replaces one character by one character.
    e.memo.SetSelStart(0);
    e.memo.SetOverwrite(true);
    QTest::keyClicks(e.view, "x");
    // One typed byte replaces all three bytes of the character under the caret.
    QCOMPARE(e.memo.Text(), std::string("x\u4e2d"));
}

void TestPlusMemoView::insertTogglesOverwrite()
{
    Editor e("abcdef\r\nxy");
    // Caret at 1, on 'b'.
    e.memo.MoveCaret(1, false);
    e.keys({{Qt::Key_Insert, NoMod}});
    QVERIFY(e.memo.Overwrite());
    // The overwrite caret is as wide as the character it stands on.
    QVERIFY(e.view->caretRect().width() > e.view->caretWidth());
    QTest::keyClicks(e.view, "XY");
    // X and Y overwrite 'b' and 'c'.
    QCOMPARE(e.memo.Text(), std::string("aXYdef\r\nxy"));
    // Overwriting stops at the paragraph end.
    QTest::keyClicks(e.view, "1234");
    // 1, 2 and 3 overwrite "def"; 4 meets the paragraph end and is inserted, and CR LF stays
    // intact.
    QCOMPARE(e.memo.Text(), std::string("aXY1234\r\nxy"));
    e.keys({{Qt::Key_Insert, NoMod}});
    QVERIFY(!e.memo.Overwrite());
    // Back in insert mode the caret is the plain thin caret again.
    QCOMPARE(e.view->caretRect().width(), e.view->caretWidth());
}

void TestPlusMemoView::shiftArrowsSelectAndTypingReplaces()
{
    Editor e("hello world\r\nsecond line");
    e.keys({{Qt::Key_Home, Ctrl}});
    // Five Shift+Right steps from offset 0 select "hello".
    for (int i = 0; i < 5; ++i)
        e.keys({{Qt::Key_Right, Shift}});
    QCOMPARE(e.memo.SelectedText(), std::string("hello"));
    QTest::keyClicks(e.view, "HI");
    QCOMPARE(e.memo.Text(), std::string("HI world\r\nsecond line"));
    // Shift+Down then Shift+End spans the break; typing replaces it all.
    e.keys({{Qt::Key_Home, NoMod}, {Qt::Key_Down, Shift}, {Qt::Key_End, Shift}});
    QCOMPARE(e.memo.SelectedText(), std::string("HI world\r\nsecond line"));
    // Shift+Left pulls the end back one character inside "line", and Ctrl+Shift+Left pulls it to
    // the start of that word, so "line" is left out.
    e.keys({{Qt::Key_Left, Shift}, {Qt::Key_Left, Ctrl | Shift}});
    QCOMPARE(e.memo.SelectedText(), std::string("HI world\r\nsecond "));
    QTest::keyClicks(e.view, "Z");
    QCOMPARE(e.memo.Text(), std::string("Zline"));
    // Left without Shift collapses a selection to its start.
    e.keys({{Qt::Key_End, NoMod},
            {Qt::Key_Left, Shift},
            {Qt::Key_Left, Shift},
            {Qt::Key_Left, NoMod}});
    QCOMPARE(e.memo.SelLength(), Offset(0));
    QCOMPARE(e.memo.SelStart(), Offset(3));
}

void TestPlusMemoView::undoRedoAndTabKeys()
{
    Editor e;
    QTest::keyClicks(e.view, "abc");
    // A single undo removes all of "abc", so the three typed characters form one undo step.
    e.keys({{Qt::Key_Z, Ctrl}});
    QCOMPARE(e.memo.Text(), std::string());
    e.keys({{Qt::Key_Z, Ctrl | Shift}});
    QCOMPARE(e.memo.Text(), std::string("abc"));

    e.keys({{Qt::Key_Tab, NoMod}});
    QVERIFY(e.view->hasFocus()); // Tab is typed, the focus stays
    // Ctrl+T inserts a second tab, so both Tab and Ctrl+T end with "\t" in the text and the focus
    // still in the view.
    e.keys({{Qt::Key_T, Ctrl}});
    QCOMPARE(e.memo.Text(), std::string("abc\t\t"));
    QVERIFY(e.view->hasFocus());
}

void TestPlusMemoView::hotKeysOffOrReadOnly()
{
    Editor e("abc");
    // With hot keys off, Ctrl+T and Ctrl+Z change nothing while End and Backspace still edit:
    // "abc" becomes "ab".
    e.memo.SetEnableHotKeys(false);
    e.keys(
        {{Qt::Key_End, NoMod}, {Qt::Key_T, Ctrl}, {Qt::Key_Backspace, NoMod}, {Qt::Key_Z, Ctrl}});
    QCOMPARE(e.memo.Text(), std::string("ab"));
    e.memo.SetEnableHotKeys(true);
    // Read-only blocks typing and every editing key below, including cut and paste by
    // Shift+Delete, Shift+Insert and Ctrl+X, while Home and Shift+Right still move and select.
    e.memo.SetReadOnly(true);
    QTest::keyClicks(e.view, "xy");
    e.keys({{Qt::Key_Z, Ctrl},
            {Qt::Key_T, Ctrl},
            {Qt::Key_Return, NoMod},
            {Qt::Key_Delete, NoMod},
            {Qt::Key_Home, NoMod},
            {Qt::Key_Right, Shift},
            {Qt::Key_Delete, Shift},
            {Qt::Key_Insert, Shift},
            {Qt::Key_X, Ctrl}});
    QCOMPARE(e.memo.Text(), std::string("ab"));
    QCOMPARE(e.memo.SelectedText(), std::string("a")); // moving still works
}

void TestPlusMemoView::clipboardKeys()
{
    Editor e("hello world");
    // Clearing first means the copy below is the only source of the clipboard text compared next.
    QClipboard *cb = QGuiApplication::clipboard();
    cb->clear();
    e.keys({{Qt::Key_Home, NoMod}});
    for (int i = 0; i < 5; ++i)
        e.keys({{Qt::Key_Right, Shift}});
    // Ctrl+Insert copies, Shift+Insert pastes at the caret and Shift+Delete cuts, as the following
    // checks show.
    e.keys({{Qt::Key_Insert, Ctrl}});
    QCOMPARE(cb->text(), QStringLiteral("hello"));
    e.keys({{Qt::Key_End, NoMod}, {Qt::Key_Insert, Shift}});
    QCOMPARE(e.memo.Text(), std::string("hello worldhello"));
    // From the end, two Shift+Left steps select the trailing "lo", which Shift+Delete cuts into
    // the clipboard.
    e.keys({{Qt::Key_Left, Shift}, {Qt::Key_Left, Shift}, {Qt::Key_Delete, Shift}});
    QCOMPARE(e.memo.Text(), std::string("hello worldhel"));
    QCOMPARE(cb->text(), QStringLiteral("lo"));
    // Shift+Delete without a selection is a plain Delete.
    e.keys({{Qt::Key_Home, NoMod}, {Qt::Key_Delete, Shift}});
    QCOMPARE(e.memo.Text(), std::string("ello worldhel"));
    QCOMPARE(cb->text(), QStringLiteral("lo"));

    // Through the document's encoding both ways.
    cb->setText(QString::fromUtf8("\u20ac\u00e9\u4e2d\r\nx"));
    e.keys({{Qt::Key_Home, Ctrl}, {Qt::Key_V, Ctrl}});
    QCOMPARE(e.memo.Text(), std::string("\u20ac\u00e9\u4e2d\r\nxello worldhel"));
    // Offsets 0 to 5 hold the three-byte euro and the two-byte e-acute, so copying gives back
    // exactly those two characters.
    e.memo.Select(0, 5);
    e.keys({{Qt::Key_C, Ctrl}});
    QCOMPARE(cb->text(), QString::fromUtf8("\u20ac\u00e9"));
    // In a Windows-1252 document, what the code page cannot hold arrives as an entity.
    e.memo.SetText("\xe9 ello worldhel");
    cb->setText(QString::fromUtf8("\u20ac\u00e9\u4e2d\r\nx"));
    e.keys({{Qt::Key_Home, Ctrl}, {Qt::Key_V, Ctrl}});
    // The euro becomes its code-page byte, e-acute keeps its byte, U+4E2D becomes &#20013;, and CR
    // LF is kept as two bytes.
    QCOMPARE(e.memo.Text(), std::string("\x80\xe9&#20013;\r\nx\xe9 ello worldhel"));
    // Two single bytes in Windows-1252 hold the euro and the e-acute, and copying decodes them
    // back.
    e.memo.Select(0, 2);
    e.keys({{Qt::Key_C, Ctrl}});
    QCOMPARE(cb->text(), QString::fromUtf8("\u20ac\u00e9"));
    e.keys({{Qt::Key_A, Ctrl}, {Qt::Key_X, Ctrl}});
    QCOMPARE(e.memo.CharCount(), Offset(0));
    // Cutting everything shows that an entity written into the text stays entity text in the
    // clipboard rather than turning back into the character.
    QCOMPARE(cb->text(), QString::fromUtf8("\u20ac\u00e9&#20013;\r\nx\u00e9 ello worldhel"));
}

// Each row names a key and whether the view accepts its ShortcutOverride, which keeps a window
// shortcut from taking it.
void TestPlusMemoView::shortcutOverride_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("claimed");
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Ctrl) << true;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Ctrl | Shift) << true;
    QTest::newRow("Ctrl+T") << int(Qt::Key_T) << int(Ctrl) << true;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Shift) << true;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(NoMod) << true;
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Ctrl) << true;
    // The window's Edit menu owns these.
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Ctrl) << false;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Ctrl) << false;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Ctrl) << false;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Ctrl) << false;
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Ctrl) << false;
    QTest::newRow("F3") << int(Qt::Key_F3) << int(NoMod) << false;
}

void TestPlusMemoView::shortcutOverride()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(bool, claimed);
    Editor e("abc");
    QKeyEvent ev(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(mods));
    // QEvent objects start out accepted, so the event is ignored first and its final state shows
    // only what the view decided.
    ev.ignore();
    QApplication::sendEvent(e.view, &ev);
    QCOMPARE(ev.isAccepted(), claimed);
}

void TestPlusMemoView::commandKeysTypeNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    // Alt, Meta and Ctrl+Alt combinations carry text from the platform but must type nothing;
    // AltGr, sent as GroupSwitchModifier, and a plain key type their text.
    QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << "f"
                           << "";
    QTest::newRow("Alt+Shift+E") << int(Qt::Key_E) << int(Qt::AltModifier | Shift) << "E"
                                 << "";
    QTest::newRow("Meta+X") << int(Qt::Key_X) << int(Qt::MetaModifier) << "x"
                            << "";
    QTest::newRow("Ctrl+Alt+F") << int(Qt::Key_F) << int(Ctrl | Qt::AltModifier) << "f"
                                << "";
    QTest::newRow("AltGr+E types the euro sign")
        << int(Qt::Key_E) << int(Qt::GroupSwitchModifier) << "\u20ac"
        << "\u20ac";
    QTest::newRow("plain f") << int(Qt::Key_F) << int(NoMod) << "f"
                             << "f";
}

// Keys go to the top-level window, as the desktop delivers them, and reach the focused view.
void TestPlusMemoView::commandKeysTypeNothing()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    Editor e;
    // Sending to the window handle lets Qt route the key to the focus widget, the view, instead of
    // calling the view directly.
    QTest::sendKeyEvent(QTest::KeyAction::Click, e.window.windowHandle(), Qt::Key(key), text,
                        Qt::KeyboardModifiers(mods));
    QCOMPARE(QString::fromStdString(e.memo.Text()), typed);
}

void TestPlusMemoView::mouseClickAndDoubleClick()
{
    Editor e("alpha beta,gamma\r\ndelta");
    QWidget *vp = e.view->viewport();
    // Offset 7 is between 'b' and 'e' of "beta".
    QTest::mouseClick(vp, Qt::LeftButton, NoMod, e.at(7));
    QCOMPARE(e.memo.SelStart(), Offset(7));
    // "alpha beta,gamma" is 16 bytes and CR LF 2 more, so 20 is after "de" of "delta": the
    // shift-click selects 7 to 20.
    QTest::mouseClick(vp, Qt::LeftButton, Shift, e.at(20));
    QCOMPARE(e.memo.SelectedText(), std::string("eta,gamma\r\nde"));
    // Dragging extends from the press point.
    QTest::mousePress(vp, Qt::LeftButton, NoMod, e.at(1));
    QTest::mouseMove(vp, e.at(4));
    // This move event holds LeftButton in its buttons, so the view sees the mouse moved while the
    // button is down and extends from the press at 1 to 4.
    QMouseEvent move(QEvent::MouseMove, e.at(4), vp->mapToGlobal(e.at(4)), Qt::NoButton,
                     Qt::LeftButton, NoMod);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, NoMod, e.at(4));
    QCOMPARE(e.memo.SelectedText(), std::string("lph"));
    // Double-click selects the word; the comma separates words.
    QTest::mouseDClick(vp, Qt::LeftButton, NoMod, e.at(13));
    QCOMPARE(e.memo.SelectedText(), std::string("gamma"));
    QTest::mouseDClick(vp, Qt::LeftButton, NoMod, e.at(8));
    QCOMPARE(e.memo.SelectedText(), std::string("beta"));
    // A click below the text lands on the last line.
    QTest::mouseClick(vp, Qt::LeftButton, NoMod, QPoint(300, vp->height() - 2));
    QCOMPARE(e.memo.SelStart(), e.memo.CharCount());
}

void TestPlusMemoView::wordWrapAgreesWithPainting()
{
    std::string para;
    // Sixty words at 260 px wide give a first paragraph that must wrap onto several display lines.
    for (int i = 0; i < 60; ++i)
        para += "word" + std::to_string(i) + " ";
    Editor e(para + "\r\nshort", QSize(260, 300));
    auto *layout = e.memo.layout();
    const std::int64_t lines = layout->displayLineCount();
    QVERIFY2(lines > 4, QByteArray::number(qint64(lines)));
    const int right = e.view->viewport()->width() - e.view->rightMargin();
    for (std::int64_t l = 0; l < lines; ++l) {
        // Going to each display line must put the caret at column 0 of that line, and its offset
        // must match the layout's start for it.
        e.memo.GoToLine(l);
        QCOMPARE(e.memo.CaretLine(), l);
        QCOMPARE(e.memo.CaretColumn(), std::int64_t(0));
        const Offset start = e.memo.SelStart();
        QCOMPARE(layout->displayLineStart(l), start);
        // Lines break after a blank and every word is painted inside the text area.
        if (l > 0 && l < lines - 1)
            QCOMPARE(e.memo.buffer().at(start - 1), ' ');
        if (l < lines - 1) {
            const Offset next = layout->displayLineStart(l + 1);
            // A line broken after a blank may let that blank run past the edge, so the last
            // visible position checked is the one before it.
            const Offset lastVisible = e.memo.buffer().at(next - 1) == ' ' ? next - 1 : next;
            QVERIFY(e.view->pointOf(lastVisible).x() <= right);
            // Rows are stacked from the first visible line at one lineHeight each.
            QCOMPARE(e.view->pointOf(start).y(),
                     int(l - e.view->firstVisibleLine()) * e.view->lineHeight());
        }
    }
    QCOMPARE(e.memo.CaretLine(), lines - 1); // "short"
    // Moving down by one display line stays in the paragraph and keeps the column.
    e.keys({{Qt::Key_Home, Ctrl},
            {Qt::Key_Right, NoMod},
            {Qt::Key_Right, NoMod},
            {Qt::Key_Down, NoMod}});
    QCOMPARE(e.memo.CaretLine(), std::int64_t(1));
    QCOMPARE(e.memo.CaretParagraph(), std::int64_t(0));
    // Clicking a painted line puts the caret on it.
    QTest::mouseClick(e.view->viewport(), Qt::LeftButton, NoMod,
                      QPoint(12, e.view->lineHeight() * 3 + 3));
    QCOMPARE(e.memo.CaretLine(), std::int64_t(3));
    // Typing in the wrapped paragraph re-wraps only what it must and stays consistent.
    QTest::keyClicks(e.view, "inserted text that pushes words along ");
    QVERIFY(layout->displayLineCount() > lines);
    // The end of the document must still map to the last display line after the re-wrap.
    QCOMPARE(layout->displayLineOf(e.memo.CharCount()), layout->displayLineCount() - 1);

    e.memo.SetWordWrap(false);
    // Unwrapped, each paragraph is one display line, and the long first one needs the horizontal
    // scroll bar.
    QCOMPARE(layout->displayLineCount(), std::int64_t(2));
    QVERIFY(e.view->horizontalScrollBar()->maximum() > 0);
    // End on the long line scrolls sideways so the caret rectangle stays inside the viewport.
    e.keys({{Qt::Key_Home, Ctrl}, {Qt::Key_End, NoMod}});
    QVERIFY(e.view->horizontalScrollBar()->value() > 0);
    QVERIFY(e.view->caretRect().right() <= e.view->viewport()->width());
    e.memo.SetWordWrap(true);
    // Turning wrapping back on returns the horizontal scroll to 0.
    QCOMPARE(e.view->horizontalScrollBar()->value(), 0);
}

// A script editor's setup (no wrapping, both bars, text set before the view exists): the
// horizontal bar reaches the end of the longest line, loaded or typed, and no further; End
// brings the caret into view.
void TestPlusMemoView::unwrappedLinesScrollSideways()
{
    vq::TPlusMemo memo;
    memo.SetWordWrap(false);
    memo.SetScrollBars(vq::TScrollStyle::ssBoth);
    memo.SetText("short\r\n" + std::string(300, 'x') + "\r\nend");
    TPlusMemoView view(memo);
    view.resize(300, 200);
    view.show();
    view.activateWindow();
    view.setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QScrollBar *h = view.horizontalScrollBar();
    const QFontMetricsF fm(view.font());
    auto reachesEndOf = [&](const QString &line) {
        // The scrollable width is the bar's maximum plus the viewport width; it must reach the
        // line's painted width and exceed it by at most five x's.
        const int reach = h->maximum() + view.viewport()->width();
        const qreal width = fm.horizontalAdvance(line);
        return reach >= width && reach <= width + fm.horizontalAdvance("xxxxx");
    };
    // Waits through the event loop, since the bar may appear only after the view has processed the
    // layout.
    QTRY_VERIFY(h->isVisible());
    QVERIFY2(reachesEndOf(QString(300, 'x')), qPrintable(QString::number(h->maximum())));

    // Typing 400 y's at the end makes the last line, "end" plus the y's, the longest, so the bar's
    // reach must grow to it and follow the caret.
    memo.SetSelStart(memo.CharCount());
    QTest::keyClicks(&view, QString(400, 'y'));
    QVERIFY2(reachesEndOf("end" + QString(400, 'y')), qPrintable(QString::number(h->maximum())));
    QVERIFY(h->value() > 0);

    QTest::keyClick(&view, Qt::Key_Home, Ctrl);
    QCOMPARE(h->value(), 0);
    // From the top, Down lands on the 300-x line and End must scroll to show its end.
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_End);
    QVERIFY(h->value() > 0);
    const QRect caret = view.caretRect();
    QVERIFY(caret.left() >= 0 && caret.right() <= view.viewport()->width());
}

// Edits inside a long paragraph re-wrap only near the edit; the result must be what wrapping
// the whole paragraph again gives.
void TestPlusMemoView::longParagraphRewrapsLikeAFreshWrap()
{
    // A fixed seed makes every run produce the same words and edits.
    std::mt19937 rng(7);
    auto word = [&] {
        // Words of 1 to 12 random letters; one in 40 becomes 60 to 119 W's, wider than a 300 px
        // line, so forced breaks inside a word are covered; one in 7 ends in a tab instead of a
        // blank.
        std::string w(size_t(1 + rng() % 12), 'a');
        for (char &c : w)
            c = char('a' + rng() % 26);
        if (rng() % 40 == 0)
            w = std::string(size_t(60 + rng() % 60), 'W'); // longer than a line
        return w + (rng() % 7 == 0 ? "\t" : " ");
    };
    std::string para;
    while (para.size() < 40000)
        para += word();
    Editor e(para + "\r\nnext", QSize(300, 200));
    auto *layout = e.memo.layout();
    // Collects the start offset of every display line in order.
    auto starts = [&] {
        std::vector<Offset> out;
        for (std::int64_t l = 0, n = layout->displayLineCount(); l < n; ++l)
            out.push_back(layout->displayLineStart(l));
        return out;
    };
    for (int round = 0; round < 60; ++round) {
        const Offset pos = Offset(rng() % 40000);
        e.memo.MoveCaret(pos, false);
        // The four kinds of edit rotate: typing a word, three Deletes, a blank, and replacing up
        // to 300 selected bytes with two words.
        switch (round % 4) {
        case 0:
            QTest::keyClicks(e.view, QByteArray::fromStdString(word()).replace('\t', ' '));
            break;
        case 1:
            e.keys({{Qt::Key_Delete, NoMod}, {Qt::Key_Delete, NoMod}, {Qt::Key_Delete, NoMod}});
            break;
        case 2: e.keys({{Qt::Key_Space, NoMod}}); break;
        default:
            e.memo.Select(pos, pos + Offset(rng() % 300));
            e.memo.InsertText(word() + word());
            break;
        }
        // Starts after the incremental re-wrap are compared with those from turning wrapping off
        // and on, which wraps all text again.
        const std::vector<Offset> local = starts();
        e.memo.SetWordWrap(false);
        e.memo.SetWordWrap(true);
        QCOMPARE(local, starts());
    }
}

void TestPlusMemoView::bookmarks_data()
{
    // On some keyboards Ctrl+Shift+3 arrives as the shifted symbol rather than the digit, so both
    // codes must bind slot 3.
    QTest::addColumn<int>("key3"); // what Ctrl+Shift+3 reports on this keyboard
    QTest::newRow("digit") << int(Qt::Key_3);
    QTest::newRow("shifted symbol") << int(Qt::Key_NumberSign);
}

void TestPlusMemoView::bookmarks()
{
    QFETCH(int, key3);
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    Editor e(text);
    TPlusGutter &g = *e.gutter;
    QCOMPARE(g.toolTip(),
             QStringLiteral("To add a bookmark press CTRL+SHIFT and a number between 1-9\r\n\r\n"
                            "To go to a bookmark press CTRL and a number between 1-9"));
    e.memo.GoToLine(2);
    e.keys({{Qt::Key_5, Ctrl | Shift}});
    // The bookmark records the display line of the caret, 2.
    QCOMPARE(g.bookmarkLine(5), std::int64_t(2));
    // The line already holds bookmark 5: Ctrl+Shift+3 does nothing.
    e.keys({{key3, Ctrl | Shift}});
    QCOMPARE(g.bookmarkLine(3), std::int64_t(-1));
    QCOMPARE(g.bookmarkLine(5), std::int64_t(2));
    e.memo.GoToLine(25);
    e.keys({{key3, Ctrl | Shift}});
    QCOMPARE(g.bookmarkLine(3), std::int64_t(25));
    e.keys({{key3, Ctrl | Shift}});
    QCOMPARE(g.bookmarkLine(3), std::int64_t(-1)); // again on its line: removed
    e.keys({{key3, Ctrl | Shift}});
    // Binding slot 5 elsewhere moves it.
    e.memo.GoToLine(7);
    e.keys({{Qt::Key_5, Ctrl | Shift}});
    QCOMPARE(g.bookmarkLine(5), std::int64_t(7));

    e.keys({{Qt::Key_Home, Ctrl}});
    QCOMPARE(e.view->firstVisibleLine(), std::int64_t(0));
    e.keys({{Qt::Key_3, Ctrl}});
    QCOMPARE(e.memo.CaretLine(), std::int64_t(25));
    QCOMPARE(e.memo.SelStart(), e.memo.layout()->displayLineStart(25));
    QVERIFY(e.view->firstVisibleLine() > 0); // scrolled into view
    QVERIFY(e.view->caretRect().bottom() <= e.view->viewport()->height());
    // An empty slot leaves Ctrl+digit alone; nothing is typed either.
    const std::string before = e.memo.Text();
    e.keys({{Qt::Key_8, Ctrl}, {Qt::Key_5, Ctrl}});
    QCOMPARE(e.memo.CaretLine(), std::int64_t(7));
    QCOMPARE(e.memo.Text(), before);
    // Alt or the keypad are not bookmark keys.
    e.keys({{Qt::Key_9, Ctrl | Shift | Qt::AltModifier},
            {Qt::Key_9, Ctrl | Shift | Qt::KeypadModifier}});
    QCOMPARE(g.bookmarkLine(9), std::int64_t(-1));
}

void TestPlusMemoView::bookmarksDiscardedOnReattach()
{
    Editor e("a\r\nb\r\nc");
    e.memo.GoToLine(1);
    e.gutter->toggleBookmark(1);
    QCOMPARE(e.gutter->bookmarkLine(1), std::int64_t(1));
    vq::TPlusMemo other;
    TPlusMemoView otherView(other);
    // Moving the gutter to another view drops the bookmarks made on the first one.
    e.gutter->setPlusMemo(&otherView);
    QCOMPARE(e.gutter->bookmarkLine(1), std::int64_t(-1));
    // The old view's keys are no longer watched.
    e.keys({{Qt::Key_2, Ctrl | Shift}});
    QCOMPARE(e.gutter->bookmarkLine(2), std::int64_t(-1));
}

void TestPlusMemoView::hugeSingleLine_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::newRow("wrap") << true;
    QTest::newRow("no wrap") << false;
}

void TestPlusMemoView::hugeSingleLine()
{
    QFETCH(bool, wrap);
    // 20 MiB in one paragraph, with a blank at index 7 and every 9th byte after it, so words are 8
    // x's; the last byte is forced back to 'x' so the text ends inside a word.
    std::string text(20 * 1024 * 1024, 'x');
    for (size_t i = 7; i < text.size(); i += 9)
        text[i] = ' ';
    text.back() = 'x';
    Editor e;
    e.memo.SetWordWrap(wrap);
    e.memo.SetText(text);
    // grab paints the view, so a non-null picture means the huge line was laid out and drawn.
    QVERIFY(!e.view->grab().isNull());
    e.keys({{Qt::Key_End, Ctrl}});
    QTest::keyClicks(e.view, "ab");
    QCOMPARE(e.memo.CharCount(), Offset(text.size() + 2));
    // The last three bytes are the final 'x' and the typed "ab".
    QCOMPARE(e.memo.buffer().text(e.memo.CharCount() - 3, e.memo.CharCount()), std::string("xab"));
    QVERIFY(!e.view->grab().isNull());
    const QRect caret = e.view->caretRect();
    QVERIFY(e.view->viewport()->rect().contains(caret.center()));
    e.keys({{Qt::Key_Home, Ctrl}});
    QTest::keyClicks(e.view, "c");
    QCOMPARE(e.memo.buffer().at(0), 'c');
    QCOMPARE(e.memo.CaretLine(), std::int64_t(0));
    // Wrapped, 20 MiB of short words need far over 100000 display lines; unwrapped the paragraph
    // stays one line.
    if (wrap)
        QVERIFY(e.memo.layout()->displayLineCount() > 100000);
    else
        QCOMPARE(e.memo.layout()->displayLineCount(), std::int64_t(1));
}

void TestPlusMemoView::manyParagraphs()
{
    std::string text;
    // Every paragraph ends with CR LF, so the text has 100000 paragraphs plus an empty last one at
    // index 100000.
    for (int i = 0; i < 100000; ++i)
        text += "paragraph " + std::to_string(i) + " of many\r\n";
    Editor e;
    e.memo.SetText(text);
    QVERIFY(!e.view->grab().isNull());
    // Six-digit line numbers fit the gutter.
    QVERIFY(e.gutter->fontMetrics().horizontalAdvance("100001") < e.gutter->width());
    // Page keys move the caret and the view by a page less one line.
    const std::int64_t page = e.view->viewport()->height() / e.view->lineHeight() - 1;
    e.keys({{Qt::Key_PageDown, NoMod}, {Qt::Key_PageDown, NoMod}});
    QCOMPARE(e.memo.CaretLine(), 2 * page);
    QCOMPARE(e.view->firstVisibleLine(), 2 * page);
    // Shift+PageUp moves back one page and selects from the new caret line start to where the
    // caret was.
    e.keys({{Qt::Key_PageUp, Shift}});
    QCOMPARE(e.memo.CaretLine(), page);
    QCOMPARE(e.view->firstVisibleLine(), page);
    QCOMPARE(e.memo.SelLength(),
             e.memo.layout()->displayLineStart(2 * page) - e.memo.layout()->displayLineStart(page));
    // Wheel scrolls without moving the caret.
    QWheelEvent wheel(QPointF(50, 50), e.view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, NoMod, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e.view->viewport(), &wheel);
    QVERIFY(e.view->firstVisibleLine() > page);
    QCOMPARE(e.memo.CaretLine(), page);
    e.keys({{Qt::Key_End, Ctrl}});
    QTest::keyClicks(e.view, "z");
    // Ctrl+End goes to the empty last paragraph, so the typed "z" becomes its whole text.
    QCOMPARE(e.memo.CaretParagraph(), std::int64_t(100000));
    QCOMPARE(e.memo.Paragraph(100000), std::string("z"));
    QVERIFY(e.view->caretRect().bottom() <= e.view->viewport()->height());
    // Waits for the layout to finish measuring all paragraphs before display-line counts are
    // checked.
    QTRY_VERIFY_WITH_TIMEOUT(e.view->layoutComplete(), 30000);
    // 400 px hold every paragraph on one line.
    QCOMPARE(e.memo.layout()->displayLineCount(), std::int64_t(100001));
    e.memo.GoToLine(50000);
    QCOMPARE(e.memo.CaretParagraph(), std::int64_t(50000));
    e.keys({{Qt::Key_Return, NoMod}});
    QCOMPARE(e.memo.layout()->displayLineCount(), std::int64_t(100002));
    QCOMPARE(e.memo.CaretLine(), std::int64_t(50001));
}

// Big documents learn their wrap counts when idle; meanwhile the caret keeps its row, or,
// when it is out of view, the text at the top stays.
void TestPlusMemoView::idleMeasuringKeepsTheView_data()
{
    QTest::addColumn<bool>("caretInView");
    QTest::newRow("caret in view") << true;
    QTest::newRow("caret elsewhere") << false;
}

void TestPlusMemoView::idleMeasuringKeepsTheView()
{
    QFETCH(bool, caretInView);
    std::string text;
    // At 300 px each of these 60000 paragraphs wraps onto at least two lines, so wrap counts
    // matter for the vertical position.
    for (int i = 0; i < 60000; ++i)
        text += "paragraph " + std::to_string(i) +
                " is long enough to take two lines or more at this width\r\n";
    Editor e({}, QSize(300, 300));
    e.memo.SetText(text);
    // Right after a load the layout has not measured everything yet.
    QVERIFY(!e.view->layoutComplete());
    if (caretInView) {
        e.memo.MoveCaret(e.memo.buffer().paragraphStart(30000), false);
        e.memo.ScrollToCaret();
    } else {
        // Scrolls far down without moving the caret, which stays at the start.
        e.view->verticalScrollBar()->setValue(30000);
    }
    auto *layout = e.memo.layout();
    // Records the offset at the top and the caret's row before measuring finishes.
    const Offset top = layout->displayLineStart(e.view->firstVisibleLine());
    const std::int64_t caretRow = e.memo.CaretLine() - e.view->firstVisibleLine();
    if (caretInView) // shown whole, though the lines above it were only estimated before
        QVERIFY(caretRow >= 0 && caretRow < e.view->viewport()->height() / e.view->lineHeight());
    // After measuring, the caret row must be the same when the caret was in view; otherwise the
    // same offset stays at the top.
    QTRY_VERIFY_WITH_TIMEOUT(e.view->layoutComplete(), 60000);
    QVERIFY(layout->displayLineCount() > 2 * 60000);
    if (caretInView)
        QCOMPARE(e.memo.CaretLine() - e.view->firstVisibleLine(), caretRow);
    else
        QCOMPARE(layout->displayLineStart(e.view->firstVisibleLine()), top);
}

void TestPlusMemoView::controlBytesSurviveTyping()
{
    // Eight bytes built from pieces with an explicit length, since the embedded NUL would
    // otherwise end the string.
    const std::string text("a\x01"
                           "b\x7f"
                           "c\x1b\x00"
                           "d",
                           8);
    Editor e(text);
    // Home and two Rights put the caret at 2, after a and the 0x01 byte: each control byte is one
    // step.
    e.keys({{Qt::Key_Home, NoMod}, {Qt::Key_Right, NoMod}, {Qt::Key_Right, NoMod}});
    QTest::keyClicks(e.view, "X");
    // Two Rights pass 'b' and the 0x7f byte, reaching offset 5 in the text that now holds X.
    e.keys({{Qt::Key_Right, NoMod}, {Qt::Key_Right, NoMod}});
    QTest::keyClicks(e.view, "Y");
    e.keys({{Qt::Key_End, NoMod}});
    QTest::keyClicks(e.view, "Z");
    // Eleven bytes: the eight originals and X, Y and Z, with every control byte kept.
    QCOMPARE(e.memo.Text(), std::string("a\x01Xb\x7fYc\x1b\x00"
                                        "dZ",
                                        11));
    // Each control byte is drawn as a label wider than a letter.
    QVERIFY(e.view->pointOf(2).x() - e.view->pointOf(1).x() >
            e.view->pointOf(1).x() - e.view->pointOf(0).x());
}

void TestPlusMemoView::screenshot()
{
    std::string text =
        "<HTML>\r\n<HEAD>\r\n\t<TITLE>Velquint page</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
    text += "<P>A long paragraph that has to wrap inside the editor view because it is much wider "
            "than the window, with tabs\tand control bytes \x01 and \x7f in it.</P>\r\n";
    text += std::string("NUL here: [") + '\0' +
            "] ESC: [\x1b] euro: \x80 e-acute: \xe9\r\n</BODY>\r\n</HTML>";
    Editor e(text, QSize(420, 260));
    e.memo.GoToLine(3);
    e.gutter->toggleBookmark(3);
    e.memo.GoToLine(1);
    e.gutter->toggleBookmark(1);
    e.memo.Select(15, 40);
    const QString path = QDir::temp().filePath(QStringLiteral("plus_memo_view.png"));
    QVERIFY(e.window.grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

namespace {
// Colours found in the pixels of a row of the view.
QSet<QRgb> coloursOnRow(TPlusMemoView *view, int row)
{
    // Scans the pixel rows of display row row, from row*lh up to (row+1)*lh but not past the
    // image, e.g. with lh 16, row 2 covers y 32 to 47; the alpha byte is masked off.
    const QImage img = view->viewport()->grab().toImage();
    QSet<QRgb> out;
    const int lh = view->lineHeight();
    for (int y = row * lh; y < (row + 1) * lh && y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out.insert(img.pixel(x, y) & 0xFFFFFF);
    return out;
}

// The darkest channel value on a row: black text goes near 0, grey text stays near 0x80.
int darkest(TPlusMemoView *view, int row)
{
    // Starting at 255, so a row with only a white background gives 255.
    int d = 255;
    for (QRgb c : coloursOnRow(view, row))
        d = std::min({d, qRed(c), qGreen(c), qBlue(c)});
    return d;
}
} // namespace

// The drawing rules on screen: rule colours, the selection colour over them, the highlight
// style, and a switch that leaves the text in the font colour.
void TestPlusMemoView::paintsRuleColours()
{
    Editor e;
    vq::RuleSet rules = vq::ruleSetA();
    // The keyword "mark" gets the highlight style plus underline, so its row shows the highlight
    // colours.
    rules.Keywords.Add("mark", 0, vq::fsHighlight | vq::fsUnderline, 0, 0, 0, 0);
    e.memo.SetRuleSet(rules);
    e.memo.SetHighlightColor(0x00FF00);   // green text
    // The checks below look for 0xFFFF00, so this value is read with red in its low byte.
    e.memo.SetHighlightBackgnd(0x00FFFF); // on yellow
    e.memo.SetText("<!-- grey\r\nstill grey -->\r\nmark\r\nplain");
    QPalette pal = e.view->palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Highlight, Qt::blue);
    pal.setColor(QPalette::HighlightedText, QColor(255, 0, 255));
    e.view->setPalette(pal);
    // Moving focus to the line edit keeps the caret out of the pixels; repaint draws at once
    // instead of queueing.
    e.other->setFocus(); // no caret in the pixels
    e.view->repaint();
    const QRgb green = 0x00FF00, yellow = 0xFFFF00, blue = 0x0000FF;
    // The comment span starts on row 0 and runs across the break onto row 1, both drawn grey.
    QVERIFY(darkest(e.view, 0) >= 0x70 && darkest(e.view, 0) < 0xA0); // grey comment
    QVERIFY(darkest(e.view, 1) >= 0x70 && darkest(e.view, 1) < 0xA0);
    QVERIFY(coloursOnRow(e.view, 2).contains(green));
    QVERIFY(coloursOnRow(e.view, 2).contains(yellow));
    QVERIFY(darkest(e.view, 3) < 0x40); // plain black
    // Selected text takes the selection colours, whatever its rule.
    e.memo.Select(0, 4);
    e.view->repaint();
    // Text is antialiased onto the blue background, so the check accepts any strongly red and
    // blue, weakly green pixel rather than exact magenta.
    QVERIFY(coloursOnRow(e.view, 0).contains(blue));
    bool magentaish = false;
    for (QRgb c : coloursOnRow(e.view, 0))
        magentaish |= qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 60;
    QVERIFY(magentaish);
    // Spans switched off before a load: the comment is drawn in the font colour.
    e.memo.SetApplyStartStopKeys(false);
    e.memo.SetText("<!-- not grey -->");
    e.view->repaint();
    QVERIFY(darkest(e.view, 0) < 0x40);
}

void TestPlusMemoView::colouredScreenshot()
{
    const std::string text =
        "<HTML>\r\n<HEAD>\r\n<TITLE>Caf\u00e9 \u4e2d\u6587 \u20ac</TITLE>\r\n<STYLE>\r\n"
        "  body { color: red; }\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n"
        "<!-- a comment\r\n     over two lines -->\r\n"
        "<P ALIGN=\"center\">Hello <B>world</B></P>\r\n"
        "<SCRIPT>\r\n  var s = \"in a script\"; // not a comment here\r\n</SCRIPT>\r\n"
        "// a line comment\r\n<DIV>division</DIV>\r\n</BODY>\r\n</HTML>";
    Editor e(text, QSize(520, 330));
    // The rule set is applied after the text is loaded; the picture is saved for inspection only.
    e.memo.SetRuleSet(vq::ruleSetA());
    e.memo.Select(text.find("Hello"), text.find("Hello") + 5);
    const QString path = QDir::temp().filePath(QStringLiteral("plus_memo_view_colours.png"));
    QVERIFY(e.window.grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// QTEST_MAIN creates main for this class, and the moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_MAIN(TestPlusMemoView)
#include "test_plus_memo_view.moc"

// Edits and caret moves repaint only the rows they touch: what is on screen afterwards must be
// what a full repaint draws, including colours an edit changes further down.
void TestPlusMemoView::partialRepaintsMatchAFullPaint()
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "<P CLASS=x>line " + std::to_string(i) + " with some words to wrap</P>\r\n";
    Editor e(text, QSize(300, 400));
    e.memo.SetRuleSet(vq::ruleSetA());
    e.other->setFocus(); // no blinking caret in the pictures
    QScreen *screen = e.window.screen();
    // Processes pending paints, then grabs the window's pixels from the screen, which shows what
    // was actually repainted rather than painting again.
    auto shown = [&] {
        QCoreApplication::processEvents();
        return screen->grabWindow(e.window.winId()).toImage();
    };
    // Asks for a whole-viewport paint and returns the result to compare against.
    auto fullPaint = [&] {
        e.view->viewport()->update();
        return shown();
    };
    // The first grab lets the initial paint settle before any step.
    shown();
    const std::vector<std::function<void()>> steps = {
        [&] {
            e.memo.SetSelStart(40);
            e.memo.InsertText("\"open ");
        }, // a span now runs on
        [&] {
            e.memo.SetSelStart(200);
            e.memo.InsertText("\r\n");
        },
        [&] { e.memo.Select(60, 150); },
        [&] { e.memo.Select(300, 310); },
        [&] {
            e.memo.SetSelStart(41);
            e.memo.SetSelLength(6);
            e.memo.ClearSelection();
        },
        [&] {
            // Opening a comment marker changes the colour of every row after it; the next step
            // deletes the byte before the caret, the blank of that marker.
            e.memo.SetSelStart(120);
            e.memo.InsertText("<!-- ");
        },
        [&] {
            e.memo.SetSelStart(125);
            e.memo.DeleteBackward();
        },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        const QImage partial = shown();
        // The screen after the partial repaint must equal the full repaint pixel for pixel.
        QVERIFY2(partial == fullPaint(), qPrintable(QString("after step %1").arg(i)));
    }
}
