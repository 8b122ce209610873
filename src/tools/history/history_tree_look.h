#pragma once
// How the history tree looks: rows of one height, periods drawn as buttons, sites and pages flat
// (underlined under the mouse), one branch open at a time, one icon per level.
class QTreeWidget;
class QTreeWidgetItem;

namespace vq {

constexpr int HistoryItemHeight = 24;

void setHistoryTreeLook(QTreeWidget *tree);
int historyLevel(const QTreeWidgetItem *item);

} // namespace vq
