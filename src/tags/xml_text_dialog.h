#pragma once
// XML › Text...: a free text inserted as it stands.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace vq {

class ShellPort;

class Txmltext : public QDialog {
    Q_OBJECT
public:
    explicit Txmltext(ShellPort &shell);
    QPlainTextEdit *Memo1;
    QPushButton *Button1; // "&Ok"
    QPushButton *Button2; // "&Cancel"
    void Button1Click();

private:
    ShellPort &shell_;
};

// A new dialog, run modally.
void showXmlText(ShellPort &shell);

} // namespace vq
