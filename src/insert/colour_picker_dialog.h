#pragma once
// Insert > Color...: three bars mix a colour; OK inserts its HTML colour text.
#include <QColor>
#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;

namespace vq {

class TFrameForm;

class TFarve1 : public QDialog {
    Q_OBJECT
public:
    explicit TFarve1(TFrameForm *frame);

    QScrollBar *ScrollBarRed, *ScrollBarGreen, *ScrollBarBlue;
    QLabel *LabelRed, *LabelGreen, *LabelBlue;
    QFrame *Shape1; // the swatch
    QSlider *TrackBar1;
    QLabel *LabelScroll;
    QLineEdit *color2;
    QPushButton *Button3; // "Windows Colors..."
    QPushButton *Button1; // "&Ok"
    QPushButton *Button2; // "&Cancel"

    QColor currentColour() const { return current_; }

    void Button1Click();
    void Button3Click();

private:
    void barMoved();
    void showColour();

    TFrameForm *frame_;
    QColor current_{192, 192, 192};
    QColor confirmed_{Qt::black}; // what a cancelled colour dialog gives
};

// The latest colour picker; the builder reads it.
inline QPointer<TFarve1> Farve1;

// Runs Insert > Color... for the main window.
void showColourPicker(TFrameForm &frame);
// The builder behind the colour picker's OK.
void Knap_FarveClick(TFrameForm &frame);

} // namespace vq
