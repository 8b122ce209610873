#pragma once
// A tree shown whole, as tall as its open items, moved inside a panel of fixed height between an
// up and a down button: a click moves it by one item, holding a button repeats. The tree has no
// scroll bars of its own.
#include <QWidget>

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vq {

class TreeScrollPanel : public QWidget {
    Q_OBJECT
public:
    TreeScrollPanel(QTreeWidget *tree, int itemHeight, int panelHeight);

    QToolButton *UpButton;
    QToolButton *DownButton;

    // Recomputes the tree's height from its open items and keeps it inside the panel.
    void relayout();
    // Moves the tree by `items` item heights (positive: down the list).
    void scrollItems(int items);
    void scrollIntoView(QTreeWidgetItem *item);
    // The tree's top inside the panel: 0 or above it.
    int treeTop() const;
    int clientWidth() const;

signals:
    void clientWidthChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTreeTo(int top);
    int openRows() const;

    QTreeWidget *tree_;
    QWidget *clip_;
    int itemHeight_;
};

} // namespace vq
