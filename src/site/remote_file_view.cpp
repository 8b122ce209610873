/*
 * Shows a vector of RemoteEntry through one QStandardItemModel that two stacked views share: a
 * tree view for the Details style and a list view for the icon and list styles. Each row's Name
 * item carries its entry's position in entries() under EntryRole, so selection, activation and
 * edits map back to entries by that stored index. Both views share one selection model, so
 * switching style keeps the selection. The filling_ flag is set while this code itself changes
 * items, so that only the user's edits reach captionEdited.
 */
#include "site/remote_file_view.h"

#include "site/ftp_texts.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QIcon>
#include <QListView>
#include <QMimeDatabase>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>

namespace vq {

namespace {

// Kept on column 0 items only; selected, select, setCaption, itemChanged and activation all read
// it back from there.
constexpr int EntryRole = Qt::UserRole + 1;

// Folders get the theme's folder icon; a file's MIME type is guessed from its name extension
// alone, then its icon, its generic icon and finally the provider's plain file icon are tried in
// turn.
QIcon iconFor(const RemoteEntry &e)
{
    static const QFileIconProvider provider;
    if (e.folder)
        return QIcon::fromTheme(QStringLiteral("folder"), provider.icon(QFileIconProvider::Folder));
    static const QMimeDatabase mime;
    const QMimeType type =
        mime.mimeTypeForFile(QString::fromStdString(e.name), QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(
        type.iconName(),
        QIcon::fromTheme(type.genericIconName(), provider.icon(QFileIconProvider::File)));
}

// Editing starts only by the edit key or a click on an already selected item, one row at a time;
// context menu requests come out as signals for the owner to handle.
void setUpView(QAbstractItemView *view)
{
    view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drops go to the control, which takes files from the file manager.
    view->setAcceptDrops(false);
    // An item view receives drops on its viewport, so the viewport must refuse them as well.
    view->viewport()->setAcceptDrops(false);
}

} // namespace

RemoteFileView::RemoteFileView(QWidget *parent)
    : QStackedWidget(parent), model_(new QStandardItemModel(0, 4, this)),
      details_(new QTreeView(this)), icons_(new QListView(this))
{
    model_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"),
                                       QStringLiteral("Date"), QStringLiteral("Type")});
    // The Size header aligns right to match its cells.
    model_->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    details_->setModel(model_);
    details_->setRootIsDecorated(false);
    details_->setUniformRowHeights(true);
    details_->setAllColumnsShowFocus(true);
    details_->setIconSize(QSize(16, 16));
    details_->header()->setSectionsClickable(true);
    details_->header()->setSortIndicatorShown(true);
    details_->header()->setStretchLastSection(true);
    // The locale's date and time texts need more room than the other columns.
    const int widths[] = {150, 70, 160, 200};
    for (int c = 0; c < 4; ++c)
        details_->setColumnWidth(c, widths[c]);
    icons_->setModel(model_);
    // Because icons_ shares details_' selection model, selected, select and editSelected, which
    // read details_, also see a choice made in the icon views.
    icons_->setSelectionModel(details_->selectionModel());
    icons_->setResizeMode(QListView::Adjust);
    icons_->setWrapping(true);
    setUpView(details_);
    setUpView(icons_);
    // details_ is made current to match style_'s default of Details.
    addWidget(icons_);
    addWidget(details_);
    setCurrentWidget(details_);

    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(details_), static_cast<QAbstractItemView *>(icons_)}) {
        // Whatever column was activated, the entry index is read from the row's Name item.
        connect(view, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
            emit activated(
                std::size_t(model_->item(index.row(), 0)->data(EntryRole).toULongLong()));
        });
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &pos) {
            // The position arrives in viewport coordinates, so the viewport maps it to global
            // ones.
            emit contextMenuWanted(view->viewport()->mapToGlobal(pos));
        });
    }
    connect(details_->header(), &QHeaderView::sectionClicked, this, &RemoteFileView::headerClicked);
    // Fires on every item change, including the ones this code makes; itemChanged filters those
    // out.
    connect(model_, &QStandardItemModel::itemChanged, this, &RemoteFileView::itemChanged);
}

void RemoteFileView::show(std::vector<RemoteEntry> entries)
{
    // filling_ stays set through the whole rebuild so no item created here is taken for a user
    // edit.
    filling_ = true;
    entries_ = std::move(entries);
    model_->removeRows(0, model_->rowCount());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const RemoteEntry &e = entries_[i];
        auto *name = new QStandardItem(iconFor(e), QString::fromStdString(e.name));
        name->setData(qulonglong(i), EntryRole);
        // The ".." row cannot be renamed; the Size, Date and Type cells never can.
        name->setEditable(!e.parent);
        // Folders show an empty Size; a file of 0 bytes shows "0".
        auto *size = new QStandardItem(e.folder ? QString() : QString::number(e.size));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Only the ".." row gets an empty date; any other entry's time goes to listingDate even
        // when it is invalid.
        auto *date = new QStandardItem(e.parent ? QString() : ftp_text::listingDate(e.modified));
        auto *type = new QStandardItem(e.type);
        for (QStandardItem *item : {size, date, type})
            item->setEditable(false);
        model_->appendRow({name, size, date, type});
    }
    filling_ = false;
}

std::optional<std::size_t> RemoteFileView::selected() const
{
    // SingleSelection leaves at most one selected row, so the first one is the answer.
    const QModelIndexList rows = details_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return std::size_t(model_->item(rows.first().row(), 0)->data(EntryRole).toULongLong());
}

void RemoteFileView::select(std::size_t index)
{
    // Row and entry are linked only through the stored role, so every row is scanned; an index on
    // no row leaves the selection as it was.
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->item(row, 0)->data(EntryRole).toULongLong() == index) {
            const QModelIndex at = model_->index(row, 0);
            details_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
        }
}

void RemoteFileView::editSelected()
{
    const QModelIndexList rows = details_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // The editor opens in whichever view is on top, where the user is looking.
    auto *view = static_cast<QAbstractItemView *>(currentWidget());
    view->edit(model_->index(rows.first().row(), 0));
}

void RemoteFileView::setCaption(std::size_t index, const QString &caption)
{
    // Without filling_ this programmatic change would come back out as captionEdited for a caption
    // the user did not type.
    filling_ = true;
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->item(row, 0)->data(EntryRole).toULongLong() == index)
            model_->item(row, 0)->setText(caption);
    filling_ = false;
}

void RemoteFileView::setViewStyle(ViewStyle style)
{
    style_ = style;
    if (style == ViewStyle::Details) {
        setCurrentWidget(details_);
        return;
    }
    // LargeIcons uses IconMode with 32-pixel icons; SmallIcons flows left to right and List top to
    // bottom, both in ListMode with 16-pixel icons.
    icons_->setViewMode(style == ViewStyle::LargeIcons ? QListView::IconMode : QListView::ListMode);
    icons_->setFlow(style == ViewStyle::List ? QListView::TopToBottom : QListView::LeftToRight);
    const int side = style == ViewStyle::LargeIcons ? 32 : 16;
    icons_->setIconSize(QSize(side, side));
    icons_->setWrapping(true);
    setCurrentWidget(icons_);
}

void RemoteFileView::showSortColumn(int column, bool descending)
{
    // Only the indicator changes; the rows keep the order of the last show.
    details_->header()->setSortIndicator(column,
                                         descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void RemoteFileView::itemChanged(QStandardItem *item)
{
    // Only user edits of the Name column count; entries_ keeps the old name until setName is
    // called.
    if (filling_ || item->column() != 0)
        return;
    emit captionEdited(std::size_t(item->data(EntryRole).toULongLong()), item->text());
}

} // namespace vq
