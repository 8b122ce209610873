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
    if (!find_)
        return;
    if (memo_.FindText(memo_.codec().encode(find_->findText()), find_->down(), find_->wholeWord(),
                       find_->matchCase()))
        memo_.ScrollToCaret();
    else
        ui().message(QStringLiteral("Search string not found!"), QStringLiteral("Velquint"));
    if (onFound)
        onFound();
    find_->close();
}

void MemoFind::replace()
{
    if (!replace_) {
        replace_ = new TReplaceDialog(window_);
        connect(replace_, &TReplaceDialog::replace, this, &MemoFind::replaceExecute);
    }
    replace_->show();
    replace_->raise();
    replace_->activateWindow();
}

// The first occurrence in the whole script, case-sensitive, whatever the dialog's options.
void MemoFind::replaceExecute()
{
    const std::string what = memo_.codec().encode(replace_->findText());
    const std::size_t at = what.empty() ? std::string::npos : memo_.Text().find(what);
    if (at == std::string::npos) {
        ui().message(QStringLiteral("Could not find \"") + replace_->findText() + '"',
                     QStringLiteral("Velquint 5"), MessageKind::Error);
        return;
    }
    memo_.SetSelLength(0);
    memo_.SetSelStart(Offset(at));
    memo_.SetSelLength(Offset(what.size()));
    memo_.InsertText(memo_.codec().encode(replace_->replaceText()));
}

} // namespace vq
