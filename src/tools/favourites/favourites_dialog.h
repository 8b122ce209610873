#pragma once
// "HTML Generator for your favorite URLs": picks the favourites folder and inserts its links
// into the active document.
#include <QDialog>

class QPushButton;

namespace vq {

class FolderLookup;
class ShellPort;

class Tfavorit : public QDialog {
    Q_OBJECT
public:
    explicit Tfavorit(ShellPort &shell);

    FolderLookup *Edit1;
    QPushButton *Button1; // &Ok
    QPushButton *Button2; // &Cancel

    void Button1Click();

private:
    ShellPort &shell_;
};

// The folder the dialog starts at: a favourites folder when there is one, else the home folder.
QString startingFavouritesFolder();

void FavoriteURLsToHTML1Click(ShellPort &shell);

} // namespace vq
