/*
 * Builds a document's Tags tab: the HTML tree above a splitter, and the JavaScript and VB Script
 * trees below it, shown one at a time by two exclusive switches. Each tree gets its contents from
 * tagTreeContents and its insertion rule from tagTreeInsertion. It sends what a double-click
 * yields straight into the document's editor.
 */
#include "tags/tags_tab.h"

#include "app/shell_ports.h"
#include "tags/tag_tree_view.h"
#include "tags/tag_trees.h"
#include "widgets/dialog_look.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

const QColor kHeadingGrey(128, 128, 128);
const QColor kLeafNavy(0, 0, 128);

TagTreeView *makeTree(const QString &name, TagTree which, DocumentPort &doc)
{
    auto *view = new TagTreeView(
        name, [which](std::string_view text) { return tagTreeInsertion(which, text); });
    const bool html = which == TagTree::Html;
    // Headings are grey. Leaves are navy, with the attribute picture in the HTML tree; in script
    // trees they get the reserved-word or member picture, chosen by their category.
    view->treeModel()->setLook([html](const TreeText &tree, std::size_t i) -> NodeLook {
        if (tree[i].level == 0)
            return {kHeadingGrey, tagTreeIcon(html ? 4 : 2)};
        if (html)
            return {kLeafNavy, tagTreeIcon(0)};
        // Walks back to the nearest level-0 node, whose name decides the picture; for example,
        // with levels 0,1,2 the node at i=2 steps back to i=0.
        std::size_t category = i;
        while (tree[category].level > 0)
            --category;
        const bool reserved = tree[category].text.starts_with("Reserved");
        return {kLeafNavy, tagTreeIcon(reserved ? 3 : 1)};
    });
    view->treeModel()->setTree(tagTreeContents(which));
    QObject::connect(view, &TagTreeView::insertRequested, view,
                     [&doc](const std::string &bytes) { doc.insertText(bytes); });
    return view;
}

QToolButton *makeSwitch(const QString &caption, const QString &name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

} // namespace

TagsTab::TagsTab(DocumentPort &doc)
{
    setObjectName("TagsTab");
    TreeView1 = makeTree("TreeView1", TagTree::Html, doc);
    TreeView2 = makeTree("TreeView2", TagTree::JavaScript, doc);
    TreeView3 = makeTree("TreeView3", TagTree::VbScript, doc);

    QLabel *caption = makeDialogStrip(QStringLiteral("HTML Tags"));
    auto *upper = new QWidget;
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    upperLayout->addWidget(caption);
    upperLayout->addWidget(TreeView1, 1);

    Knap1 = makeSwitch(QStringLiteral("JavaScript"), "Knap1");
    Knap2 = makeSwitch(QStringLiteral("VB Script"), "Knap2");
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(Knap1);
    group->addButton(Knap2);
    Knap1->setChecked(true);
    connect(group, &QButtonGroup::buttonClicked, this, [this] { showScriptTree(); });
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(Knap1);
    buttons->addWidget(Knap2);

    auto *lower = new QWidget;
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    lowerLayout->addWidget(TreeView2, 1);
    lowerLayout->addWidget(TreeView3, 1);
    lowerLayout->addLayout(buttons);

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->setHandleWidth(3);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    // Extra height goes to the script half; the HTML half starts at 176 pixels of tree plus the
    // caption's height.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({176 + caption->sizeHint().height(), 200});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // Applies the starting switch state, which hides the VB Script tree.
    showScriptTree();
}

void TagsTab::showScriptTree()
{
    // Each tree follows its own switch; the exclusive group keeps just one checked.
    TreeView2->setVisible(Knap1->isChecked());
    TreeView3->setVisible(Knap2->isChecked());
}

} // namespace vq
