/*
 * Registers each feature area's attach function once, in a fixed order, for the main windows
 * created afterwards.
 */
#include "program/register_features.h"

#include "app/areas.h"
#include "insert/insert_area.h"
#include "panels/panels_area.h"
#include "print/print_area.h"
#include "scripts/scripts_area.h"
#include "site/site_area.h"
#include "store/store_area.h"
#include "tags/tags_area.h"
#include "templates/templates_area.h"
#include "tools/clipbook/clipbook_area.h"
#include "tools/compressor/compressor_area.h"
#include "tools/favourites/favourites_area.h"
#include "tools/file_search/file_search_area.h"
#include "tools/file_tool/file_tool_area.h"
#include "tools/history/history_area.h"
#include "tools/images/images_area.h"
#include "tools/mail/mail_area.h"
#include "tools/recorder/recorder_area.h"
#include "tools/vcard/vcard_area.h"

namespace vq {

void registerAllFeatures()
{
    // A later call returns at once, so no area is ever added twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Attached to every main window in this order.
    addArea(&attachStore);
    addArea(&attachPanels);
    addArea(&attachInsert);
    addArea(&attachScripts);
    addArea(&attachTags);
    addArea(&attachPrint);
    addArea(&attachSite);
    addArea(&attachCompressor);
    addArea(&attachFileSearch);
    addArea(&attachFileTool);
    addArea(&attachVCard);
    addArea(&attachMail);
    addArea(&attachFavourites);
    addArea(&attachHistory);
    addArea(&attachClipbook);
    addArea(&attachImages);
    addArea(&attachRecorder);
    addArea(&attachTemplates);
}

} // namespace vq
