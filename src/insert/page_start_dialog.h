#pragma once
// Insert > HTML Start...: replaces the document with a page skeleton built from a document
// type, a title, a background image and five colours.
#include "app/builders.h"
#include "insert/page_start.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vq {

class ColorLookupEdit;
class FileLookup;
class ShellPort;

class ThtmlStart : public QDialog {
    Q_OBJECT
public:
    explicit ThtmlStart(ShellPort &shell);

    QComboBox *Com;
    QLineEdit *Edit1;
    FileLookup *Edit2;
    ColorLookupEdit *c1, *c2, *c3, *c4, *c5;
    QPushButton *Button6; // "&Ok"
    QPushButton *Button7; // "&Cancel"

    // The fields, or nothing while no document type is picked from the list.
    std::optional<PageStartFields> fields() const;
    void Button6Click();

private:
    ShellPort &shell_;
};

// "Knap_Start", behind the dialog's OK: the skeleton replaces the active document's text.
class PageStartBuilder final : public DialogBuilder<ThtmlStart> {
public:
    using DialogBuilder::DialogBuilder;
    void build(const ThtmlStart &dialog) const override;
};

void showPageStart(ShellPort &shell);

} // namespace vq
