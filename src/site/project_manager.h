#pragma once
// The Project Manager: the user's projects as one tree, kept in "projects.vql". One window at
// a time; closing it saves the tree and ends the window, and the next one reads the file again.
#include "base/tree_text.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;
class QToolButton;
class QTreeView;

namespace vq {

class ShellPort;
class TFTPSettings;
class Tnewproject;
class TreeTextModel;

class TProjectManager : public QWidget {
    Q_OBJECT
public:
    // `account` sends the selected file; `newProject` asks for a project's name.
    TProjectManager(ShellPort &shell, Tnewproject *newProject, TFTPSettings *account);
    ~TProjectManager() override;

    static QString path();

    QTreeView *TreeView1;
    QToolButton *SpeedButton1; // New project
    QToolButton *SpeedButton2; // Add documents
    QToolButton *SpeedButton3; // Edit selected file
    QToolButton *SpeedButton4; // Upload selected file
    QToolButton *SpeedButton5; // Delete
    QMenu *PopupMenu1;
    QString Edit1; // the name confirmed last in this window

    const TreeText &tree() const;
    std::optional<std::size_t> selected() const;
    void select(std::size_t position);

    void NewProjectClick();
    void AddDocumentClick();
    void DeleteClick();
    void EditClick();
    void UploadClick();
    void ExpandAllClick();
    void CollapseAllClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The selected node unless it is the heading.
    std::optional<std::size_t> actionable() const;
    // Shows `tree`, keeping the nodes that were open open: `moved` maps an old position to
    // its new one, or nothing for a node that is gone.
    void replaceTree(TreeText tree,
                     const std::function<std::optional<std::size_t>(std::size_t)> &moved,
                     std::optional<std::size_t> current);
    void save();

    ShellPort &shell_;
    QPointer<Tnewproject> newProject_;
    QPointer<TFTPSettings> account_;
    TreeTextModel *model_;
    bool mayOverwrite_ = true;
    bool saved_ = false;
};

} // namespace vq
