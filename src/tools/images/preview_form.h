#pragma once
// The animator's player: the animation as a viewer shows it, with play, stop, rewind, back,
// next and forward buttons and a position slider.
#include "tools/images/gif_animation.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <vector>

class QLabel;
class QPushButton;
class QSlider;

namespace vq {

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewForm(const GifAnimation &animation, QWidget *parent = nullptr);

    QLabel *ImageLabel;
    QPushButton *PlayBtn, *StopBtn, *RewindBtn, *BackBtn, *NextBtn, *ForwardBtn;
    QSlider *PositionSlider;

    int position() const { return position_; }
    bool playing() const { return timer_.isActive(); }
    void showFrame(int index);
    void play();
    void stop();

private:
    void advance();
    std::vector<QImage> shown_;
    std::vector<int> delays_;
    bool looping_;
    int position_ = -1;
    QTimer timer_;
};

} // namespace vq
