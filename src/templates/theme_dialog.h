#pragma once
// "Theme...": sixteen ready-made themes with a preview each. "Use this theme" opens the
// theme's archive of images with the desktop's program for it and makes the theme page the
// one every new document starts with.
#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vq {

class ShellPort;

class TTheme : public QDialog {
    Q_OBJECT
public:
    explicit TTheme(ShellPort &shell, QWidget *parent = nullptr);

    QTreeWidget *TreeView1;
    QLabel *Image1;
    QPushButton *UseBtn;
    QPushButton *CancelBtn;

    // The theme of the selected node, 0 for the root or nothing.
    int selectedTheme() const;
    void UseBtnClick();

private:
    void showPreview();
    ShellPort &shell_;
};

void Theme1Click(ShellPort &shell);

} // namespace vq
