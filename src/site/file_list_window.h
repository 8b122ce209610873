#pragma once
// "FileList": the files the user opens often, one click from a new document window. Made once
// at start and only hidden when closed; the list is written to "filelist.vql" within a second
// of a change and on every close.
#include "site/file_list.h"

#include <QWidget>

class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace vq {

class ShellPort;

class TFilelist : public QWidget {
    Q_OBJECT
public:
    explicit TFilelist(ShellPort &shell);
    ~TFilelist() override;

    static QString path();

    QListWidget *ListBox1;
    QPushButton *Button1; // "Add File(s)"
    QPushButton *Button2; // "Delete"
    QPushButton *Button3; // "Edit"
    QPushButton *Button4; // "Close"
    QMenu *PopupMenu1;
    QTimer *Timer1; // the once-a-second save

    const FileList &list() const { return list_; }

    void AddClick();
    void DeleteClick();
    void EditClick();
    // Writes the list when it changed; `always` on close.
    void save(bool always = false);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void addRow(const std::string &entry);

    ShellPort &shell_;
    FileList list_;
    FileListSaver saver_;
};

} // namespace vq
