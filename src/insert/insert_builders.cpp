#include "insert/insert_builders.h"

#include "app/frame_form.h"
#include "insert/tag_dialog.h"
#include "insert/tag_dialog_rows.h"

namespace vq {

namespace {

// The click handler of a builder button: reads the latest dialog of its class and inserts
// into the active document. Without a dialog, or without a document, nothing happens.
void build(TFrameForm &frame, const DialogRow &row)
{
    const TagDialog *d = TagDialog::latest(row.className);
    if (!d)
        return;
    if (row.path == OkPath::Parked) {
        frame.insertIntoActive(d->parkedText());
        return;
    }
    if (!row.choices.empty() && row.choices[std::size_t(d->choice())].path != OkPath::Builder)
        return; // that radio goes through the insertion field
    frame.insertIntoActive(d->composed());
}

} // namespace

void attachInsertBuilders(TFrameForm &frame)
{
    for (const auto *table : {&tagDialogs(), &formDialogs()})
        for (const DialogRow &row : *table)
            if (!row.builder.empty())
                frame.registerBuilder(QString::fromStdString(row.builder),
                                      [f = &frame, s = &row] { build(*f, *s); });
}

} // namespace vq
