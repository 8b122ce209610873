/*
 * Builds the three windows of a custom tag family from that family's row of names. The New item
 * dialog returns one caption. The creator edits the list file in a tree view. The custom tags
 * window shows the file and sends the current entry to the shell's Memo1 channel. Both list
 * windows read the file with loadCustomList. The creator keeps a partial flag, so a file read only
 * in part is never overwritten on close and is replaced only on a confirmed save.
 */
#include "tags/custom_tag_windows.h"

#include "app/error_dialog.h"
#include "app/product.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "base/program_folders.h"
#include "tags/tag_tree_view.h"
#include "widgets/dialog_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QString listPath(CustomFamily family)
{
    // The file name comes from the family row and is resolved by ProgramFolders::homeFile, so a
    // family's creator and its custom tags window use the same path.
    return ProgramFolders::homeFile(QString::fromLatin1(customFamily(family).file));
}

void warn(const std::string &message)
{
    ui().message(QString::fromStdString(message), product::name, MessageKind::Warning);
}

TagTreeView *makeListView()
{
    auto *view = new TagTreeView("TreeView1");
    view->setDragEnabled(false);
    // Every node gets the same navy colour and the tag picture (4), whatever its level.
    view->treeModel()->setLook([](const TreeText &, std::size_t) -> NodeLook {
        return {QColor(0, 0, 128), tagTreeIcon(4)};
    });
    view->setMinimumSize(260, 220);
    return view;
}

QToolButton *makeGlyphButton(QStyle::StandardPixmap glyph, const QString &hint, const char *name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(b->style()->standardIcon(glyph));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// Strip on top, then the content, then a row of buttons right-aligned after `left`.
void layOut(QDialog *window, const QString &strip, QWidget *content, QList<QWidget *> left,
            QList<QWidget *> right)
{
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : left)
        buttons->addWidget(w);
    buttons->addStretch();
    for (QWidget *w : right)
        buttons->addWidget(w);
    QVBoxLayout *body = addStripAndBody(window, strip);
    body->addWidget(content, 1);
    body->addLayout(buttons);
}

} // namespace

TNewItemDialog::TNewItemDialog(CustomFamily family, QWidget *parent) : QDialog(parent)
{
    const CustomFamilyNames &names = customFamily(family);
    setObjectName(names.newItemClass);
    setDialogLook(this, QString::fromLatin1(names.newItemCaption));
    Edit1 = new QLineEdit;
    Edit1->setObjectName("Edit1");
    Edit1->setMinimumWidth(280);
    Button1 = makeDialogButton(QStringLiteral("&Ok"), "Button1");
    Button1->setDefault(true);
    // The caption is copied before the field is cleared, so the dialog opens empty next time while
    // caption() still holds the last accepted text.
    connect(Button1, &QPushButton::clicked, this, [this] {
        caption_ = Edit1->text();
        Edit1->clear();
        accept();
    });
    auto *field = new QWidget;
    auto *fieldLayout = new QVBoxLayout(field);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    fieldLayout->addWidget(new QLabel(QStringLiteral("Item Caption")));
    fieldLayout->addWidget(Edit1);
    layOut(this, QStringLiteral("Add a new item"), field, {}, {Button1});
}

TTagCreator::TTagCreator(CustomFamily family, QWidget *parent,
                         std::function<void(const QString &)> closedOrSaved)
    : QDialog(parent), family_(family), closedOrSaved_(std::move(closedOrSaved))
{
    const CustomFamilyNames &names = customFamily(family);
    setObjectName(names.creatorClass);
    setDialogLook(this, QString::fromLatin1(names.creatorCaption));
    TreeView1 = makeListView();
    NewItem = new TNewItemDialog(family, this);
    SpeedButton1 = makeGlyphButton(QStyle::SP_FileDialogNewFolder, "New Items", "SpeedButton1");
    SpeedButton2 = makeGlyphButton(QStyle::SP_TrashIcon, "Delete Selected Item", "SpeedButton2");
    SpeedButton3 = makeGlyphButton(QStyle::SP_DialogSaveButton, "Save your tags", "SpeedButton3");
    Button1 = makeDialogButton(QStringLiteral("&Close"), "Button1");
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { NewItemClick(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { DeleteClick(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SaveClick(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    layOut(this, QString::fromLatin1(names.creatorCaption), TreeView1,
           {SpeedButton1, SpeedButton2, SpeedButton3}, {Button1});

    // A missing file leaves the list empty. A partial read shows what was read and sets partial_,
    // so the creator will not overwrite that file silently.
    TreeText list;
    const CustomListLoad load = loadCustomList(path().toStdString(), list);
    TreeView1->treeModel()->setTree(std::move(list));
    partial_ = !load.whole();
    if (partial_)
        warn(load.message);
}

QString TTagCreator::path() const { return listPath(family_); }

void TTagCreator::NewItemClick()
{
    // Reset before each run so that only a fresh "&Ok" counts as accepted.
    NewItem->setResult(QDialog::Rejected);
    if (ui().exec(NewItem) != QDialog::Accepted)
        return; // closed without "&Ok": nothing to add
    Edit1 = NewItem->caption();
    // entryCaption can refuse the caption by returning nothing, and then nothing is added.
    const std::optional<std::string> text = entryCaption(Edit1.toStdString());
    if (!text)
        return;
    // The list is edited as a copy and set back whole, then the position that was current before
    // is made current again.
    const std::optional<std::size_t> selected = TreeView1->currentPosition();
    TreeText list = TreeView1->treeModel()->tree();
    addEntry(list, selected, *text);
    TreeView1->treeModel()->setTree(std::move(list));
    if (selected)
        TreeView1->selectPosition(*selected);
}

void TTagCreator::DeleteClick()
{
    // Delete works only on a current node; without one the click does nothing.
    const std::optional<std::size_t> selected = TreeView1->currentPosition();
    if (!selected)
        return;
    TreeText list = TreeView1->treeModel()->tree();
    removeEntry(list, *selected);
    TreeView1->treeModel()->setTree(std::move(list));
}

void TTagCreator::SaveClick()
{
    // A partial file is replaced only when the user answers Yes. No and Cancel both keep the file
    // and skip the callback.
    if (partial_) {
        const QString question =
            QStringLiteral("The list file \"%1\" could only be read in part. Replace it with the "
                           "entries shown here?")
                .arg(path());
        if (ui().askYesNoCancel(question, product::name) != Answer::Yes)
            return;
    }
    write();
    if (closedOrSaved_)
        closedOrSaved_(path());
}

void TTagCreator::write()
{
    // On success partial_ is cleared, so later closes also save. On failure the flag is left as it
    // was and the error is shown as a warning.
    try {
        writeTreeTextFile(path().toStdString(), TreeView1->treeModel()->tree());
        partial_ = false;
    } catch (const FileError &e) {
        warn(e.what());
    }
}

void TTagCreator::done(int result)
{
    // A file read only in part keeps what the list could not show.
    if (!partial_)
        write();
    // The callback runs on every close, even when a partial file was not written, so listeners
    // hear the path either way.
    if (closedOrSaved_)
        closedOrSaved_(path());
    QDialog::done(result);
}

TCustomTagsWindow::TCustomTagsWindow(CustomFamily family, ShellPort &shell,
                                     std::function<TTagCreator *()> creator)
    : QDialog(shell.widget()), family_(family), shell_(shell)
{
    const CustomFamilyNames &names = customFamily(family);
    setObjectName(names.windowClass);
    setDialogLook(this, QString::fromLatin1(names.windowCaption));
    TreeView1 = makeListView();
    SpeedButton1 = makeDialogButton(QStringLiteral("&Create your Customs Tags..."), "SpeedButton1");
    Button1 = makeDialogButton(QStringLiteral("&Apply"), "Button1");
    Button2 = makeDialogButton(QStringLiteral("&Close"), "Button2");
    // The creator runs modally and the list is reread afterwards, so entries saved there show at
    // once.
    connect(SpeedButton1, &QPushButton::clicked, this, [this, creator = std::move(creator)] {
        ui().exec(creator());
        reload();
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Close only hides the window; it stays alive to be shown again.
    connect(Button2, &QPushButton::clicked, this, &QWidget::hide);
    // A double-click inserts the same way as "&Apply".
    connect(TreeView1, &TagTreeView::insertRequested, this, [this] { Button1Click(); });
    layOut(this, QString::fromLatin1(names.windowCaption), TreeView1, {SpeedButton1},
           {Button1, Button2});
}

void TCustomTagsWindow::reload()
{
    TreeText list;
    const CustomListLoad load = loadCustomList(listPath(family_).toStdString(), list);
    // A missing file keeps the entries already shown. An existing file replaces them, even when it
    // was read only in part.
    if (!load.found)
        return;
    TreeView1->treeModel()->setTree(std::move(list));
    if (!load.whole())
        warn(load.message);
}

void TCustomTagsWindow::Button1Click()
{
    // The entry's bytes as the file holds them.
    if (const std::optional<std::string> text = TreeView1->currentText())
        shell_.channel(ShellChannel::Memo1).setText(*text);
}

void TCustomTagsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows caused by the program reread the file. Spontaneous ones from the window system, such
    // as restoring a minimized window, do not.
    if (!event->spontaneous())
        reload();
}

} // namespace vq
