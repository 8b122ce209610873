/*
 * The button passes the filter and the current text to chooser; a chosen path replaces the text.
 */
#include "widgets/file_lookup.h"

namespace vq {

FileLookup::FileLookup(QWidget *parent) : LookupEdit(tr("Browse"), parent) {}

void FileLookup::browse()
{
    if (!chooser)
        return;
    if (const std::optional<QString> path = chooser(filter_, text()))
        setText(*path);
}

} // namespace vq
