#pragma once
// Tools > Search Engine > Own Search Engine... and Tools > Link Combobox...
#include "insert/collect_dialog.h"

class QLineEdit;

namespace vq {

class TSearch : public CollectDialog {
    Q_OBJECT
public:
    explicit TSearch(ShellPort *shell);
    // The entry counter: T1 + T2 goes to T3, whose change goes back to T1.
    QLineEdit *T1, *T2, *T3;
    std::string composed() const override;

protected:
    std::string entryText() override;
};

class TLinkCombobox : public CollectDialog {
    Q_OBJECT
public:
    explicit TLinkCombobox(ShellPort *shell);
    std::string composed() const override;

protected:
    std::string entryText() override;
};

void showSearchEngine(ShellPort &shell);
void showLinkCombobox(ShellPort &shell);

} // namespace vq
