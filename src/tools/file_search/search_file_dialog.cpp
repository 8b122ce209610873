/*
 * A modeless, stay-on-top window that searches a folder tree for a mask. Search runs FileCollector
 * synchronously, but its OnDirectoryFound pumps events, so the window stays responsive and each
 * match is listed as it is found. A clicked path goes to the Edit2 channel, Edit opens it in a new
 * document, and Insert as Link writes an anchor to Memo1. A window closed mid-search is deleted
 * only after Execute has returned.
 */
#include "tools/file_search/search_file_dialog.h"

#include "app/error_dialog.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "widgets/dialog_look.h"
#include "widgets/folder_lookup.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

TSearchFile::TSearchFile(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("SearchFile");
    setDialogLook(this, QStringLiteral("Search"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    Mask = new QLineEdit(QStringLiteral("*.htm"));
    Mask->setObjectName("Mask");
    Dir = new FolderLookup;
    Dir->setObjectName("Dir");
    Dir->setText(QDir::homePath());
    Dir->chooser = [](const QString &current) {
        return ui().folder(QStringLiteral("Directory"), current);
    };
    ListBox1 = new QListWidget;
    ListBox1->setObjectName("ListBox1");
    ListBox1->setMinimumSize(420, 200);

    SpeedButton1 = makeDialogButton(QStringLiteral("Search"), "SpeedButton1");
    SpeedButton2 = makeDialogButton(QStringLiteral("Edit"), "SpeedButton2");
    SpeedButton3 = makeDialogButton(QStringLiteral("Insert as Link"), "SpeedButton3");
    SpeedButton4 = makeDialogButton(QStringLiteral("Close"), "SpeedButton4");
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, &QWidget::close);
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        shell_.channel(ShellChannel::Edit2).setText(item->text().toStdString());
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SpeedButton2Click(); });

    // Because events are handled at each folder, Close and Search clicks can arrive while a search
    // is still on the stack.
    collector_.OnDirectoryFound = [] { QCoreApplication::processEvents(); };
    // Matches show up during the search, not at its end.
    collector_.OnFileFound = [this](const QString &path) { ListBox1->addItem(path); };

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("File Mask"), Mask);
    fields->addRow(QStringLiteral("Directory"), Dir);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(SpeedButton4);

    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("File Search"));
    body->addLayout(fields);
    body->addWidget(ListBox1, 1);
    body->addLayout(buttons);
    centreOnParent(this);
}

void TSearchFile::SpeedButton1Click()
{
    // A Search click handled by the event pump during a search does nothing.
    if (collector_.running())
        return;
    SpeedButton1->setEnabled(false);
    // Lets the disabled button repaint before the blocking search begins.
    QCoreApplication::processEvents();
    collector_.FileMask = Mask->text();
    collector_.InitialDirectory = Dir->text();
    // Blocks until the walk ends or stop() is called.
    collector_.Execute();
    SpeedButton1->setEnabled(true);
    // Closed while searching: the window goes now that nothing runs in it.
    if (closedWhileSearching_)
        deleteLater();
}

QString TSearchFile::selectedPath() const
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    // Only the first selected item is used; with no selection the result is empty, and the callers
    // then do nothing.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TSearchFile::SpeedButton2Click()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    // The path goes to Edit2 before the document is opened.
    shell_.channel(ShellChannel::Edit2).setText(path.toStdString());
    guarded([&] { shell_.openInNewDocument(path); });
}

void TSearchFile::SpeedButton3Click()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    // The path is used unchanged as both the href and the link text.
    shell_.channel(ShellChannel::Memo1)
        .setText(shell_.encodeForActive(QStringLiteral("<A HREF=\"") + path +
                                        QStringLiteral("\">") + path + QStringLiteral("</A>")));
}

void TSearchFile::closeEvent(QCloseEvent *event)
{
    // The close is always accepted; only the moment of deletion varies.
    event->accept();
    if (collector_.running()) {
        // Read by SpeedButton1Click once Execute returns, which then schedules the deletion.
        closedWhileSearching_ = true;
        collector_.stop(); // the search deletes the window when it returns
    } else {
        // No search is on the stack, so deletion can be scheduled at once.
        deleteLater();
    }
}

// Heap-allocated and shown modelessly; the window schedules its own deletion when closed.
TSearchFile *SearchFiles1Click(ShellPort &shell)
{
    auto *window = new TSearchFile(shell);
    window->show();
    return window;
}

} // namespace vq
