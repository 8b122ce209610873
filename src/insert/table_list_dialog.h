#pragma once
// Insert > Table > Tabel Editor... and Insert > List > List Editor...: a grid of cells sized by
// count fields; OK inserts the whole table or list at once.
#include "insert/grid_dialog.h"

class QComboBox;
class QRadioButton;

namespace vq {

class FieldForm;

class Ttable : public GridDialog {
    Q_OBJECT
public:
    explicit Ttable(ShellPort *shell);
    FieldForm *fields() const { return fields_; }
    std::string composed() const override;

protected:
    void okClick() override;

private:
    FieldForm *fields_;
};

class TList : public GridDialog {
    Q_OBJECT
public:
    explicit TList(ShellPort *shell);
    FieldForm *fields() const { return fields_; }
    QRadioButton *RadioButton1; // " Ordered"
    QRadioButton *RadioButton2; // "Unordered"
    std::string composed() const override;

protected:
    void okClick() override;

private:
    void kindToggled();
    FieldForm *fields_;
};

using TableBuilder = ComposedBuilder<Ttable>; // "Knap_Table"
using ListBuilder = ComposedBuilder<TList>;   // "Knap_List"

void showTableEditor(ShellPort &shell);
void showListEditor(ShellPort &shell);

} // namespace vq
