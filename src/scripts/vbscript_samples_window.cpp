/*
 * A non-modal list of VBScript sample names. Insert stays disabled until a name is selected.
 * Insert does not insert anything itself: it clicks the Knap_VB builder. VbSampleBuilder then
 * reads the selected name from the window and puts the matching sample into the active document.
 * open records the new window through LatestInstance before showing it.
 */
#include "scripts/vbscript_samples_window.h"

#include "app/error_dialog.h"
#include "app/latest_instance.h"
#include "app/shell_ports.h"
#include "scripts/script_samples.h"
#include "widgets/dialog_look.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vq {

TVBScript::TVBScript(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("TVBScript");
    setDialogLook(this, tr("VB Script"));
    // Closing the window deletes it, so the pointer returned by open does not survive a close.
    setAttribute(Qt::WA_DeleteOnClose);
    TreeView1 = new QTreeWidget;
    TreeView1->setObjectName("TreeView1");
    TreeView1->header()->hide();
    TreeView1->setRootIsDecorated(false);
    // Makes a flat list with one top-level item per name, in the order vbScriptSampleNames gives;
    // with no nesting, the root decoration is turned off.
    for (const std::string &name : vbScriptSampleNames())
        new QTreeWidgetItem(TreeView1, {QString::fromStdString(name)});

    Button1 = makeDialogButton(tr("&Insert"), "Button1");
    Button2 = makeDialogButton(tr("&Close"), "Button2");
    // Nothing to insert until a sample is chosen.
    Button1->setEnabled(false);
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this,
            [this] { Button1->setEnabled(!selectedName().isEmpty()); });
    // Pressing Insert and clicking the Knap_VB builder button take the same path.
    connect(Button1, &QPushButton::clicked, this,
            [this] { guarded([this] { shell_.builders().click("Knap_VB"); }); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    QHBoxLayout *buttons = makeButtonRow({Button1, Button2});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(buttons);
}

TVBScript *TVBScript::open(ShellPort &shell)
{
    auto *w = new TVBScript(shell);
    LatestInstance<TVBScript>::set(w);
    w->show();
    centreOnParent(w);
    return w;
}

QString TVBScript::selectedName() const
{
    const QList<QTreeWidgetItem *> items = TreeView1->selectedItems();
    // Only the first selected item and its column 0 count.
    return items.isEmpty() ? QString() : items.first()->text(0);
}

void VbSampleBuilder::build(const TVBScript &window) const
{
    // When the lookup yields nothing, as with an empty selection or an unknown name, nothing is
    // inserted.
    if (const auto text = vbScriptSample(window.selectedName().toStdString()))
        shell_.insertIntoActive(*text);
}

} // namespace vq
