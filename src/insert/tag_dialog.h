#pragma once
// The one dialog of the tag family: renders any table row with the family's look (tool
// window, grey strip with bold white text, fields with labels, "&Ok" and "&Cancel") and
// hands its text to the main window on OK. The latest instance of each class stays
// reachable, because the main window's builder buttons read their fields through it.
#include "insert/tag_dialog_rows.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QMovie;
class TPlusMemoView;

namespace vq {

class TFrameForm;
class TPlusMemo;

class TagDialog : public QDialog {
    Q_OBJECT
public:
    // A new instance with fresh defaults; it becomes the class's latest instance.
    static TagDialog *create(const DialogRow &row, TFrameForm *frame);
    // create() and the modal run, as a menu command does it.
    static void run(const DialogRow &row, TFrameForm *frame);
    // The class's latest instance, or nullptr.
    static TagDialog *latest(std::string_view className);

    ~TagDialog() override;

    const DialogRow &row() const { return row_; }

    // Field texts as the composition reads them: bytes, memo breaks as CR LF.
    std::string fieldText(std::string_view name) const;
    FieldTexts fieldTexts() const;
    int choice() const; // the checked radio; 0 without radios
    std::string composed() const;
    const std::string &parkedText() const { return parked_; }

    // Components, for the builders and for tests.
    QWidget *field(std::string_view name) const;
    QLabel *label(std::string_view name) const;
    QLabel *strip() const { return strip_; }
    QPushButton *okButton() const { return ok_; }
    QPushButton *cancelButton() const { return cancel_; }
    QRadioButton *radio(int index) const;
    QPushButton *extraButton() const { return extra_; } // "&Add", "New option...", "Select file..."
    QLabel *preview() const { return preview_; }
    TPlusMemo *viewerMemo() const { return viewerMemo_.get(); }

    void setFieldText(std::string_view name, const QString &text);

    void okClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TagDialog(const DialogRow &row, TFrameForm *frame);
    struct Field {
        const FieldDef *def;
        QWidget *widget;
        QLabel *label;
        QLabel *suffix;
        QLabel *note;
    };
    const Field *findField(std::string_view name) const;
    QWidget *makeWidget(const FieldDef &f);
    QWidget *buildFields();
    QWidget *buildChoices();
    void addHook(QGridLayout *grid);
    void choiceToggled();
    void updatePreview(const QString &path);
    void addAppletLine();
    void addOption();
    void selectFile();

    const DialogRow &row_;
    QPointer<TFrameForm> frame_;
    std::vector<Field> fields_;
    std::vector<QRadioButton *> radios_;
    QLabel *strip_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QPushButton *extra_ = nullptr;
    QLabel *preview_ = nullptr;
    QMovie *movie_ = nullptr;
    std::unique_ptr<TPlusMemo> viewerMemo_;
    TPlusMemoView *viewer_ = nullptr;
    std::string parked_; // the hidden memo of a parked text
};

} // namespace vq
