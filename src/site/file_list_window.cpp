/*
 * A tool window that shows the file list from "filelist.vql" and opens an entry in a new document.
 * Row i of ListBox1 and list_[i] always name the same file: rows are added in list order and
 * deleted together with their entry. Every change marks saver_. A one-second timer, each
 * non-spontaneous hide and the destructor then call save(), which writes only pending changes
 * unless `always` is set.
 */
#include "site/file_list_window.h"

#include "app/product.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "base/program_folders.h"
#include "widgets/dialog_look.h"

#include <QFile>
#include <QHideEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vq {

namespace {

// Text is taken as local 8-bit bytes, so paths from the file show as the file system names them.
// The product name is the title.
void tell(const std::string &text, MessageKind kind = MessageKind::Warning)
{
    ui().message(QString::fromLocal8Bit(text.c_str()), QString::fromLatin1(product::name), kind);
}

const char *const kDefaultHint = "Edit Filelist";

} // namespace

// saver_ and the load below both get the same local-encoded path bytes, so reading and writing use
// one file.
TFilelist::TFilelist(ShellPort &shell)
    : QWidget(shell.widget()), shell_(shell), saver_(QFile::encodeName(path()).toStdString())
{
    setObjectName(QStringLiteral("TFilelist"));
    setWindowTitle(QStringLiteral("FileList"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    ListBox1 = new QListWidget;
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setToolTip(QString::fromLatin1(kDefaultHint));
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBox1->setMinimumSize(380, 220);
    // currentRowChanged sends -1 when no row is current, and the tooltip then goes back to the
    // hint.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        ListBox1->setToolTip(row < 0 ? QString::fromLatin1(kDefaultHint)
                                     : ListBox1->item(row)->text());
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { EditClick(); });

    Button1 = makeDialogButton(QStringLiteral("Add File(s)"), QStringLiteral("Button1"));
    Button2 = makeDialogButton(QStringLiteral("Delete"), QStringLiteral("Button2"));
    Button3 = makeDialogButton(QStringLiteral("Edit"), QStringLiteral("Button3"));
    Button4 = makeDialogButton(QStringLiteral("Close"), QStringLiteral("Button4"));
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        b->setFlat(true);
    connect(Button1, &QPushButton::clicked, this, &TFilelist::AddClick);
    connect(Button2, &QPushButton::clicked, this, &TFilelist::DeleteClick);
    connect(Button3, &QPushButton::clicked, this, &TFilelist::EditClick);
    connect(Button4, &QPushButton::clicked, this, &QWidget::close);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Add File(s)..."), this, &TFilelist::AddClick)
        ->setObjectName(QStringLiteral("AddFiles1"));
    PopupMenu1->addAction(QStringLiteral("Delete"), this, &TFilelist::DeleteClick)
        ->setObjectName(QStringLiteral("Delete1"));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Edit"), this, &TFilelist::EditClick)
        ->setObjectName(QStringLiteral("Edit1"));
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at)); });

    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Edit File"));
    body->addWidget(ListBox1, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Button1, Button2, Button3})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button4);
    body->addLayout(buttons);

    // Rows are added before list_ takes the entries, so both hold the same order from the start.
    FileListLoad load = readFileListFile(QFile::encodeName(path()).toStdString());
    for (const std::string &entry : load.list)
        addRow(entry);
    list_ = std::move(load.list);
    if (!load.found)
        saver_.changed(); // the file exists from the first second on
    // A read error is only reported. The window still opens with whatever list the load returned.
    if (!load.error.empty())
        tell(load.error);

    // Each tick calls save() without `always`, so an unchanged list is not written again.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { save(); });
    Timer1->start();
}

QString TFilelist::path() { return ProgramFolders::homeFile(QStringLiteral("filelist.vql")); }

void TFilelist::addRow(const std::string &entry)
{
    // Only the shown text is decoded. list_ keeps the original bytes, so saving never goes through
    // a display conversion.
    auto *item = new QListWidgetItem(QFile::decodeName(QByteArray::fromStdString(entry)));
    item->setSizeHint(QSize(0, 16));
    ListBox1->addItem(item);
}

void TFilelist::AddClick()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    request.filter = documentOpenFilter();
    request.defaultSuffix = QStringLiteral("htm");
    request.multiple = true;
    // A cancelled dialog gives an empty list. Each path with a line break is refused with its own
    // message. The rest go to appendNew, which skips paths already listed.
    const QStringList chosen = ui().openFiles(request);
    std::vector<std::string> paths;
    for (const QString &file : chosen) {
        std::string bytes = QFile::encodeName(file).toStdString();
        if (breaksLines(bytes))
            tell(lineBreakRefusal(bytes));
        else
            paths.push_back(std::move(bytes));
    }
    // appendNew only appends, so the new entries are exactly list_[before] to the end.
    const std::size_t before = list_.size();
    // Nothing new, whether from duplicates, refusals or a cancel, leaves the list unmarked and
    // unsaved.
    if (appendNew(list_, paths) == 0)
        return;
    for (std::size_t i = before; i < list_.size(); ++i)
        addRow(list_[i]);
    saver_.changed();
}

void TFilelist::DeleteClick()
{
    const int row = ListBox1->currentRow();
    // A row can be current without being selected. Both must hold before anything is removed or
    // opened.
    if (row < 0 || !ListBox1->currentItem()->isSelected())
        return;
    list_.erase(list_.begin() + row);
    // takeItem only detaches the item from the widget, so it is deleted here.
    delete ListBox1->takeItem(row);
    saver_.changed();
    ListBox1->setFocus();
}

void TFilelist::EditClick()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || !ListBox1->currentItem()->isSelected())
        return;
    // The stored bytes are opened, not the row text, so a name that does not decode cleanly still
    // reaches the shell unchanged.
    const QString file = QFile::decodeName(QByteArray::fromStdString(list_[std::size_t(row)]));
    try {
        // Only FileError is reported here. Any other exception leaves this method.
        shell_.openInNewDocument(file);
    } catch (const FileError &e) {
        tell(e.what(), MessageKind::Error);
    }
}

void TFilelist::save(bool always)
{
    // The saver returns text only for the first failure after a success, so a failing disk is not
    // reported every second.
    if (const std::optional<std::string> failure = saver_.save(list_, always))
        tell(*failure, MessageKind::Error);
}

TFilelist::~TFilelist() { save(); }

void TFilelist::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hides from the window system, such as minimizing, are skipped. close() and hide() force a
    // write even without a change.
    if (!event->spontaneous())
        save(true);
}

} // namespace vq
