/*
 * Creates the shared source window, then registers the side-panel and preview attachers with the
 * shell for every document window.
 */
#include "panels/panels_area.h"

#include "app/shell_ports.h"
#include "panels/document_source.h"
#include "panels/preview_pane.h"
#include "panels/side_panel.h"

namespace vq {

void attachPanels(ShellPort &shell)
{
    attachDocumentSource(shell);
    shell.onEveryDocument(&attachSidePanel);
    shell.onEveryDocument(&attachPreview);
}

} // namespace vq
