#pragma once
// The one dialog of the tag family: renders any table row with the family's look (tool
// window, grey strip with bold white text, fields with labels, "&Ok" and "&Cancel") and
// hands its text to its builder on OK. The latest instance of each class stays reachable,
// because the builders clicked by name read their fields through it.
#include "app/builders.h"
#include "insert/tag_dialog_rows.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QMovie;

namespace vq {

class FieldEditor;
class FileViewerEditor;
class ShellPort;
class TPlusMemo;

class TagDialog : public QDialog {
    Q_OBJECT
public:
    // A new instance with fresh defaults; it becomes the class's latest instance.
    static TagDialog *create(const DialogRow &row, ShellPort *shell);
    // create() and the modal run, as a menu command does it.
    static void run(const DialogRow &row, ShellPort *shell);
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
    QLabel *suffix(std::string_view name) const; // the unit after the field ("%")
    QLabel *strip() const { return strip_; }
    QPushButton *okButton() const { return ok_; }
    QPushButton *cancelButton() const { return cancel_; }
    QRadioButton *radio(int index) const;
    QPushButton *extraButton() const { return extra_; } // "&Add", "New option...", "Select file..."
    QLabel *preview() const { return preview_; }
    TPlusMemo *viewerMemo() const; // the file viewer's memo, or null

    void setFieldText(std::string_view name, const QString &text);

    void okClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    static constexpr int LabelWidth = 170; // labels longer than this wrap
    TagDialog(const DialogRow &row, ShellPort *shell);
    struct Field {
        const FieldDef *def;
        std::unique_ptr<FieldEditor> editor;
        QLabel *label;
        QLabel *suffix;
        QLabel *note;
    };
    const Field *findField(std::string_view name) const;
    QWidget *buildFields();
    QWidget *buildChoices();
    void addHook(QGridLayout *grid);
    void choiceToggled();
    void updatePreview(const QString &path);
    void addAppletLine();
    void addOption();
    void selectFile();

    const DialogRow &row_;
    ShellPort *shell_;
    std::vector<Field> fields_;
    std::vector<QRadioButton *> radios_;
    QLabel *strip_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QPushButton *extra_ = nullptr;
    QLabel *preview_ = nullptr;
    QMovie *movie_ = nullptr;
    FileViewerEditor *viewer_ = nullptr;
    std::string parked_; // the hidden memo of a parked text
};

// The builder of a row ("Knap_..."): the composed text, or the parked one, goes in at the
// active document's caret. Radios that send their text through the insertion field are
// left to the dialog.
class TagBuilder final : public DialogBuilder<TagDialog> {
public:
    TagBuilder(ShellPort &shell, const DialogRow &row);
    void build(const TagDialog &dialog) const override;

private:
    const DialogRow &row_;
};

} // namespace vq
