#pragma once
// Insert > Style Sheet...: one element and up to twenty-eight properties on four tabs; OK
// inserts a STYLE block with one rule.
#include "insert/builder_dialog.h"

class QTabWidget;

namespace vq {

class FieldForm;

class TStyle : public BuilderDialog {
    Q_OBJECT
public:
    explicit TStyle(ShellPort *shell);
    // Every field by its name: "Element" and those of the four tabs.
    FieldForm *form(std::string_view fieldName) const;
    void setText(std::string_view fieldName, const QString &text);
    QTabWidget *PageControl1;
    std::string composed() const;

protected:
    void okClick() override;

private:
    std::vector<FieldForm *> forms_; // the element's, then one per tab
};

using StyleBuilder = ComposedBuilder<TStyle>; // "Knap_Style"

void showStyleSheet(ShellPort &shell);

} // namespace vq
