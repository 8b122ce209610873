/*
 * Builds the style sheet dialog from the data in style_sheet. One FieldForm holds the element
 * field above a tab widget, and each tab gets its own FieldForm. forms_ keeps them in that order.
 * setText and composed reach fields across all the forms, and OK lets each form record its
 * acceptance before the builder inserts the composed block.
 */
#include "insert/style_sheet_dialog.h"

#include "insert/field_form.h"
#include "insert/style_sheet.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace vq {

TStyle::TStyle(ShellPort *shell)
    : BuilderDialog(shell, QStringLiteral("TStyle"), QStringLiteral("Style Sheet"),
                    QStringLiteral("Insert a Style Sheet"))
{
    // Every form shares one encoder that calls the dialog's encode, so all field texts become
    // bytes the same way.
    const FieldEncoder encoder = [this](const QString &t) { return encode(t); };
    auto *element = new FieldForm(QStringLiteral("TStyle"), encoder);
    element->addField(styleElementField());
    forms_.push_back(element);
    body()->addWidget(element);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (const StyleTab &tab : styleSheetTabs()) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(10, 10, 10, 10);
        auto *form = new FieldForm(QStringLiteral("TStyle"), encoder);
        for (const StyleRow &row : tab.rows)
            form->addField(row.value, row.unit ? &*row.unit : nullptr);
        layout->addWidget(form);
        layout->addStretch(1);
        forms_.push_back(form);
        PageControl1->addTab(page, QString::fromStdString(tab.caption));
    }
    body()->addWidget(PageControl1, 1);
    resize(480, 440);
}

FieldForm *TStyle::form(std::string_view fieldName) const
{
    // The first form holding the name wins; an unknown name throws out_of_range.
    for (FieldForm *f : forms_)
        if (f->has(fieldName))
            return f;
    throw std::out_of_range("no style field named " + std::string(fieldName));
}

void TStyle::setText(std::string_view fieldName, const QString &text)
{
    form(fieldName)->setText(fieldName, text);
}

std::string TStyle::composed() const
{
    FieldTexts texts;
    // All forms' texts are merged into one map, because composeStyleSheet reads every field by
    // name.
    for (const FieldForm *f : forms_)
        texts.merge(f->texts());
    return composeStyleSheet(texts);
}

void TStyle::okClick()
{
    // Without a shell nothing is inserted, but the forms still record acceptance and the dialog
    // still closes.
    for (FieldForm *f : forms_)
        f->accepted();
    if (shell_)
        StyleBuilder(*shell_).build(*this);
    accept();
}

void showStyleSheet(ShellPort &shell) { execAsLatest(new TStyle(&shell)); }

} // namespace vq
