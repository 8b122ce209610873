#pragma once
// Insert > Color...: three bars mix a colour; OK inserts its HTML colour text.
#include "app/builders.h"

#include <QColor>
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;

namespace vq {

class ShellPort;

class TFarve1 : public QDialog {
    Q_OBJECT
public:
    explicit TFarve1(ShellPort &shell);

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

    ShellPort &shell_;
    QColor current_{192, 192, 192};
    QColor confirmed_{Qt::black}; // what a cancelled colour dialog gives
};

// "Knap_Farve", behind the picker's OK: its HTML colour text goes in at the caret.
class ColourBuilder final : public DialogBuilder<TFarve1> {
public:
    using DialogBuilder::DialogBuilder;
    void build(const TFarve1 &picker) const override;
};

// Runs Insert > Color... for the main window.
void showColourPicker(ShellPort &shell);

} // namespace vq
