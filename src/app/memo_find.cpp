/*
 * Find and replace run against the memo's bytes, while the dialogs hold QStrings, so each search
 * string passes through the memo codec's encode and each piece of selected text through its
 * decode. The two dialogs are created on first use, parented to the window, and kept in QPointers,
 * so one that was deleted is built again on the next call. Their signals lead back into findNext,
 * replaceExecute and replaceAllExecute.
 */
#include "app/memo_find.h"

#include "app/find_dialogs.h"
#include "app/ui_services.h"
#include "editor/plus_memo.h"

#include <QLineEdit>

#include <cstdlib>

namespace vq {

MemoFind::MemoFind(TPlusMemo &memo, QWidget *window) : QObject(window), memo_(memo), window_(window)
{}

void MemoFind::find()
{
    if (!find_) {
        find_ = new TFindDialog(window_);
        connect(find_, &TFindDialog::findNext, this, &MemoFind::findNext);
    }
    // A length of zero takes the word at the caret, and std::abs lets a negative selection length
    // count too. A selection of 64 or more leaves the dialog's previous text in place.
    if (memo_.SelLength() == 0)
        find_->setFindText(memo_.codec().decode(memo_.CurrentWord()));
    else if (std::abs(memo_.SelLength()) < 64)
        find_->setFindText(memo_.codec().decode(memo_.SelectedText()));
    find_->show();
    find_->raise();
    find_->activateWindow();
    find_->FindEdit->setFocus();
    find_->FindEdit->selectAll();
}

void MemoFind::findNext()
{
    // Find Next can arrive before the dialog was ever opened, and then does nothing.
    if (!find_)
        return;
    if (memo_.FindText(memo_.codec().encode(find_->findText()), find_->down(), find_->wholeWord(),
                       find_->matchCase()))
        memo_.ScrollToCaret();
    else
        ui().message(QStringLiteral("Search string not found!"), QStringLiteral("Velquint"));
    // onFound runs whether or not the text was found.
    if (onFound)
        onFound();
    find_->close();
}

void MemoFind::replace()
{
    if (!replace_) {
        replace_ = new TReplaceDialog(window_);
        connect(replace_, &TReplaceDialog::replace, this, &MemoFind::replaceExecute);
        connect(replace_, &TReplaceDialog::replaceAll, this, &MemoFind::replaceAllExecute);
    }
    replace_->show();
    replace_->raise();
    replace_->activateWindow();
}

std::optional<std::string> MemoFind::findTextPresent(std::size_t &first)
{
    std::string what = memo_.codec().encode(replace_->findText());
    // An empty find text counts as absent, since find("") would otherwise match at offset 0.
    first = what.empty() ? std::string::npos : memo_.Text().find(what);
    if (first == std::string::npos) {
        ui().message(QStringLiteral("Could not find \"") + replace_->findText() + '"',
                     QStringLiteral("Velquint 5"), MessageKind::Error);
        return std::nullopt;
    }
    return what;
}

// The first occurrence in the whole text, case-sensitive, whatever the dialog's options.
void MemoFind::replaceExecute()
{
    std::size_t at = 0;
    const std::optional<std::string> what = findTextPresent(at);
    if (!what)
        return;
    // Selects exactly the matched bytes at `at`, so InsertText overwrites the match and nothing
    // else.
    memo_.SetSelLength(0);
    memo_.SetSelStart(Offset(at));
    memo_.SetSelLength(Offset(what->size()));
    memo_.InsertText(memo_.codec().encode(replace_->replaceText()));
}

// Every occurrence, matched as Replace matches, in one change that one Undo takes back. The
// search goes on after each replacement, so a replacement holding the find text ends.
void MemoFind::replaceAllExecute()
{
    std::size_t first = 0;
    const std::optional<std::string> what = findTextPresent(first);
    if (!what)
        return;
    const std::string text = memo_.Text();
    const std::string with = memo_.codec().encode(replace_->replaceText());
    std::string replaced;
    std::size_t from = first;
    // For example, text "a-a-a", find "a" and replacement "bb" give "bb-bb-bb" and leave from at
    // 5. Text after the last match is not copied, because the selection below ends there.
    for (std::size_t at = first; at != std::string::npos; at = text.find(*what, from)) {
        replaced.append(text, from, at - from);
        replaced += with;
        from = at + what->size();
    }
    // The span from the first match to the end of the last one is replaced in a single InsertText.
    memo_.SetSelLength(0);
    memo_.SetSelStart(Offset(first));
    memo_.SetSelLength(Offset(from - first));
    memo_.InsertText(replaced);
}

} // namespace vq
