#pragma once
// An edit with a browse button. The button asks the chooser (normally the file-open dialog
// with the given filter); a chosen file's full path becomes the text. The text can also be
// typed.
#include "widgets/lookup_edit.h"

#include <functional>
#include <optional>

namespace vq {

class FileLookup : public LookupEdit {
    Q_OBJECT
public:
    explicit FileLookup(QWidget *parent = nullptr);

    QString filter() const { return filter_; }
    void setFilter(const QString &pipeFilter) { filter_ = pipeFilter; }

    // (filter, current text) -> chosen path, or nothing when cancelled.
    std::function<std::optional<QString>(const QString &, const QString &)> chooser;
    void browse();

private:
    void lookUp() override { browse(); }
    QString filter_;
};

} // namespace vq
