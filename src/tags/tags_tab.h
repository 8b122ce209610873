#pragma once
// The side panel's Tags tab: the HTML tag tree above, the JavaScript or VB Script tree below,
// switched by two grouped buttons. A double-click inserts a node's text at the caret.
#include <QWidget>

class QToolButton;

namespace vq {

class DocumentPort;
class TagTreeView;

class TagsTab : public QWidget {
    Q_OBJECT
public:
    explicit TagsTab(DocumentPort &doc);

    TagTreeView *TreeView1; // HTML tags
    TagTreeView *TreeView2; // JavaScript
    TagTreeView *TreeView3; // VB Script
    QToolButton *Knap1;     // "JavaScript"
    QToolButton *Knap2;     // "VB Script"

private:
    void showScriptTree();
};

} // namespace vq
