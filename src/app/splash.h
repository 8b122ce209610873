#pragma once
// The start-up splash: a small borderless animated banner that goes away as soon as the user
// turns to another window.
#include <QWidget>

namespace vq {

class SplashForm : public QWidget {
    Q_OBJECT
public:
    SplashForm();

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;
    void timerEvent(QTimerEvent *) override;

private:
    int frame_ = 0;
    int timer_ = 0;
    bool wasActive_ = false;
};

} // namespace vq
