/*
 * Shows the Templates dialog, which has four icon lists: built-in HTML and frames templates, the
 * user's custom templates, and the home page wizards. List rows follow the order of their source
 * vectors, so choose can index those vectors by row. A double-click, or Return through the event
 * filter, calls choose. choose writes the template text through the TempMemo channel or runs a
 * wizard, then accepts. The custom list is loaded from the home folder on construction and saved
 * back in done, but only if the load succeeded. Every user action runs through guarded.
 */
#include "templates/templates_dialog.h"

#include "app/error_dialog.h"
#include "app/product.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "base/program_folders.h"
#include "templates/builtin_templates.h"
#include "templates/document_page.h"
#include "templates/homepage_wizards.h"
#include "templates/wizard_dialog.h"
#include "widgets/dialog_look.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Icons use a fixed 112 by 64 grid, can't be dragged, and wrap long names, so entries stay aligned
// as the list resizes.
QListWidget *makeIconList(const QIcon &icon, const QStringList &names)
{
    auto *list = new QListWidget;
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setWordWrap(true);
    list->setGridSize(QSize(112, 64));
    list->setIconSize(QSize(32, 32));
    for (const QString &name : names)
        list->addItem(new QListWidgetItem(icon, name));
    return list;
}

QStringList namesOf(const std::vector<templates::BuiltinTemplate> &list)
{
    QStringList names;
    for (const templates::BuiltinTemplate &t : list)
        names << QString::fromLatin1(t.name);
    return names;
}

QToolButton *smallButton(const QString &text, const QString &hint, const char *objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setFixedSize(26, 26);
    return button;
}

} // namespace

// custom_ is built on the program's home folder; its list is read later, inside guarded, so a
// failed read doesn't abort construction.
TTemplates3::TTemplates3(ShellPort &shell, QWidget *parent)
    : QDialog(parent), shell_(shell), custom_(ProgramFolders::home())
{
    setObjectName("Templates3");
    setDialogLook(this, QStringLiteral("Templates..."));
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    QStringList wizards;
    for (const templates::WizardForm *w : templates::homepageWizards())
        wizards << QString::fromLatin1(w->entry);
    lists_[Html] = makeIconList(icon, namesOf(templates::htmlTemplates()));
    lists_[Frames] = makeIconList(icon, namesOf(templates::framesTemplates()));
    lists_[Custom] = makeIconList(icon, {});
    lists_[Wizards] = makeIconList(icon, wizards);

    AddButton = smallButton(QStringLiteral("+"), QStringLiteral("Insert a new custom template"),
                            "AddButton");
    DeleteButton = smallButton(QStringLiteral("-"), QStringLiteral("Delete the selected file"),
                               "DeleteButton");
    // It stays disabled until a custom entry is selected; the selection handler and fillCustomList
    // keep it in step.
    DeleteButton->setEnabled(false);
    connect(AddButton, &QToolButton::clicked, this,
            [this] { guarded([this] { AddButtonClick(); }); });
    connect(DeleteButton, &QToolButton::clicked, this,
            [this] { guarded([this] { DeleteButtonClick(); }); });
    connect(lists_[Custom], &QListWidget::itemSelectionChanged, this,
            [this] { DeleteButton->setEnabled(!lists_[Custom]->selectedItems().isEmpty()); });

    auto *customPage = new QWidget;
    auto *customRow = new QHBoxLayout(customPage);
    auto *customButtons = new QVBoxLayout;
    customButtons->addWidget(AddButton);
    customButtons->addWidget(DeleteButton);
    customButtons->addStretch();
    customRow->addWidget(lists_[Custom], 1);
    customRow->addLayout(customButtons);

    PageControl1 = new QTabWidget;
    PageControl1->addTab(lists_[Html], QStringLiteral("HTML"));
    PageControl1->addTab(lists_[Frames], QStringLiteral("Frames"));
    PageControl1->addTab(customPage, QStringLiteral("Custom"));
    PageControl1->addTab(lists_[Wizards], QStringLiteral("Wizards"));
    // The event filter lets Return on any list choose, as a double-click does; tab is captured by
    // value for each list.
    for (int tab = Html; tab <= Wizards; ++tab) {
        lists_[tab]->installEventFilter(this);
        connect(lists_[tab], &QListWidget::itemDoubleClicked, this,
                [this, tab](QListWidgetItem *item) {
                    guarded([&] { choose(Tab(tab), lists_[tab]->row(item)); });
                });
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageControl1);
    setMinimumSize(520, 330);

    // If load throws, listLoaded_ stays false and the list stays empty, which stops done from
    // saving over the unread file.
    guarded([this] {
        custom_.load();
        listLoaded_ = true;
        fillCustomList();
    });
    centreOnParent(this);
}

void TTemplates3::fillCustomList()
{
    // Rebuilding clears the selection, so Delete is disabled again until the user picks an entry.
    lists_[Custom]->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString &name : custom_.names())
        lists_[Custom]->addItem(new QListWidgetItem(icon, name));
    DeleteButton->setEnabled(false);
}

void TTemplates3::choose(Tab tab, int row)
{
    // Rows out of range are ignored; for example, currentRow is -1 when nothing is current.
    if (row < 0 || row >= lists_[tab]->count())
        return;
    Channel &tempMemo = shell_.channel(ShellChannel::TempMemo);
    switch (tab) {
    case Html:
        templates::replaceThroughTempMemo(
            tempMemo, templates::templateText(templates::htmlTemplates()[size_t(row)]));
        break;
    case Frames:
        templates::replaceThroughTempMemo(
            tempMemo, templates::templateText(templates::framesTemplates()[size_t(row)]));
        break;
    case Custom:
        // A missing file is reported and the dialog stays for another choice.
        templates::replaceThroughTempMemo(tempMemo, custom_.read(custom_.names()[row]));
        break;
    // The wizard runs its own modal dialog; the Templates dialog is accepted afterwards whether
    // the wizard was confirmed or cancelled.
    case Wizards: runWizard(*templates::homepageWizards()[size_t(row)], shell_); break;
    }
    accept();
}

void TTemplates3::AddButtonClick()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    request.filter = QStringLiteral("All Files|*.*");
    const QStringList chosen = ui().openFiles(request);
    if (chosen.isEmpty())
        return;
    // Only the first chosen file is used, and it is matched against the custom list by bare file
    // name, not full path.
    const QString name = QFileInfo(chosen.first()).fileName();
    // The question is asked only when the name already exists; No or Cancel both leave the list
    // unchanged.
    if (custom_.contains(name) &&
        ui().askYesNoCancel(
            QStringLiteral("The custom template \"%1\" exists. Replace it?").arg(name),
            QString::fromLatin1(product::name)) != Answer::Yes)
        return;
    custom_.add(chosen.first());
    fillCustomList();
}

void TTemplates3::DeleteButtonClick()
{
    const int row = lists_[Custom]->currentRow();
    // Both checks are needed because a current row can remain after the selection is cleared.
    if (row < 0 || lists_[Custom]->selectedItems().isEmpty())
        return;
    // The list is refilled before the exception is rethrown, so it shows whatever custom_ holds
    // after a failed remove.
    try {
        custom_.remove(row);
    } catch (...) {
        fillCustomList();
        throw;
    }
    fillCustomList();
}

// done is reached by accept, reject and closing the window alike, so this is the one place the
// list is saved.
void TTemplates3::done(int result)
{
    // A list that could not be read is not overwritten with an empty one.
    if (listLoaded_)
        guarded([this] { custom_.save(); });
    QDialog::done(result);
}

bool TTemplates3::eventFilter(QObject *watched, QEvent *event)
{
    // Return chooses the current entry, as a double-click does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        for (int tab = Html; tab <= Wizards; ++tab)
            if (watched == lists_[tab] && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                lists_[tab]->currentItem()) {
                // Returning true consumes the key, so Return goes no further once an entry has
                // been chosen.
                guarded([&] { choose(Tab(tab), lists_[tab]->currentRow()); });
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void showTemplatesDialog(ShellPort &shell)
{
    // Modal and parented to the shell window, like the other template dialogs.
    TTemplates3 dialog(shell, shell.widget());
    ui().exec(&dialog);
}

} // namespace vq
