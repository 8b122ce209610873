// The Tags tab end to end: the three trees, the script tree switch, and what a double-click
// or a drop onto the editor inserts.
#include "editor/plus_memo_view.h"
#include "support/app_fixture.h"
#include "tags/tag_tree_view.h"
#include "tags/tags_tab.h"

#include <QTabWidget>
#include <QToolButton>

using namespace vq;

namespace {

// The node `text` under the top-level node `top` (or `top` itself), made current and shown.
QModelIndex pick(TagTreeView *view, const QString &top, const QString &text = {})
{
    // Scans the flat tree text for a level-0 entry whose text equals top; the same position is
    // passed to selectPosition and indexAt, so the node made current is the one whose model index
    // is returned.
    const TreeText &tree = view->treeModel()->tree();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].level != 0 || QString::fromStdString(tree[i].text) != top)
            continue;
        std::size_t at = i;
        // The inner scan only covers the entries right after top that sit deeper than level 0,
        // that is, top's own children. When text is empty it never runs, and at stays on top
        // itself. If two children share the text, the later one wins because at is overwritten.
        for (std::size_t j = i + 1; !text.isEmpty() && j < tree.size() && tree[j].level > 0; ++j)
            if (QString::fromStdString(tree[j].text) == text)
                at = j;
        // The parent is expanded only when a child was picked, so the child row can be shown and
        // hit by the mouse.
        if (at != i)
            view->expand(view->treeModel()->indexAt(i));
        view->selectPosition(at);
        return view->treeModel()->indexAt(at);
    }
    // No top-level entry matched, so the index is invalid; doubleClicks checks for this with
    // isValid.
    return {};
}

} // namespace

// Each test starts a fresh app in init and stops it in cleanup, so documents and frame_ never
// carry over from one test to the next.
class TestTagTrees : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    TagsTab *tab(TEditForm *d) { return d->findChild<TagsTab *>(); }

private slots:
    void init() { startApp(); }
    void cleanup()
    {
        stopApp();
        // The reset comes after stopApp, so the next test's app does not start with the folders
        // this test used.
        ProgramFolders::reset();
    }

    void tabLeadsAndSwitchesScriptTrees()
    {
        TEditForm *d = frame_->createDocument();
        // The Tags tab is the first tab of Leftside and is already current when a document opens.
        QCOMPARE(d->Leftside->tabText(0), QString("Tags"));
        QCOMPARE(d->Leftside->currentIndex(), 0);
        TagsTab *t = tab(d);
        QVERIFY(t);
        // These counts are top-level rows only: 101, 25 and 14 are the same top counts that
        // treeSizes in the core tests finds in the raw tree contents.
        QCOMPARE(t->TreeView1->treeModel()->rowCount(), 101);
        QCOMPARE(t->TreeView2->treeModel()->rowCount(), 25);
        QCOMPARE(t->TreeView3->treeModel()->rowCount(), 14);
        // Knap1 starts checked, so the JavaScript tree (TreeView2) shows and the VB tree
        // (TreeView3) is hidden.
        QVERIFY(t->Knap1->isChecked());
        QVERIFY(!t->TreeView2->isHidden() && t->TreeView3->isHidden());
        // Knap2 swaps which script tree is visible.
        t->Knap2->click();
        QVERIFY(t->TreeView2->isHidden() && !t->TreeView3->isHidden());
        t->Knap2->click(); // grouped: stays down
        QVERIFY(t->Knap2->isChecked() && !t->TreeView3->isHidden());
        // Knap1 swaps them back.
        t->Knap1->click();
        QVERIFY(!t->TreeView2->isHidden() && t->TreeView3->isHidden());
    }

    void doubleClicks_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("inserted");
        // An empty node picks the top node itself, and an empty inserted means the double-click
        // leaves the memo at "[]".
        QTest::newRow("tag with attributes") << "TreeView1"
                                             << "<TABLE></TABLE>"
                                             << ""
                                             << "<TABLE></TABLE>";
        QTest::newRow("attribute") << "TreeView1"
                                   << "<TABLE></TABLE>"
                                   << "BORDER=\"\""
                                   << "BORDER=\"\"";
        QTest::newRow("JS category") << "TreeView2"
                                     << "Math"
                                     << ""
                                     << "";
        QTest::newRow("JS member") << "TreeView2"
                                   << "Math"
                                   << "Math.PI"
                                   << "Math.PI";
        QTest::newRow("VB category") << "TreeView3"
                                     << "Reserved words"
                                     << ""
                                     << "";
        QTest::newRow("VB member") << "TreeView3"
                                   << "Reserved words"
                                   << "On Error Resume Next"
                                   << "On Error Resume Next";
    }
    void doubleClicks()
    {
        QFETCH(QString, tree);
        QFETCH(QString, top);
        QFETCH(QString, node);
        QFETCH(QString, inserted);
        TEditForm *d = frame_->createDocument();
        // The caret goes between the brackets so the final text shows exactly what was inserted
        // and where, e.g. "[Math.PI]".
        d->PlusMemo1.SetText("[]");
        d->PlusMemo1.SetSelStart(1);
        TagsTab *t = tab(d);
        // The VB tree starts hidden (see tabLeadsAndSwitchesScriptTrees), so Knap2 shows it before
        // it takes any clicks.
        if (tree == "TreeView3")
            t->Knap2->click();
        // The trees are found by object name, which is the text in the tree column.
        auto *view = t->findChild<TagTreeView *>(tree);
        // The frame has to be on screen before the view's rectangles and the mouse events mean
        // anything.
        QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
        const QModelIndex index = pick(view, top, node);
        QVERIFY(index.isValid());
        // Scrolling first puts the node's centre inside the viewport; the check below makes sure
        // the clicks land on it.
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QVERIFY(view->viewport()->rect().contains(at));
        // A real double-click starts with a click (QTest's double-click event comes alone).
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(QString::fromStdString(d->PlusMemo1.Text()), "[" + inserted + "]");
    }

    // A drop inserts what a double-click would: a script category nothing. Only the tag trees
    // are accepted as sources.
    void drops()
    {
        TEditForm *d = frame_->createDocument();
        // The text starts empty and each drop goes in at the caret, so the final text is the drops
        // joined in order.
        d->PlusMemo1.SetText("");
        TagsTab *t = tab(d);
        TPlusMemoView *editor = d->PlusMemoView1;
        // All three trees are accepted as sources, including TreeView3, which is hidden here.
        for (TagTreeView *view : {t->TreeView1, t->TreeView2, t->TreeView3})
            QVERIFY(editor->acceptDragFrom(view));
        QTreeView other;
        QVERIFY(!editor->acceptDragFrom(&other));

        // A drop inserts the source tree's current node: pick makes it current, and emitting
        // dragDropRequested with that tree does the drop.
        pick(t->TreeView2, "Math", "Math.PI");
        emit editor->dragDropRequested(t->TreeView2);
        // Math is a category, so this drop adds nothing.
        pick(t->TreeView2, "Math");
        emit editor->dragDropRequested(t->TreeView2);
        // Events holds onHelp="" twice (see tellingRows in the core tests); pick lands on the
        // later one, which inserts the same text.
        pick(t->TreeView3, "Events", "onHelp=\"\"");
        emit editor->dragDropRequested(t->TreeView3);
        pick(t->TreeView1, "<IMG>");
        emit editor->dragDropRequested(t->TreeView1);
        // The expected text is Math.PI, then nothing, then onHelp="" and <IMG>, in drop order.
        QCOMPARE(d->PlusMemo1.Text(), std::string("Math.PIonHelp=\"\"<IMG>"));
    }
};

VQ_APP_TEST_MAIN(TestTagTrees)
#include "test_tag_trees.moc"
