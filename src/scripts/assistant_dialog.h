#pragma once
// One dialog for every script assistant row: the tag dialog family's look and field kinds,
// plus the item group with its "Add" and counter, "Reload your script", the URL prefix, and
// the three ways OK hands the text on.
#include "scripts/assistant_rows.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFormLayout;
class QLabel;
class QPushButton;

namespace vq {

class FieldEditor;
class ShellPort;

class AssistantDialog : public QDialog {
    Q_OBJECT
public:
    AssistantDialog(const AssistantRow &row, ShellPort &shell, QWidget *parent = nullptr);
    ~AssistantDialog() override;
    // A new instance, modal, as the latest of its class.
    static void run(const AssistantRow &row, ShellPort &shell);

    const AssistantRow &row() const { return row_; }
    QWidget *field(std::string_view name) const;
    std::string fieldText(std::string_view name) const;
    void setFieldText(std::string_view name, const QString &text);
    QPushButton *okButton() const { return ok_; }
    QPushButton *addButton() const { return add_; }
    QPushButton *reloadButton() const { return reload_; }

    // The text OK would hand on now.
    std::string composed() const;
    // The output memo, as "Reload your script" last wrote it.
    const std::string &output() const { return output_; }
    int counter() const { return counter_; }

    void addClick();
    void reloadClick();
    void okClick();
    // Receives the text of a row that inserts into the script editor.
    std::function<void(const std::string &)> onScript;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Field {
        const FieldDef *def;
        std::unique_ptr<FieldEditor> editor;
    };
    void addField(QFormLayout *form, const FieldDef &def);
    FieldTexts texts(const std::vector<FieldDef> &defs) const;

    const AssistantRow &row_;
    ShellPort &shell_;
    std::vector<Field> fields_;
    QPushButton *ok_ = nullptr;
    QPushButton *add_ = nullptr;
    QPushButton *reload_ = nullptr;
    std::string output_;
    int counter_;
    bool shown_ = false;
};

} // namespace vq
