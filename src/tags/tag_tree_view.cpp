/*
 * Wraps a TreeTextModel in a read-only, single-selection tree view whose current node can be
 * double-clicked or dragged. Both paths go through currentInsertion, which passes the node's bytes
 * through the optional Insertion function. A node that function refuses emits nothing and drops an
 * empty text. tagTreeIcon draws the small node pictures on the fly.
 */
#include "tags/tag_tree_view.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace vq {

TagTreeView::TagTreeView(const QString &objectName, Insertion insertion)
    : model_(new TreeTextModel(this)), insertion_(std::move(insertion))
{
    setObjectName(objectName);
    setModel(model_);
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    setRootIsDecorated(true);
    setIndentation(19);
    setUniformRowHeights(true);
    // Double-click is kept for insertion, so it does not also fold or unfold a node.
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    setDragDropMode(DragOnly);
    setSelectionMode(SingleSelection);
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        // A double-click on a node other than the current one is ignored.
        if (index != currentIndex())
            return;
        if (const std::optional<std::string> text = currentInsertion())
            emit insertRequested(*text);
    });
}

std::optional<std::string> TagTreeView::currentText() const
{
    const std::optional<std::size_t> p = currentPosition();
    if (!p)
        return std::nullopt;
    return model_->tree()[*p].text;
}

std::optional<std::string> TagTreeView::currentInsertion() const
{
    const std::optional<std::string> text = currentText();
    // Without an insertion function the bytes are returned as they are.
    if (!text || !insertion_)
        return text;
    return insertion_(*text);
}

QString TagTreeView::dropText() const
{
    const std::optional<std::string> text = currentInsertion();
    // Converted for display by TreeTextModel::display; a refused node drops an empty string.
    return text ? TreeTextModel::display(*text) : QString();
}

void TagTreeView::selectPosition(std::size_t position)
{
    const QModelIndex index = model_->indexAt(position);
    setCurrentIndex(index);
    scrollTo(index);
}

std::optional<std::size_t> TagTreeView::currentPosition() const
{
    return model_->position(currentIndex());
}

QIcon tagTreeIcon(int image)
{
    struct Glyph {
        QColor fill;
        bool round;
    };
    static const std::array<Glyph, 5> glyphs{{{QColor(0, 0, 128), true},
                                              {QColor(0, 128, 128), true},
                                              {QColor(128, 128, 128), false},
                                              {QColor(128, 0, 0), true},
                                              {QColor(0, 96, 160), false}}};
    // Out-of-range picture numbers are clamped, so -1 draws picture 0 and 9 draws picture 4.
    const Glyph &g = glyphs[std::size_t(std::clamp(image, 0, 4))];
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(g.fill.darker(150));
    p.setBrush(g.fill);
    if (g.round)
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    else
        p.drawRoundedRect(QRectF(2.5, 3.5, 11, 9), 2, 2);
    return QIcon(pixmap);
}

} // namespace vq
