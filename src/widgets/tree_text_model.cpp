/*
 * Presents a flat TreeText, where each node carries a level, as a Qt tree. rebuild derives parent,
 * row and child tables from the levels in one pass. Each index's internal id is the node's flat
 * position, so index, parent and rowCount are plain lookups without recursion. setTree wraps
 * rebuild in a model reset. data decodes the node bytes and asks the optional look function for
 * colour, icon and weight.
 */
#include "widgets/tree_text_model.h"

#include "editor/document_codec.h"

#include <QFont>

namespace vq {

TreeTextModel::TreeTextModel(QObject *parent) : QAbstractItemModel(parent) {}

void TreeTextModel::setTree(TreeText tree)
{
    beginResetModel();
    tree_ = std::move(tree);
    rebuild();
    endResetModel();
}

void TreeTextModel::setLook(std::function<NodeLook(const TreeText &, std::size_t)> look)
{
    look_ = std::move(look);
}

void TreeTextModel::rebuild()
{
    const std::size_t n = tree_.size();
    parent_.assign(n, -1);
    row_.assign(n, 0);
    children_.assign(n, {});
    roots_.clear();
    // Resizing open to a node's level drops the deeper entries, so the node hangs under the last
    // node seen one level up. Example: levels 0, 1, 2, 1 give node 3 parent 0 and row 1.
    std::vector<int> open; // the last node seen at each level
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t level = std::size_t(tree_[i].level);
        open.resize(level);
        std::vector<int> &siblings = level == 0 ? roots_ : children_[std::size_t(open.back())];
        parent_[i] = level == 0 ? -1 : open.back();
        row_[i] = int(siblings.size());
        siblings.push_back(int(i));
        open.push_back(int(i));
    }
}

std::optional<std::size_t> TreeTextModel::position(const QModelIndex &index) const
{
    // Invalid indexes and indexes from other models map to no position, which the other methods
    // read as the root.
    if (!index.isValid() || index.model() != this)
        return std::nullopt;
    return std::size_t(index.internalId());
}

QModelIndex TreeTextModel::indexAt(std::size_t position) const
{
    if (position >= tree_.size())
        return {};
    return createIndex(row_[position], 0, quintptr(position));
}

QString TreeTextModel::display(const std::string &bytes)
{
    // The encoding is detected again for each call, on just these bytes.
    return DocumentCodec(DocumentCodec::detect(bytes)).decode(bytes);
}

QModelIndex TreeTextModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const std::optional<std::size_t> p = position(parent);
    // An invalid parent means the top level, listed in roots_.
    const std::vector<int> &siblings = p ? children_[*p] : roots_;
    if (std::size_t(row) >= siblings.size())
        return {};
    return createIndex(row, 0, quintptr(siblings[std::size_t(row)]));
}

QModelIndex TreeTextModel::parent(const QModelIndex &child) const
{
    const std::optional<std::size_t> p = position(child);
    if (!p || parent_[*p] < 0)
        return {};
    return indexAt(std::size_t(parent_[*p]));
}

int TreeTextModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const std::optional<std::size_t> p = position(parent);
    return int(p ? children_[*p].size() : roots_.size());
}

int TreeTextModel::columnCount(const QModelIndex &) const { return 1; }

QVariant TreeTextModel::data(const QModelIndex &index, int role) const
{
    const std::optional<std::size_t> p = position(index);
    if (!p)
        return {};
    switch (role) {
    case Qt::DisplayRole: return display(tree_[*p].text);
    case Qt::ForegroundRole:
        // The look function runs once for each role asked, so every call must give the same look
        // for a node.
        if (look_)
            return look_(tree_, *p).colour;
        return {};
    case Qt::DecorationRole:
        if (look_)
            return look_(tree_, *p).icon;
        return {};
    case Qt::FontRole:
        if (look_ && look_(tree_, *p).bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default: return {};
    }
}

Qt::ItemFlags TreeTextModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

} // namespace vq
