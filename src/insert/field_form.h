#pragma once
// A column of labelled fields made from field definitions, for the insertion dialogs that are
// more than one table row: each field keeps its component name and reads its text as the
// composition needs it. A measure is a value field with its unit field beside it.
#include "insert/field_editor.h"
#include "insert/tag_dialog_rows.h"

#include <QWidget>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QGridLayout;
class QLabel;

namespace vq {

class FieldForm : public QWidget {
    Q_OBJECT
public:
    // `historyPrefix` names the session history of fields that remember what was typed.
    FieldForm(QString historyPrefix, FieldEncoder encode, QWidget *parent = nullptr);
    ~FieldForm() override;

    // One row: the label, the field, and the unit field or the suffix text after it.
    void addField(const FieldDef &field, const FieldDef *unit = nullptr);
    // A widget of the dialog's own on a row of its own.
    void addRow(const QString &label, QWidget *widget);
    // The fields added after this stand in a new column of labels and fields to the right.
    void startColumn();

    bool has(std::string_view name) const;
    QWidget *field(std::string_view name) const;
    QLabel *label(std::string_view name) const;
    std::string text(std::string_view name) const; // bytes of the document it goes into
    void setText(std::string_view name, const QString &text);
    FieldTexts texts() const;
    // OK was pressed: the fields that remember what was typed remember it now.
    void accepted();

private:
    struct Field {
        std::string name;
        std::unique_ptr<FieldEditor> editor;
        QLabel *label = nullptr;
    };
    const Field &find(std::string_view name) const;
    QWidget *make(const FieldDef &f);

    QString historyPrefix_;
    FieldEncoder encode_;
    int nextRow();

    QGridLayout *grid_;
    int column_ = 0, row_ = 0;
    std::vector<Field> fields_;
};

} // namespace vq
