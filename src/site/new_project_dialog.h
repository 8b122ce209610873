#pragma once
// "New Project": asks for the name of a new project. Made once at start; its field keeps the
// last name typed.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vq {

class Tnewproject : public QDialog {
    Q_OBJECT
public:
    explicit Tnewproject(QWidget *parent);

    QLineEdit *Edit1;
    QPushButton *Button1; // "&Ok"
};

} // namespace vq
