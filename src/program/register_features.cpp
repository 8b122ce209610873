#include "app/register_features.h"

#include "app/features.h"
#include "insert/insert_builders.h"
#include "insert/insert_commands.h"
#include "insert/snippet_commands.h"
#include "panels/document_source.h"
#include "panels/preview_pane.h"
#include "panels/side_panel.h"
#include "print/print_commands.h"
#include "store/window_stores.h"

namespace vq {

void registerAllFeatures()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    addDocumentFeature(&attachSidePanel);
    addDocumentFeature(&attachPreview);
    addDocumentFeature(&attachInsertCommands);
    addDocumentFeature(&attachSnippetCommands);
    addDocumentFeature(&attachPrinting);
    addFrameFeature(&attachWindowStores);
    addFrameFeature(&attachDocumentSource);
    addFrameFeature(&attachInsertBuilders);
    addFrameFeature(&attachSnippetBuilders);
}

} // namespace vq
