#include "print/print_commands.h"

#include "app/edit_form.h"
#include "app/ui_services.h"
#include "editor/plus_memo_view.h"
#include "print/print_jobs.h"
#include "print/syntax_runs.h"

namespace vq {

void Print1Click(TEditForm &form)
{
    QPrinter &printer = currentPrinter();
    if (!ui().printDialog(printer))
        return;
    printPlain(form.PlusMemo1, form.PlusMemoView1->font(), printer);
}

void Print2Click(TEditForm &form)
{
    TPlusMemo &memo = form.PlusMemo1;
    const Offset start = memo.SelStart();
    const Offset length = memo.SelLength();
    memo.SetSelLength(0); // no selection on paper
    // The selection comes back even when the printer fails.
    struct Restore {
        TPlusMemo &memo;
        Offset start, length;
        ~Restore()
        {
            memo.SetSelStart(start);
            memo.SetSelLength(length);
        }
    } restore{memo, start, length};
    printColoured(memo, form.PlusMemoView1->font(), memo.WordWrap(), form.FileName,
                  currentPrinter(), syntaxRuns(memo));
}

void Printersetup1Click(TEditForm &form) { ui().printerSetup(currentPrinter()); }

void attachPrinting(TEditForm &form)
{
    form.Menus.on("Print1", [&form] { Print1Click(form); });
    form.Menus.on("Print2", [&form] { Print2Click(form); });
    form.Menus.on("Printersetup1", [&form] { Printersetup1Click(form); });
}

} // namespace vq
