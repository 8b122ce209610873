#pragma once
// Insert > Extended Characters...: a palette that stays open beside the editor; a button puts
// a character's HTML code into the field, OK inserts the field.
#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vq {

class TFrameForm;

class TExCharacters : public QDialog {
    Q_OBJECT
public:
    explicit TExCharacters(TFrameForm *frame);

    QList<QToolButton *> SpeedButtons; // SpeedButton1 .. SpeedButton65
    QButtonGroup *Group;
    QLineEdit *Edit1;
    QPushButton *Button1; // "&Ok"
    QPushButton *Button2; // "&Cancel"

    void Button1Click();

private:
    TFrameForm *frame_;
};

inline QPointer<TExCharacters> ExCharacters;

// Shows the palette, creating it when it is not open.
void showExCharacters(TFrameForm &frame);
void Knap_ExCharatersClick(TFrameForm &frame);

} // namespace vq
