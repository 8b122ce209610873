#pragma once
// Tools › File Search...: finds files by mask below a folder; a found file opens in a new
// document window or goes into the active one as a link. Not modal; stays on top.
#include "tools/file_search/file_collector.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vq {

class FolderLookup;
class ShellPort;

class TSearchFile : public QDialog {
    Q_OBJECT
public:
    explicit TSearchFile(ShellPort &shell);

    QLineEdit *Mask;
    FolderLookup *Dir;
    QListWidget *ListBox1;
    QPushButton *SpeedButton1; // Search
    QPushButton *SpeedButton2; // Edit
    QPushButton *SpeedButton3; // Insert as Link
    QPushButton *SpeedButton4; // Close

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    bool searching() const { return collector_.running(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The path of the selected entry; empty with none.
    QString selectedPath() const;
    ShellPort &shell_;
    FileCollector collector_;
    bool closedWhileSearching_ = false;
};

// A new search window, shown without waiting.
TSearchFile *SearchFiles1Click(ShellPort &shell);

} // namespace vq
