/*
 * Builds the Tag Chooser, with a category list on the left and a tag tree on the right. A built-in
 * category fills the tree by writing its names to temp.vql in the home folder and reading that
 * file back. Custom instead reads the path set through setCustomPath. "&Apply" or a double-click
 * looks the chosen text up with chooserAction and runs one action: a tag dialog, the page start
 * builder, a document menu entry, a fixed text sent to Memo1, or the Knap_Tag builder. Each change
 * of the custom path is passed to the gem channel.
 */
#include "tags/tag_chooser.h"

#include "app/error_dialog.h"
#include "app/latest_instance.h"
#include "app/menu_builder.h"
#include "app/product.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "base/program_folders.h"
#include "insert/page_start_dialog.h"
#include "insert/tag_dialog.h"
#include "insert/tag_dialog_rows.h"
#include "tags/chooser_data.h"
#include "tags/custom_list.h"
#include "tags/tag_tree_view.h"
#include "widgets/dialog_look.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vq {

TTagchooser::TTagchooser(ShellPort &shell, Channel &gem, std::function<void()> createCustoms)
    : QDialog(shell.widget()), shell_(shell), gem_(gem)
{
    setObjectName("TTagchooser");
    setDialogLook(this, QStringLiteral("Tag Chooser"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    Treeview1 = new QTreeWidget;
    Treeview1->setObjectName("Treeview1");
    Treeview1->setHeaderHidden(true);
    Treeview1->setRootIsDecorated(false);
    // Rows are added in chooserCategories order, so a row index is also an index into that table,
    // which TreeNT1Click relies on.
    for (const ChooserCategory &category : chooserCategories()) {
        auto *item = new QTreeWidgetItem(Treeview1, {QString::fromStdString(category.name)});
        item->setIcon(0, tagTreeIcon(2));
    }
    connect(Treeview1, &QTreeWidget::itemClicked, this, [this] { TreeNT1Click(); });

    Page1 = new TagTreeView("Page1");
    Page1->setDragEnabled(false);
    Page1->treeModel()->setLook([](const TreeText &tree, std::size_t i) -> NodeLook {
        // Top-level names get the tag picture (4), nested ones the attribute picture (0).
        return {QColor(0, 0, 128), tagTreeIcon(tree[i].level == 0 ? 4 : 0)};
    });
    connect(Page1, &TagTreeView::insertRequested, this, [this] { Button1Click(); });

    Button1 = makeDialogButton(QStringLiteral("&Apply"), "Button1");
    Button2 = makeDialogButton(QStringLiteral("&Close"), "Button2");
    SpeedButton1 = makeDialogButton(QStringLiteral("&Create Your Customs Tags..."), "SpeedButton1");
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::hide);
    connect(SpeedButton1, &QPushButton::clicked, this,
            [createCustoms = std::move(createCustoms)] { createCustoms(); });

    auto *lists = new QHBoxLayout;
    lists->addWidget(Treeview1, 2);
    lists->addWidget(Page1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Choose a tag and press Apply"));
    body->addLayout(lists, 1);
    body->addLayout(buttons);
    resize(430, 300);
    centreOnParent(this);

    // Passes the starting path on, so gem holds the same value as LookUp1_ from the start.
    gem_.setText(LookUp1_.toStdString());
}

void TTagchooser::setCustomPath(const QString &path)
{
    // An unchanged path is ignored, so gem hears only real changes.
    if (path == LookUp1_)
        return;
    LookUp1_ = path;
    gem_.setText(path.toStdString());
}

void TTagchooser::TreeNT1Click()
{
    QTreeWidgetItem *item = Treeview1->currentItem();
    if (!item)
        return;
    // The clicked row's index picks the category; at() throws if the tree ever holds more rows
    // than the table.
    const std::size_t row = std::size_t(Treeview1->indexOfTopLevelItem(item));
    const ChooserCategory &category = chooserCategories().at(row);
    if (category.name == kCustomCategory) {
        // Custom with no path set leaves the right-hand list as it was.
        if (!LookUp1_.isEmpty())
            showList(LookUp1_);
        return;
    }
    const QString temp = ProgramFolders::homeFile(QStringLiteral("temp.vql"));
    // Cleared before writing, so a failed write shows an empty list rather than the previous
    // category.
    Page1->treeModel()->setTree({});
    try {
        // The category goes through a file so it is read by the same reader, with the same limits,
        // as a custom list.
        writeFileAtomically(temp.toStdString(), categoryListText(category));
    } catch (const FileError &e) {
        ui().message(QString::fromStdString(e.what()), product::name, MessageKind::Error);
        return;
    }
    showList(temp);
}

void TTagchooser::showList(const QString &path)
{
    TreeText list;
    const CustomListLoad load = readCustomList(path.toStdString(), list);
    Page1->treeModel()->setTree(std::move(list));
    if (!load.whole())
        ui().message(QString::fromStdString(load.message), product::name, MessageKind::Warning);
}

std::optional<std::string> TTagchooser::chosenText() const { return Page1->currentText(); }

void TTagchooser::Button1Click()
{
    const std::optional<std::string> text = chosenText();
    DocumentPort *doc = shell_.currentDocument();
    if (!text || !doc)
        return;
    const ChooserAction action = chooserAction(*text);
    switch (action.kind) {
    case ChooserAction::Dialog:
        // An unknown dialog class name does nothing.
        if (const DialogRow *row = findDialog(action.argument))
            TagDialog::run(*row, &shell_);
        break;
    case ChooserAction::PageStart: showPageStart(shell_); break;
    case ChooserAction::PageStartModeless: {
        // The modeless builder deletes itself on close; LatestInstance records it as the newest
        // one.
        auto *dialog = new ThtmlStart(shell_);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        LatestInstance<ThtmlStart>::set(dialog);
        dialog->show();
        break;
    }
    case ChooserAction::MenuEntry: {
        // Entries of areas not built yet stay disabled and do nothing.
        const QString name = QString::fromStdString(action.argument);
        if (doc->menus().contains(name) && doc->menus().action(name)->isEnabled())
            doc->menus().action(name)->trigger();
        break;
    }
    case ChooserAction::Insert: shell_.channel(ShellChannel::Memo1).setText(action.argument); break;
    case ChooserAction::Verbatim: shell_.builders().click(QStringLiteral("Knap_Tag")); break;
    }
}

} // namespace vq
