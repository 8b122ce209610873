#pragma once
// The file list of the FTP control: a report with the columns Name, Size, Date and Type, or
// the same entries as large icons, small icons or a list. Icons come from the desktop's icon
// theme. Only captions can be edited, and only by the user.
#include "site/remote_entry.h"

#include <QStackedWidget>

#include <functional>
#include <optional>
#include <vector>

class QListView;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace vq {

enum class ViewStyle { LargeIcons, SmallIcons, List, Details };

class RemoteFileView : public QStackedWidget {
    Q_OBJECT
public:
    explicit RemoteFileView(QWidget *parent = nullptr);

    // Shows `entries` in their order; the selection and any edit end.
    void show(std::vector<RemoteEntry> entries);
    const std::vector<RemoteEntry> &entries() const { return entries_; }
    // The selected entry's index in entries(), if any.
    std::optional<std::size_t> selected() const;
    void select(std::size_t index);
    // Starts editing the selected entry's caption.
    void editSelected();
    // Puts a caption back (a refused rename).
    void setCaption(std::size_t index, const QString &caption);
    void setName(std::size_t index, const std::string &name) { entries_[index].name = name; }

    void setViewStyle(ViewStyle style);
    ViewStyle viewStyle() const { return style_; }
    // The header shows the sort column and its direction.
    void showSortColumn(int column, bool descending);

    QTreeView *details() const { return details_; }
    QListView *icons() const { return icons_; }

signals:
    void activated(std::size_t index); // double-click or Enter
    void captionEdited(std::size_t index, const QString &caption);
    void headerClicked(int column);
    void contextMenuWanted(const QPoint &globalPos);

private:
    void itemChanged(QStandardItem *item);

    QStandardItemModel *model_;
    QTreeView *details_;
    QListView *icons_;
    std::vector<RemoteEntry> entries_;
    ViewStyle style_ = ViewStyle::Details;
    bool filling_ = false;
};

} // namespace vq
