#pragma once
// A tree text as an item model, for any tree view: nodes keep their bytes, show them decoded,
// and the model stays flat, so no depth of nesting makes a view or its teardown recurse.
#include "base/tree_text.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QIcon>

#include <functional>
#include <optional>

namespace vq {

// How a node looks: text colour, icon and weight.
struct NodeLook {
    QColor colour;
    QIcon icon;
    bool bold = false;
};

class TreeTextModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TreeTextModel(QObject *parent = nullptr);

    const TreeText &tree() const { return tree_; }
    void setTree(TreeText tree);
    void setLook(std::function<NodeLook(const TreeText &, std::size_t)> look);

    // The flat position of an index and back.
    std::optional<std::size_t> position(const QModelIndex &index) const;
    QModelIndex indexAt(std::size_t position) const;

    // Node text as shown: UTF-8 where the bytes are, else Windows-1252, exactly reversible.
    static QString display(const std::string &bytes);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void rebuild();

    TreeText tree_;
    std::vector<int> parent_;                // flat position of each node's parent, or -1
    std::vector<int> row_;                   // each node's row among its siblings
    std::vector<std::vector<int>> children_; // node positions under each node
    std::vector<int> roots_;
    std::function<NodeLook(const TreeText &, std::size_t)> look_;
};

} // namespace vq
