#pragma once
// The own search engine and the link combobox: entry fields, an "Add" that appends the entry
// to a memo the user may also edit, and an OK that inserts a fixed opening block, the memo
// and a fixed closing block.
#include "insert/builder_dialog.h"
#include "insert/tag_dialog_rows.h"

#include <vector>

class QGroupBox;

namespace vq {

class FieldForm;

class CollectDialog : public BuilderDialog {
    Q_OBJECT
public:
    FieldForm *fields() const { return fields_; }
    QPushButton *addButton() const { return add_; }
    std::string collected() const; // the memo's text, lines ended by CR LF
    virtual std::string composed() const = 0;

protected:
    CollectDialog(ShellPort *shell, const QString &className, const QString &caption,
                  const QString &stripText, const QString &okName, const QString &cancelName,
                  const QString &addText, const std::string &memoName,
                  const std::vector<FieldDef> &entryFields);
    // The text "Add" appends for the entry in the fields, which it then empties.
    virtual std::string entryText() = 0;
    void okClick() override;

private:
    void addClick();
    FieldForm *fields_;
    FieldForm *memo_;
    std::string memoName_;
    std::vector<std::string> entryNames_;
    QPushButton *add_;
};

} // namespace vq
