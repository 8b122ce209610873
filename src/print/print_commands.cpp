/*
 * Binds three print menu commands of a document window to handlers that share one printer from
 * currentPrinter, so a printer chosen in setup or a dialog carries over to later jobs. Plain
 * printing first asks through the print dialog; coloured printing goes straight to the printer,
 * using the editor's wrap setting and syntax runs.
 */
#include "print/print_commands.h"

#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "editor/plus_memo.h"
#include "print/print_jobs.h"
#include "print/syntax_runs.h"

namespace vq {

void Print1Click(DocumentPort &form)
{
    QPrinter &printer = currentPrinter();
    if (!ui().printDialog(printer))
        return;
    printPlain(form.memo(), form.editorFont(), printer);
}

void Print2Click(DocumentPort &form)
{
    TPlusMemo &memo = form.memo();
    const Offset start = memo.SelStart();
    const Offset length = memo.SelLength();
    memo.SetSelLength(0); // no selection on paper
    // The selection comes back even when the printer fails.
    struct Restore {
        TPlusMemo &memo;
        Offset start, length;
        // Runs both on normal return and when printColoured throws.
        ~Restore()
        {
            memo.SetSelStart(start);
            memo.SetSelLength(length);
        }
    } restore{memo, start, length};
    printColoured(memo, form.editorFont(), memo.WordWrap(), form.fileName(), currentPrinter(),
                  syntaxRuns(memo));
}

void Printersetup1Click(DocumentPort &form) { ui().printerSetup(currentPrinter()); }

void attachPrinting(DocumentPort &form)
{
    form.menus().on("Print1", [&form] { Print1Click(form); });
    form.menus().on("Print2", [&form] { Print2Click(form); });
    form.menus().on("Printersetup1", [&form] { Printersetup1Click(form); });
}

} // namespace vq
