#pragma once
// The windows of the custom tag lists, one set per family (HTML, XML, ASP): the creator where
// the list is made, its New item dialog, and the custom tags window that inserts entries.
#include "tags/custom_list.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace vq {

class ShellPort;
class TagTreeView;

// "Add a new item": OK hands the caption over, empties the field and closes.
class TNewItemDialog : public QDialog {
    Q_OBJECT
public:
    TNewItemDialog(CustomFamily family, QWidget *parent);
    QLineEdit *Edit1;
    QPushButton *Button1; // "&Ok"
    QString caption() const { return caption_; }

private:
    QString caption_;
};

class TTagCreator : public QDialog {
    Q_OBJECT
public:
    // `closedOrSaved` runs after every save and close, with the list file's full path.
    TTagCreator(CustomFamily family, QWidget *parent,
                std::function<void(const QString &path)> closedOrSaved = {});

    TagTreeView *TreeView1;
    QToolButton *SpeedButton1; // "New Items"
    QToolButton *SpeedButton2; // "Delete Selected Item"
    QToolButton *SpeedButton3; // "Save your tags"
    QPushButton *Button1;      // "&Close"
    TNewItemDialog *NewItem;
    QString Edit1; // the caption of the next new entry; keeps its last value

    QString path() const;
    void NewItemClick();
    void DeleteClick();
    void SaveClick();
    // Saving on every close, whichever way the window is closed.
    void done(int result) override;

private:
    void write();

    CustomFamily family_;
    std::function<void(const QString &)> closedOrSaved_;
    // The file was read only in part: it is not overwritten without asking.
    bool partial_ = false;
};

class TCustomTagsWindow : public QDialog {
    Q_OBJECT
public:
    // `creator` gives the family's creator, which "&Create your Customs Tags..." runs.
    TCustomTagsWindow(CustomFamily family, ShellPort &shell,
                      std::function<TTagCreator *()> creator);

    TagTreeView *TreeView1;
    QPushButton *SpeedButton1; // "&Create your Customs Tags..."
    QPushButton *Button1;      // "&Apply"
    QPushButton *Button2;      // "&Close"

    // Shows the list file's entries when it exists (on every showing).
    void reload();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    CustomFamily family_;
    ShellPort &shell_;
};

} // namespace vq
