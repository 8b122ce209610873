#pragma once
// Find, Find Next and Replace over one memo, with the find and replace dialogs and their
// messages: the document windows and the script editors share them.
#include "app/find_dialogs.h"
#include <QObject>

#include <QPointer>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace vq {

class TPlusMemo;

class MemoFind : public QObject {
    Q_OBJECT
public:
    MemoFind(TPlusMemo &memo, QWidget *window);
    // Shows the find dialog with the selection (under 64 characters) or the word at the caret.
    void find();
    void findNext();
    void replace();
    TFindDialog *findDialog() const { return find_; }
    TReplaceDialog *replaceDialog() const { return replace_; }
    // After every find: Find Next may be enabled now; the editor gets the focus back.
    std::function<void()> onFound;

private:
    void replaceExecute();
    void replaceAllExecute();
    // The find text in the memo's bytes; says so and gives none when it is not in the text.
    std::optional<std::string> findTextPresent(std::size_t &first);

    TPlusMemo &memo_;
    QWidget *window_;
    QPointer<TFindDialog> find_;
    QPointer<TReplaceDialog> replace_;
};

} // namespace vq
