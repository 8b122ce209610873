#pragma once
// An edit with a browse button for a folder. The button asks the chooser (normally the
// folder browser); a chosen folder becomes the text. The text can also be typed.
#include "widgets/lookup_edit.h"

#include <functional>
#include <optional>

namespace vq {

class FolderLookup : public LookupEdit {
    Q_OBJECT
public:
    explicit FolderLookup(QWidget *parent = nullptr);

    // (current text) -> chosen folder, or nothing when cancelled.
    std::function<std::optional<QString>(const QString &)> chooser;
    void browse();

private:
    void lookUp() override { browse(); }
};

} // namespace vq
