/*
 * Fills a document window's side tabs with Browse, Link, Email and Document Weight pages, in that
 * order. The Link and Email tabs share one settings store, made for the window's widget under a
 * fixed name.
 */
#include "panels/side_panel.h"

#include "app/shell_ports.h"
#include "panels/browse_tab.h"
#include "panels/document_weight_tab.h"
#include "panels/link_tabs.h"
#include "store/window_stores.h"

#include <QTabWidget>

namespace vq {

void attachSidePanel(DocumentPort &doc)
{
    // The slots of every document window share the keys of this store.
    ControlStore *store = createSettingsStore(doc.widget(), QStringLiteral("ControlStore1"));
    QTabWidget *tabs = doc.sideTabs();
    tabs->setUsesScrollButtons(true);
    tabs->addTab(new BrowseTab(doc), QStringLiteral("Browse"));
    tabs->addTab(createLinkTab(doc, store), QStringLiteral("Link"));
    tabs->addTab(createEmailTab(doc, store), QStringLiteral("Email"));
    tabs->addTab(new DocumentWeightTab(doc), QStringLiteral("Document Weight"));
}

} // namespace vq
