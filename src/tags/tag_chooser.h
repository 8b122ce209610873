#pragma once
// The Tag Chooser: a stay-on-top tool window shared by all document windows. A category on
// the left fills the list on the right; "&Apply" or a double-click inserts the chosen tag or
// opens its dialog.
#include "app/channel.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTreeWidget;

namespace vq {

class ShellPort;
class TagTreeView;

class TTagchooser : public QDialog {
    Q_OBJECT
public:
    // `gem` receives the custom list path whenever it changes; `createCustoms` shows the HTML
    // tag creator.
    TTagchooser(ShellPort &shell, Channel &gem, std::function<void()> createCustoms);

    QTreeWidget *Treeview1;    // the categories
    TagTreeView *Page1;        // the tags of the chosen category
    QPushButton *Button1;      // "&Apply"
    QPushButton *Button2;      // "&Close"
    QPushButton *SpeedButton1; // "&Create Your Customs Tags..."

    // The custom list file ("LookUp1"): what "Custom" shows.
    QString customPath() const { return LookUp1_; }
    void setCustomPath(const QString &path);

    void TreeNT1Click();
    void Button1Click();
    // The text of the tag chosen in Page1, inserted verbatim by "Knap_Tag".
    std::optional<std::string> chosenText() const;

private:
    void showList(const QString &path);

    ShellPort &shell_;
    Channel &gem_;
    QString LookUp1_;
};

} // namespace vq
