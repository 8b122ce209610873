/*
 * Wraps each field kind's widget behind FieldEditor, so a form can read and set text without
 * knowing the widget. Most kinds share LineEditor, which calls the widget's own getter and setter
 * through member pointers fixed at compile time. The memo converts between the widget's LF breaks
 * and the document's CR LF. The file viewer shows a read-only memo of its own. makeFieldEditor
 * creates the widget from a FieldDef, fills in its items, range, filter or start text, and wraps
 * it.
 */
#include "insert/field_editor.h"

#include "app/ui_services.h"
#include "base/text_codec.h"
#include "editor/keyword_lists.h"
#include "editor/plus_memo.h"
#include "editor/plus_memo_view.h"
#include "widgets/auto_combo.h"
#include "widgets/color_lookup_edit.h"
#include "widgets/file_lookup.h"
#include "widgets/font_combo.h"
#include "widgets/spin_edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vq {

namespace {

// The definitions' strings are decoded as UTF-8.
QString q(const std::string &s) { return QString::fromStdString(s); }

// A memo shows LF; the document's text has CR LF.
std::string memoBytes(const std::string &lf)
{
    // A CR goes in before every LF: "a\nb" becomes "a\r\nb", three bytes to four.
    std::string out;
    out.reserve(lf.size() + 16);
    for (char c : lf) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Only CR LF pairs collapse, so a lone CR stays in the text shown.
QString memoDisplay(std::string_view crlf)
{
    QString t = bytesToText(crlf);
    t.replace("\r\n", "\n");
    return t;
}

// Every kind but the memo reads and writes one line of text through the widget's own calls.
template <class Widget, auto Read, auto Write>
class LineEditor : public FieldEditor {
public:
    explicit LineEditor(Widget *widget) : widget_(widget) {}
    QWidget *widget() const override { return widget_; }
    std::string text(const FieldEncoder &encode) const override
    {
        // The encoder turns the widget's text into bytes of the document it goes into.
        return encode((widget_->*Read)());
    }
    void setText(const QString &text) override { (widget_->*Write)(text); }

protected:
    Widget *widget_;
};

using EditEditor = LineEditor<QLineEdit, &QLineEdit::text, &QLineEdit::setText>;
using ComboEditor = LineEditor<QComboBox, &QComboBox::currentText, &QComboBox::setEditText>;
using SpinEditor = LineEditor<SpinEdit, &SpinEdit::text, &SpinEdit::setText>;
using FileEditor = LineEditor<FileLookup, &FileLookup::text, &FileLookup::setText>;
using ColourEditor = LineEditor<ColorLookupEdit, &ColorLookupEdit::text, &ColorLookupEdit::setText>;

class AutoComboEditor
    : public LineEditor<AutoCombo, &AutoCombo::currentText, &AutoCombo::setEditText> {
public:
    using LineEditor::LineEditor;
    // The typed text enters the combo's history only on OK, so a cancelled dialog leaves the
    // history as it was.
    void accepted() override { widget_->remember(); }
};

class MemoEditor : public FieldEditor {
public:
    explicit MemoEditor(const QString &start) : memo_(new QPlainTextEdit)
    {
        memo_->setPlainText(start);
        memo_->setTabChangesFocus(true);
        memo_->setMinimumHeight(80);
    }
    QWidget *widget() const override { return memo_; }
    std::string text(const FieldEncoder &encode) const override
    {
        // The text is encoded first; only then are its breaks widened to CR LF.
        return memoBytes(encode(memo_->toPlainText()));
    }
    void setText(const QString &text) override
    {
        // The round trip through bytes and memoDisplay drops the CRs of a CR LF text, so the memo
        // holds LF only.
        memo_->setPlainText(memoDisplay(textToBytes(text)));
    }

private:
    QPlainTextEdit *memo_;
};

} // namespace

FileViewerEditor::FileViewerEditor() : memo_(std::make_unique<TPlusMemo>())
{
    memo_->SetReadOnly(true);
    memo_->SetRuleSet(ruleSetB());
    view_ = new TPlusMemoView(*memo_);
    view_->setMinimumSize(520, 300);
}

FileViewerEditor::~FileViewerEditor()
{
    // view_ is a QPointer: if Qt has already destroyed the view, this deletes nothing.
    delete view_.data(); // the view follows the memo and must go first
}

QWidget *FileViewerEditor::widget() const { return view_; }

// The encoder goes unused because the memo already holds bytes as loaded, never dialog text.
std::string FileViewerEditor::text(const FieldEncoder &) const { return memo_->Text(); }

std::unique_ptr<FieldEditor> makeFieldEditor(const FieldDef &f, const QString &historyKey)
{
    const QString start = q(f.start);
    switch (f.kind) {
    case FieldKind::Edit: return std::make_unique<EditEditor>(new QLineEdit(start));
    case FieldKind::Memo: return std::make_unique<MemoEditor>(start);
    case FieldKind::Combo: {
        auto *c = new QComboBox;
        c->setEditable(true);
        // With NoInsert and no completer, typed text stays in the edit line: no item is added and
        // none is picked on the user's behalf.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr); // the text is exactly what is shown or typed
        for (const std::string &item : f.items)
            c->addItem(q(item));
        // With no item selected, the start text shows even when it is not among the items.
        c->setCurrentIndex(-1);
        c->setEditText(start);
        c->setMaxVisibleItems(20);
        return std::make_unique<ComboEditor>(c);
    }
    case FieldKind::AutoCombo: {
        // historyKey gives each such field its own remembered entries.
        auto *c = new AutoCombo(historyKey);
        QStringList items;
        for (const std::string &item : f.items)
            items << q(item);
        c->setBaseItems(items);
        c->setEditText(start);
        return std::make_unique<AutoComboEditor>(c);
    }
    // The font list comes from FontCombo itself; the definition's start text and items are not
    // used.
    case FieldKind::FontCombo: return std::make_unique<ComboEditor>(new FontCombo);
    case FieldKind::SpinEdit: {
        auto *s = new SpinEdit;
        s->setRange(f.min, f.max);
        s->setText(start);
        s->setMaximumWidth(110);
        return std::make_unique<SpinEditor>(s);
    }
    case FieldKind::FileLookup: {
        auto *l = new FileLookup;
        l->setFilter(q(f.filter));
        l->setText(start);
        // The lookup opens the one-file chooser with the field's filter and its current text.
        l->chooser = [](const QString &filter, const QString &current) {
            return chooseOneFile(filter, current);
        };
        return std::make_unique<FileEditor>(l);
    }
    case FieldKind::ColorLookup: {
        auto *c = new ColorLookupEdit;
        c->setText(start);
        // The colour button asks the application's colour dialog, starting from the current
        // colour.
        c->picker = [](const QColor &initial) { return ui().color(initial); };
        return std::make_unique<ColourEditor>(c);
    }
    case FieldKind::FileViewer: return std::make_unique<FileViewerEditor>();
    }
    // Reached only when f.kind matches none of the cases; the caller then gets an empty pointer.
    return nullptr;
}

} // namespace vq
