#pragma once
// Insert > Extended Characters...: a palette that stays open beside the editor; a button puts
// a character's HTML code into the field, OK inserts the field.
#include "app/builders.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vq {

class ShellPort;

class TExCharacters : public QDialog {
    Q_OBJECT
public:
    explicit TExCharacters(ShellPort &shell);

    QList<QToolButton *> SpeedButtons; // SpeedButton1 .. SpeedButton65
    QButtonGroup *Group;
    QLineEdit *Edit1;
    QPushButton *Button1; // "&Ok"
    QPushButton *Button2; // "&Cancel"

    void Button1Click();

private:
    ShellPort &shell_;
};

// "Knap_ExCharaters", behind the palette's OK: the field goes in at the caret.
class ExCharactersBuilder final : public DialogBuilder<TExCharacters> {
public:
    using DialogBuilder::DialogBuilder;
    void build(const TExCharacters &palette) const override;
};

// Shows the palette, creating it when it is not open.
void showExCharacters(ShellPort &shell);

} // namespace vq
