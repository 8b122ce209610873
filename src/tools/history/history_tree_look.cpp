/*
 * Gives a QTreeWidget the history tree's look and behaviour. setHistoryTreeLook sets single-column
 * rows of one height and installs a delegate. The delegate paints top-level items as push-button
 * bevels and underlines the other items under the mouse. Whenever an item expands, its siblings
 * collapse. historyLevel gives the depth that the dialog uses to tell periods, sites and pages
 * apart.
 */
#include "tools/history/history_tree_look.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace vq {

namespace {

class HistoryItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The height is HistoryItemHeight whatever the font; TreeScrollPanel's row arithmetic
        // counts on every row having that height.
        return {QStyledItemDelegate::sizeHint(option, index).width(), HistoryItemHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const bool hot = o.state & QStyle::State_MouseOver;
        // Only top-level items, the periods, have an invalid parent index.
        if (!index.parent().isValid()) {
            // A period: a button, pressed when selected.
            const bool selected = o.state & QStyle::State_Selected;
            QStyleOptionButton button;
            button.rect = o.rect.adjusted(0, 1, -1, -1);
            button.palette = o.palette;
            button.state =
                QStyle::State_Enabled | (selected ? QStyle::State_Sunken : QStyle::State_Raised);
            if (hot)
                button.state |= QStyle::State_MouseOver;
            // The option may carry no widget, in which case the application style draws the bevel.
            const QStyle *style = o.widget ? o.widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, o.widget);
            // The bevel already shows selection and hover, so those states are cleared before the
            // base paint draws the text and icon over it.
            o.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
            o.font.setBold(true);
        } else if (hot) {
            o.font.setUnderline(true);
        }
        QStyledItemDelegate::paint(painter, o, index);
    }
};

// Only the siblings of item are closed; their own open children are hidden along with them.
void expandAlone(QTreeWidget *tree, QTreeWidgetItem *item)
{
    QTreeWidgetItem *parent = item->parent();
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *sibling = parent ? parent->child(i) : tree->topLevelItem(i);
        if (sibling != item && sibling->isExpanded())
            sibling->setExpanded(false);
    }
}

} // namespace

void setHistoryTreeLook(QTreeWidget *tree)
{
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setUniformRowHeights(true);
    tree->setMouseTracking(true); // hot tracking
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setTextElideMode(Qt::ElideNone); // the tool shortens titles itself
    tree->setItemDelegate(new HistoryItemDelegate(tree));
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree,
                     [tree](QTreeWidgetItem *item) { expandAlone(tree, item); });
}

// Counts ancestors: 0 for a period, 1 for a site, 2 for a page.
int historyLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        ++level;
    return level;
}

} // namespace vq
