#pragma once
// "Templates...": the page a new document starts from, on four tabs of icon lists. A
// double-click chooses; the Custom tab adds and deletes the user's own templates.
#include "templates/custom_templates.h"

#include <QDialog>

class QListWidget;
class QTabWidget;
class QToolButton;

namespace vq {

class ShellPort;

class TTemplates3 : public QDialog {
    Q_OBJECT
public:
    enum Tab { Html, Frames, Custom, Wizards };
    explicit TTemplates3(ShellPort &shell, QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QListWidget *list(Tab tab) const { return lists_[tab]; }
    QToolButton *AddButton;
    QToolButton *DeleteButton;

    void choose(Tab tab, int row);
    void AddButtonClick();
    void DeleteButtonClick();

    // Every close writes the custom list back.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillCustomList();

    ShellPort &shell_;
    templates::CustomTemplates custom_;
    bool listLoaded_ = false;
    QListWidget *lists_[4];
};

// New's dialog: runs the Templates dialog over the new document.
void showTemplatesDialog(ShellPort &shell);

} // namespace vq
