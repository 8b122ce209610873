/*
 * The button passes the current text to chooser; a chosen folder replaces it, and cancelling
 * leaves it.
 */
#include "widgets/folder_lookup.h"

namespace vq {

FolderLookup::FolderLookup(QWidget *parent) : LookupEdit(tr("Browse for a folder"), parent) {}

void FolderLookup::browse()
{
    if (!chooser)
        return;
    if (const std::optional<QString> folder = chooser(text()))
        setText(*folder);
}

} // namespace vq
