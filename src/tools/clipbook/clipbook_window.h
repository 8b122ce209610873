#pragma once
// "ClipBook": a scratch text kept in "clipbook.vql", inserted whole or in part into the active
// document. Not modal; stays on top.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace vq {

class ShellPort;

class TClipBook : public QDialog {
    Q_OBJECT
public:
    explicit TClipBook(ShellPort &shell);

    QPlainTextEdit *Memo1;
    QPushButton *InsertAllButton, *InsertSelectedButton, *SaveButton, *CloseButton;

    void InsertAllClick();
    void InsertSelectedClick();
    void SaveClick();

private:
    void insert(const QString &text);
    ShellPort &shell_;
};

TClipBook *ClipBook1Click(ShellPort &shell);

} // namespace vq
