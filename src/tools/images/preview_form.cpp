/*
 * A preview dialog that plays an animation from pictures composed once, up front. Every button and
 * the slider go through showFrame, which clamps the position and keeps the slider in step. Playing
 * uses a single-shot timer whose timeout calls advance, which shows the next frame and calls play
 * to wait out that frame's delay.
 */
#include "tools/images/preview_form.h"

#include "tools/images/gif_pictures.h"
#include "tools/images/picture_files.h"
#include "widgets/dialog_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace vq {

namespace {
// What browsers wait on a frame that names no delay.
constexpr int kDefaultDelayMs = 100;
} // namespace

TPreviewForm::TPreviewForm(const GifAnimation &animation, QWidget *parent)
    : QDialog(parent), looping_(animation.looping)
{
    setObjectName("PreviewForm");
    setDialogLook(this, QStringLiteral("Preview"));
    // Every frame is composed here, so stepping and playing only swap pixmaps; shown_ and delays_
    // hold one entry per frame.
    for (const RgbaPicture &p : composeAnimation(animation))
        shown_.push_back(toImage(p));
    // A delay of 0 or less plays at 100 ms.
    for (const GifFrame &f : animation.frames)
        delays_.push_back(f.delayMs > 0 ? f.delayMs : kDefaultDelayMs);

    ImageLabel = new QLabel;
    ImageLabel->setAlignment(Qt::AlignCenter);
    ImageLabel->setMinimumSize(160, 120);
    ImageLabel->setStyleSheet("background:#c0c0c0;");
    auto button = [](const char *text, const char *name) {
        auto *b = new QPushButton(QString::fromLatin1(text));
        b->setObjectName(name);
        return b;
    };
    PlayBtn = button("Play", "PlayBtn");
    StopBtn = button("Stop", "StopBtn");
    RewindBtn = button("|<", "RewindBtn");
    BackBtn = button("<", "BackBtn");
    NextBtn = button(">", "NextBtn");
    ForwardBtn = button(">|", "ForwardBtn");
    RewindBtn->setToolTip(QStringLiteral("Rewind"));
    BackBtn->setToolTip(QStringLiteral("Back"));
    NextBtn->setToolTip(QStringLiteral("Next"));
    ForwardBtn->setToolTip(QStringLiteral("Forward"));
    PositionSlider = new QSlider(Qt::Horizontal);
    PositionSlider->setObjectName("PositionSlider");
    PositionSlider->setRange(0, std::max(0, int(shown_.size()) - 1));

    // Fixed at construction; it is -1 with no frames, which showFrame ignores.
    const int last = int(shown_.size()) - 1;
    connect(PlayBtn, &QPushButton::clicked, this, &TPreviewForm::play);
    connect(StopBtn, &QPushButton::clicked, this, &TPreviewForm::stop);
    connect(RewindBtn, &QPushButton::clicked, this, [this] { showFrame(0); });
    // Stepping past either end is clamped by showFrame rather than wrapping.
    connect(BackBtn, &QPushButton::clicked, this, [this] { showFrame(position_ - 1); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { showFrame(position_ + 1); });
    connect(ForwardBtn, &QPushButton::clicked, this, [this, last] { showFrame(last); });
    connect(PositionSlider, &QSlider::valueChanged, this, [this](int v) { showFrame(v); });
    // Single shot, so play sets each frame's own delay afresh.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TPreviewForm::advance);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {PlayBtn, StopBtn, RewindBtn, BackBtn, NextBtn, ForwardBtn}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ImageLabel, 1);
    layout->addWidget(PositionSlider);
    layout->addLayout(buttons);
    showFrame(0);
    centreOnParent(this);
}

void TPreviewForm::showFrame(int index)
{
    if (shown_.empty())
        return;
    // Any index is pulled into range: -1 gives 0, and anything past the end gives the last frame.
    position_ = std::clamp(index, 0, int(shown_.size()) - 1);
    ImageLabel->setPixmap(QPixmap::fromImage(shown_[std::size_t(position_)]));
    // Blocks valueChanged so that setting the slider does not call back into showFrame.
    const QSignalBlocker quiet(PositionSlider);
    PositionSlider->setValue(position_);
}

void TPreviewForm::play()
{
    // Waits for the current frame's delay, after which advance moves on.
    if (!shown_.empty())
        timer_.start(delays_[std::size_t(position_)]);
}

void TPreviewForm::stop() { timer_.stop(); }

void TPreviewForm::advance()
{
    // At the last frame a non-looping animation stops, and a looping one wraps to frame 0 and
    // keeps playing.
    const bool atEnd = position_ + 1 >= int(shown_.size());
    if (atEnd && !looping_)
        return;
    showFrame(atEnd ? 0 : position_ + 1);
    play();
}

} // namespace vq
