/*
 * Defines the two collecting dialogs. Each passes CollectDialog its names and fields. On Add,
 * entryText turns the current fields into one entry's text, and composed wraps the collected text
 * in the final block. TSearch also numbers its entries with three hidden line edits.
 */
#include "insert/search_link_dialogs.h"

#include "app/product.h"
#include "insert/field_form.h"
#include "insert/link_combobox.h"
#include "insert/search_engine.h"

#include <QLineEdit>

namespace vq {

TSearch::TSearch(ShellPort *shell)
    : CollectDialog(shell, QStringLiteral("TSearch"), QStringLiteral("Search Engine"),
                    QStringLiteral("Insert a JavaScript Search Engine"),
                    QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton2"), tr("&Add"),
                    "Memo5", {edit("E1", "Description"), edit("E2", "Keywords"), edit("E3", "URL")})
{
    fields()->field("E2")->setToolTip(
        tr("Separate several keywords by blanks, and do not use quote characters"));
    // In the hidden counter, T1 holds the last number used and T2 the step. The first entry
    // therefore gets 0, from -1 + 1.
    T1 = new QLineEdit(QStringLiteral("-1"), this);
    T2 = new QLineEdit(QStringLiteral("1"), this);
    T3 = new QLineEdit(this);
    for (auto [edit, name] : {std::pair{T1, "T1"}, {T2, "T2"}, {T3, "T3"}}) {
        edit->setObjectName(QString::fromLatin1(name));
        edit->hide();
    }
    // Each write to T3 is copied into T1, so the next Add starts from the number just used: 0, 1,
    // 2 and on.
    connect(T3, &QLineEdit::textChanged, T1, &QLineEdit::setText);
}

std::string TSearch::entryText()
{
    // T3 is set before it is read on the next line; by then the signal has already moved T1
    // forward.
    T3->setText(QString::fromStdString(
        nextSearchEntryNumber(T1->text().toStdString(), T2->text().toStdString())));
    return searchEntryLines(T3->text().toStdString(),
                            {fields()->text("E1"), fields()->text("E2"), fields()->text("E3")});
}

std::string TSearch::composed() const { return composeSearchEngine(collected()); }

TLinkCombobox::TLinkCombobox(ShellPort *shell)
    : CollectDialog(shell, QStringLiteral("TLinkCombobox"), QStringLiteral("Link Combobox"),
                    QStringLiteral("Insert a Link Combobox"), QStringLiteral("Button2"),
                    QStringLiteral("Button3"), tr("Add"), "Memo1",
                    {edit("Edit1", "URL"), edit("Edit2", "Description")})
{}

std::string TLinkCombobox::entryText()
{
    return linkOptionLine(fields()->text("Edit1"), fields()->text("Edit2"));
}

std::string TLinkCombobox::composed() const
{
    return composeLinkCombobox(encode(product::homePage()), encode(product::homePageTitle()),
                               collected());
}

void showSearchEngine(ShellPort &shell) { execAsLatest(new TSearch(&shell)); }
void showLinkCombobox(ShellPort &shell) { execAsLatest(new TLinkCombobox(&shell)); }

} // namespace vq
