#pragma once
// "Clipart": pick a category and a GIF, see it (animated when it is), insert an IMG tag for it.
#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QMovie;
class QPushButton;

namespace vq {

class ShellPort;

class TClipart : public QDialog {
    Q_OBJECT
public:
    explicit TClipart(ShellPort &shell);

    QComboBox *ComboBox1;
    QListWidget *FileListBox1;
    QLabel *Image1;
    QMovie *Movie1;
    QPushButton *Button1; // &Ok
    QPushButton *Button2; // &Cancel
    QString picturePath;

    void ComboBox1Change();
    void FileListBox1Click();
    void Button1Click();

private:
    ShellPort &shell_;
};

void Clipart1Click(ShellPort &shell);

} // namespace vq
