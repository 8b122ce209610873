#pragma once
// "Shared Border...": the choice of one of seven layouts, then the layout's border fields;
// "&Ok" makes its page the one every new document starts with.
#include <QDialog>

#include <array>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vq {

class ShellPort;

class TTempStart : public QDialog {
    Q_OBJECT
public:
    explicit TTempStart(ShellPort &shell, QWidget *parent = nullptr);

    QRadioButton *layoutButton(int layout) const { return layouts_[size_t(layout - 1)]; }
    // The border field (1 to 4) on the editing page of the chosen layout; null before
    // "&Continue" or when the layout has no such field.
    QPlainTextEdit *borderField(int field) const { return fields_[size_t(field - 1)]; }
    int chosenLayout() const;

    QPushButton *ContinueBtn;
    QPushButton *CancelBtn;
    QPushButton *OkBtn = nullptr;

    void ContinueBtnClick();
    void OkBtnClick();

private:
    ShellPort &shell_;
    QStackedWidget *pages_;
    std::array<QRadioButton *, 7> layouts_{};
    std::array<QPlainTextEdit *, 4> fields_{};
};

void SharedBorder1Click(ShellPort &shell);

} // namespace vq
