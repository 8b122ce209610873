#pragma once
// Tools › Gif Animator...: edits one animated GIF. Tool bar, four frame thumbnails and the
// tabs "Options", "Animation" and "Image" over a GifAnimation; every change marks the
// animation modified, and New, Open and closing ask before throwing changes away.
#include "tools/images/animator_settings.h"
#include "tools/images/colour_reduction.h"
#include "tools/images/gif_animation.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QVBoxLayout;
class QToolButton;

namespace vq {

class TPaletteForm;

class TAnimatorForm : public QDialog {
    Q_OBJECT
public:
    // `palette`: the program's one palette window, lent to this window while it is open.
    explicit TAnimatorForm(TPaletteForm *palette, QWidget *parent = nullptr);
    ~TAnimatorForm() override;

    // Tool bar, by section.
    QToolButton *NewBtn, *OpenBtn, *SaveBtn, *SaveAsBtn;
    QToolButton *InsertBtn, *CutBtn, *CopyBtn, *PasteBtn, *DeleteBtn, *MoveUpBtn, *MoveDownBtn;
    QToolButton *GrayscaleBtn, *PreviewBtn;
    QToolButton *AboutBtn;
    std::array<QToolButton *, 4> Thumbs;
    QScrollBar *ThumbScroll;
    QTabWidget *Tabs;
    // "Options"
    QComboBox *ColorDepthBox;
    QCheckBox *ThumbPositionBox, *FlatButtonsBox, *StayOnTopBox;
    // "Animation"
    QPlainTextEdit *TrailingCommentEdit;
    QSpinBox *ScreenWidthEdit, *ScreenHeightEdit;
    QLabel *ImageCountLabel;
    QPushButton *BackgroundPanel;
    QComboBox *VersionBox;
    QCheckBox *LoopingBox, *RepeatForeverBox;
    QSpinBox *RepeatCountEdit;
    // "Image"
    QPlainTextEdit *ImageCommentEdit;
    QLabel *ImageWidthLabel, *ImageHeightLabel;
    QSpinBox *LeftEdit, *TopEdit, *DurationEdit;
    QComboBox *UndrawBox;
    QCheckBox *TransparencyBox;
    QPushButton *TransparentPanel, *PaletteBtn;
    QStatusBar *StatusBar;

    const GifAnimation &animation() const { return anim_; }
    QString fileName() const { return fileName_; }
    bool modified() const { return modified_; }
    int selected() const { return selected_; }
    void select(int frame);

    void NewClick();
    void OpenClick();
    bool SaveClick();
    bool SaveAsClick();
    void InsertClick();
    void CutClick();
    void CopyClick();
    void PasteClick();
    void DeleteClick();
    void MoveUpClick();
    void MoveDownClick();
    void GrayscaleClick();
    void PreviewClick();
    void AboutClick();
    void PaletteClick();

    void done(int result) override;

private:
    void buildToolBar(QVBoxLayout *into);
    QWidget *buildOptionsTab();
    QWidget *buildAnimationTab();
    QWidget *buildImageTab();
    void bindFields();
    void loadSettings();
    void saveSettings();

    // Yes saves, No discards; false on Cancel or a failed save.
    bool askToSave();
    bool saveTo(const QString &path);
    void setAnimation(GifAnimation animation, const QString &fileName);
    void insertFrames(std::vector<GifFrame> frames);
    // Runs `change` on the model, marks it modified and shows it again.
    void change(const std::function<void()> &change);
    void showAll();
    void showThumbs();
    void showFrameFields();
    void showCaption();
    void setFlatButtons(bool flat);
    void setStayOnTop(bool on);
    GifFrame *current();
    ColourReduction reduction() const;

    GifAnimation anim_;
    QString fileName_;
    bool modified_ = false;
    int selected_ = -1;
    bool showing_ = false; // fields being filled from the model, not edited
    AnimatorSettings settings_;
    TPaletteForm *palette_;
    QWidget *paletteParent_;
    QList<QToolButton *> toolButtons_;
};

void GifAnimator1Click(TPaletteForm *palette, QWidget *parent);

} // namespace vq
