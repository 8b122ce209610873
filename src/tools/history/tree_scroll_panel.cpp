/*
 * Scrolls a tree whose own scroll bars are off by moving the whole tree widget inside a
 * fixed-height clip widget, between an up and a down arrow button. The tree is sized to all its
 * open rows, each itemHeight_ tall, so its y position is the scroll offset. relayout resizes the
 * tree when items expand or collapse or the clip resizes, and moveTreeTo clamps the offset and
 * enables the buttons. scrollIntoView shifts the tree so the current item shows, and wheel steps
 * or held buttons scroll by whole rows.
 */
#include "tools/history/tree_scroll_panel.h"

#include <QEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace vq {

namespace {

QToolButton *makeScrollButton(Qt::ArrowType arrow, const char *name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setArrowType(arrow);
    b->setFixedHeight(14);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(300);
    b->setAutoRepeatInterval(50);
    return b;
}

// Counts the visible rows under item: none when it is collapsed, otherwise each child plus
// whatever is open beneath that child.
int rowsBelow(const QTreeWidgetItem *item)
{
    int rows = 0;
    if (item->isExpanded())
        for (int i = 0; i < item->childCount(); ++i)
            rows += 1 + rowsBelow(item->child(i));
    return rows;
}

// The row of `item` among the open items, counted from the top.
int rowOf(const QTreeWidget *tree, QTreeWidgetItem *item)
{
    int row = 0;
    for (QTreeWidgetItem *at = item; at; at = at->parent()) {
        const QTreeWidgetItem *parent = at->parent();
        const int index = parent ? parent->indexOfChild(at) : tree->indexOfTopLevelItem(at);
        // Each earlier sibling at each level adds its own row and its open rows. E.g. the first
        // page of the second site, in an open first period whose first site is closed, is row 3:
        // the period is 0, the first site 1 and the second site 2.
        for (int i = 0; i < index; ++i) {
            const QTreeWidgetItem *sibling = parent ? parent->child(i) : tree->topLevelItem(i);
            row += 1 + rowsBelow(sibling);
        }
        if (parent)
            ++row; // the parent's own row
    }
    return row;
}

} // namespace

TreeScrollPanel::TreeScrollPanel(QTreeWidget *tree, int itemHeight, int panelHeight)
    : tree_(tree), clip_(new QWidget), itemHeight_(itemHeight)
{
    tree_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As a child of clip_, the tree is cut off wherever it is moved outside the clip.
    tree_->setParent(clip_);
    clip_->setObjectName("TreePanel");
    clip_->setFixedHeight(panelHeight);
    clip_->setAutoFillBackground(true);
    clip_->setBackgroundRole(QPalette::Base);
    // Filtering clip_ catches its resizes, and filtering the viewport catches wheel events before
    // the tree handles them.
    clip_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    UpButton = makeScrollButton(Qt::UpArrow, "UpButton");
    DownButton = makeScrollButton(Qt::DownArrow, "DownButton");
    connect(UpButton, &QToolButton::clicked, this, [this] { scrollItems(-1); });
    connect(DownButton, &QToolButton::clicked, this, [this] { scrollItems(1); });
    connect(tree_, &QTreeWidget::itemExpanded, this, &TreeScrollPanel::relayout);
    connect(tree_, &QTreeWidget::itemCollapsed, this, &TreeScrollPanel::relayout);
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { scrollIntoView(current); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(UpButton);
    layout->addWidget(clip_);
    layout->addWidget(DownButton);
    relayout();
}

int TreeScrollPanel::openRows() const
{
    int rows = 0;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        rows += 1 + rowsBelow(tree_->topLevelItem(i));
    return rows;
}

int TreeScrollPanel::treeTop() const { return tree_->y(); }

// The tree spans clip_'s full width, so the usable width is that width less the frame on both
// sides.
int TreeScrollPanel::clientWidth() const { return clip_->width() - 2 * tree_->frameWidth(); }

void TreeScrollPanel::relayout()
{
    // Never shorter than the panel, so the panel shows no gap below a short tree.
    const int height =
        std::max(openRows() * itemHeight_ + 2 * tree_->frameWidth(), clip_->height());
    // The tree keeps its current y, and moveTreeTo then pulls it back into range, e.g. after a
    // collapse has shortened it.
    tree_->setGeometry(0, tree_->y(), clip_->width(), height);
    moveTreeTo(tree_->y());
}

void TreeScrollPanel::moveTreeTo(int top)
{
    // The range runs from bottom-aligned to top-aligned; e.g. a clip of 360 and a tree of 500 give
    // -140 to 0. relayout keeps the tree at least as tall as clip_, so the lower bound never
    // exceeds 0.
    top = std::clamp(top, clip_->height() - tree_->height(), 0);
    tree_->move(0, top);
    // The frame alone hidden hides no item.
    UpButton->setEnabled(top + tree_->frameWidth() < 0);
    DownButton->setEnabled(top + tree_->height() - tree_->frameWidth() > clip_->height());
}

// Positive counts scroll down by moving the tree up; e.g. 3 items of height 24 move it up 72
// pixels.
void TreeScrollPanel::scrollItems(int items) { moveTreeTo(tree_->y() - items * itemHeight_); }

void TreeScrollPanel::scrollIntoView(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // top is the item's position inside clip_: the tree's offset, plus its frame, plus the item's
    // row times the row height.
    const int top = tree_->y() + tree_->frameWidth() + rowOf(tree_, item) * itemHeight_;
    // An item above the clip shifts the tree down by the gap, and one below shifts it up by the
    // overhang; e.g. with a clip of 360, an item top of 350 and a height of 24, the tree moves up
    // 14.
    if (top < 0)
        moveTreeTo(tree_->y() - top);
    else if (top + itemHeight_ > clip_->height())
        moveTreeTo(tree_->y() - (top + itemHeight_ - clip_->height()));
}

bool TreeScrollPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == clip_ && event->type() == QEvent::Resize) {
        relayout();
        // This is emitted after relayout, so listeners read the new clientWidth.
        emit clientWidthChanged();
    }
    if (watched == tree_->viewport() && event->type() == QEvent::Wheel) {
        // One notch of 120 units scrolls three rows. Smaller deltas divide to 0 and move nothing,
        // but the event is still consumed so the tree does not act on it.
        const int steps = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
        scrollItems(-3 * steps);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vq
