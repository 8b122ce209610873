#pragma once
// A read-only tree of tag text. Its nodes can be dragged onto a document's editor, which asks
// the tree for `dropText`: the text its current node inserts (empty for a heading).
#include "widgets/tree_text_model.h"

#include <QTreeView>

#include <optional>
#include <string>

namespace vq {

class TagTreeView : public QTreeView {
    Q_OBJECT
    Q_PROPERTY(QString dropText READ dropText)
public:
    using Insertion = std::function<std::optional<std::string>(std::string_view nodeText)>;

    // `insertion` says what a node inserts; without one every node inserts its own text.
    explicit TagTreeView(const QString &objectName, Insertion insertion = {});

    TreeTextModel *treeModel() const { return model_; }
    // The current node's bytes, or nothing without a current node.
    std::optional<std::string> currentText() const;
    // What the current node inserts, or nothing.
    std::optional<std::string> currentInsertion() const;
    QString dropText() const;
    // Makes the node at a flat position current and selected.
    void selectPosition(std::size_t position);
    std::optional<std::size_t> currentPosition() const;

signals:
    // A double-click on a node; `bytes` is what it inserts.
    void insertRequested(const std::string &bytes);

private:
    TreeTextModel *model_;
    Insertion insertion_;
};

// The five node pictures of the tag trees: 0 attribute, 1 member, 2 category, 3 reserved
// word, 4 tag.
QIcon tagTreeIcon(int image);

} // namespace vq
