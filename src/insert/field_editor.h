#pragma once
// What one kind of tag dialog field means on screen: the widget it makes, how its text is
// read for the composition and how a text is put into it. One class per FieldKind.
#include "insert/tag_dialog_rows.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;
class TPlusMemoView;

namespace vq {

class TPlusMemo;

// Dialog text as bytes of the document it goes into.
using FieldEncoder = std::function<std::string(const QString &)>;

class FieldEditor {
public:
    virtual ~FieldEditor() = default;
    // Made at construction; the dialog's layout takes it over.
    virtual QWidget *widget() const = 0;
    // The text as the composition reads it: bytes, memo breaks as CR LF.
    virtual std::string text(const FieldEncoder &encode) const = 0;
    virtual void setText(const QString &text) = 0;
    // OK was pressed.
    virtual void accepted() {}
};

// A read-only editor over a memo of its own, which the dialog's "Select file..." loads; its
// text is the memo's bytes as loaded, and nothing else can be put into it.
class FileViewerEditor : public FieldEditor {
public:
    FileViewerEditor();
    ~FileViewerEditor() override;
    QWidget *widget() const override;
    std::string text(const FieldEncoder &) const override;
    void setText(const QString &) override {}
    TPlusMemo &memo() const { return *memo_; }

private:
    std::unique_ptr<TPlusMemo> memo_;
    QPointer<TPlusMemoView> view_;
};

// `historyKey` names the session history of a field that remembers what was typed.
std::unique_ptr<FieldEditor> makeFieldEditor(const FieldDef &field, const QString &historyKey);

} // namespace vq
