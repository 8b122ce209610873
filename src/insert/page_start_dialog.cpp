/*
 * Builds the HTML Start dialog and applies it. A combobox of document types, a title, a background
 * file and five colour fields are laid out in a form under the strip. On OK, fields() first checks
 * that a type was picked from the list. PageStartBuilder then reads fields() again and replaces
 * the whole active document with pageStartText.
 */
#include "insert/page_start_dialog.h"

#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/text_codec.h"
#include "editor/plus_memo.h"
#include "widgets/color_lookup_edit.h"
#include "widgets/dialog_look.h"
#include "widgets/file_lookup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

ThtmlStart::ThtmlStart(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("htmlStart");
    setDialogLook(this, QStringLiteral("HTML Start"));

    Com = new QComboBox;
    Com->setObjectName("Com");
    Com->setEditable(true);
    // The box is editable, but typed text never becomes a new list entry.
    Com->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string &t : pageStartDocTypes())
        Com->addItem(bytesToText(t));
    // No entry is chosen at start, so OK refuses until the user picks one.
    Com->setCurrentIndex(-1);
    // The longest type is very long; the list may be wider than the field.
    Com->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Com->setMinimumContentsLength(48);
    // Item 4 is the longest type, so the popup list gets its text width plus 30 pixels and the
    // line is not cut.
    Com->view()->setMinimumWidth(Com->fontMetrics().horizontalAdvance(Com->itemText(4)) + 30);
    Edit1 = new QLineEdit;
    Edit1->setObjectName("Edit1");
    Edit2 = new FileLookup;
    Edit2->setObjectName("Edit2");
    Edit2->setFilter(QStringLiteral("All Files|*.*"));
    Edit2->chooser = [](const QString &filter, const QString &current) {
        return chooseOneFile(filter, current);
    };
    // Holding pointers to the members lets one loop create c1 to c5 and name them in order.
    ColorLookupEdit **colours[] = {&c1, &c2, &c3, &c4, &c5};
    for (int i = 0; i < 5; ++i) {
        auto *c = new ColorLookupEdit;
        c->setObjectName(QStringLiteral("c%1").arg(i + 1));
        c->picker = [](const QColor &initial) { return ui().color(initial); };
        *colours[i] = c;
    }

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    form->addRow(QStringLiteral("Document Type"), Com);
    form->addRow(QStringLiteral("Title"), Edit1);
    form->addRow(QStringLiteral("Background image"), Edit2);
    form->addRow(QStringLiteral("Background Color"), c1);
    form->addRow(QStringLiteral("Text Color"), c2);
    form->addRow(QStringLiteral("Link Color"), c3);
    form->addRow(QStringLiteral("Visited Link Color"), c4);
    form->addRow(QStringLiteral("Active Link Color"), c5);

    Button6 = makeDialogButton(QStringLiteral("&Ok"), "Button6");
    Button7 = makeDialogButton(QStringLiteral("&Cancel"), "Button7");
    // OK goes through Button6Click rather than accept, so a missing type keeps the dialog open.
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout *buttons = makeButtonRow({Button6, Button7});

    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Insert The Basic HTML Tags"));
    body->addLayout(form);
    body->addSpacing(4);
    body->addLayout(buttons);
    centreOnParent(this);
}

std::optional<PageStartFields> ThtmlStart::fields() const
{
    // Only an entry picked from the list counts; text typed over it does not.
    const int i = Com->currentIndex();
    // currentIndex stays put while the edit text changes, so the index and a matching text are
    // both required.
    if (i < 0 || Com->currentText() != Com->itemText(i))
        return std::nullopt;
    PageStartFields f;
    // The combobox was filled from this same list, so index i maps back to the same type line.
    f.docType = pageStartDocTypes().at(size_t(i));
    // Each text is turned into the active document's bytes before it enters the skeleton.
    f.title = shell_.encodeForActive(Edit1->text());
    f.background = shell_.encodeForActive(Edit2->text());
    f.bgColor = shell_.encodeForActive(c1->text());
    f.text = shell_.encodeForActive(c2->text());
    f.link = shell_.encodeForActive(c3->text());
    f.vLink = shell_.encodeForActive(c4->text());
    f.aLink = shell_.encodeForActive(c5->text());
    return f;
}

void ThtmlStart::Button6Click()
{
    // Without a type there is no skeleton to build; the document stays as it is.
    if (!fields()) {
        ui().message(QStringLiteral("Please pick a document type from the list."),
                     QStringLiteral("Velquint 5"));
        Com->setFocus();
        return;
    }
    // The builder calls fields() again, so the check above and the build see the same values.
    PageStartBuilder(shell_).build(*this);
    // The dialog is accepted even if build found no current document and changed nothing.
    accept();
}

// Each call makes a fresh dialog, so earlier choices do not carry over.
void showPageStart(ShellPort &shell) { execAsLatest(new ThtmlStart(shell)); }

void PageStartBuilder::build(const ThtmlStart &dialog) const
{
    DocumentPort *doc = shell_.currentDocument();
    const std::optional<PageStartFields> f = dialog.fields();
    // Without an open document or a picked type, the call returns quietly and reports no error.
    if (!doc || !f)
        return;
    // One replacement, so a single Undo brings the old page back.
    doc->memo().SelectAll();
    doc->insertText(pageStartText(*f));
}

} // namespace vq
