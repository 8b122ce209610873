/*
 * Shows the Theme dialog. A tree holds a root node with sixteen theme nodes, and each change of
 * the current node loads that theme's preview picture from the data folder. "Use this theme" reads
 * the theme number from the node's position under the root. It then tries to open the theme's zip
 * archive with the desktop's program and warns if the archive is missing or can't be opened.
 * Finally it passes the theme page to useProjectPage and accepts. The theme number is always
 * derived from the tree, so selectedTheme is the single source for both preview and use.
 */
#include "templates/theme_dialog.h"

#include "app/product.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "base/program_folders.h"
#include "templates/project_page_command.h"
#include "templates/project_pages.h"
#include "widgets/dialog_look.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace vq {

namespace {

// Drawn at build time from the same pictures the archive holds.
QString previewFile(int theme)
{
    // The number is zero-padded to two digits; for example, theme 3 gives "Themes/preview03.png"
    // under the program's data folder.
    return ProgramFolders::dataFile(
        QStringLiteral("Themes/preview%1.png").arg(theme, 2, 10, QChar('0')));
}

} // namespace

TTheme::TTheme(ShellPort &shell, QWidget *parent) : QDialog(parent), shell_(shell)
{
    setObjectName("Theme");
    setDialogLook(this, QStringLiteral("Theme"));

    TreeView1 = new QTreeWidget;
    TreeView1->setObjectName("TreeView1");
    TreeView1->header()->hide();
    auto *root = new QTreeWidgetItem(TreeView1, {QStringLiteral("Themes")});
    for (int theme = 1; theme <= templates::Themes; ++theme)
        root->addChild(new QTreeWidgetItem({QStringLiteral("Theme %1").arg(theme)}));
    root->setExpanded(true);
    TreeView1->setFixedWidth(130);
    // Selection changes refresh the preview; the slot takes no arguments and re-reads the current
    // node itself.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TTheme::showPreview);

    Image1 = new QLabel;
    Image1->setObjectName("Image1");
    Image1->setFixedSize(320, 200);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);

    auto *steps = new QLabel(
        QStringLiteral("Step 1: Choose a theme. Click the button \"Use this theme\".\n"
                       "Step 2: Velquint will now execute the default program that handle *.zip "
                       "files.\n"
                       "Step 3: Extract all the files to where your HTML file is. "));
    steps->setTextFormat(Qt::PlainText);
    steps->setObjectName("Steps");

    UseBtn = makeDialogButton(QStringLiteral("Use this theme"), "UseBtn");
    CancelBtn = makeDialogButton(QStringLiteral("&Cancel"), "CancelBtn");
    UseBtn->setDefault(true);
    connect(UseBtn, &QPushButton::clicked, this, &TTheme::UseBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout *buttons = makeButtonRow({UseBtn, CancelBtn});
    auto *right = new QVBoxLayout;
    right->addWidget(Image1);
    right->addWidget(steps);
    right->addStretch();
    auto *row = new QHBoxLayout;
    row->addWidget(TreeView1);
    row->addLayout(right, 1);
    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Insert a Theme"));
    body->addLayout(row, 1);
    body->addLayout(buttons);
    setMinimumHeight(340);
    centreOnParent(this);
}

int TTheme::selectedTheme() const
{
    QTreeWidgetItem *item = TreeView1->currentItem();
    if (!item || !item->parent())
        return 0;
    // The node's index under the root plus one; for example, the third child, "Theme 3", gives 2 +
    // 1 = 3.
    return item->parent()->indexOfChild(item) + 1;
}

void TTheme::showPreview()
{
    // Cleared first, so selecting the root leaves the picture area empty.
    Image1->clear();
    const int theme = selectedTheme();
    if (!theme)
        return;
    const QString file = previewFile(theme);
    const QPixmap preview(file);
    // A null pixmap means the file is missing or unreadable; either way the label says "No
    // preview".
    if (preview.isNull())
        Image1->setText(QStringLiteral("No preview"));
    else
        Image1->setPixmap(preview.scaled(Image1->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation));
}

void TTheme::UseBtnClick()
{
    const int theme = selectedTheme();
    if (!theme)
        return;
    const QString name = QString::fromStdString(templates::themeArchiveName(theme));
    const QString archive = ProgramFolders::dataFile(name);
    const QString caption = QString::fromLatin1(product::name);
    // The page is applied whatever becomes of the archive; a failure is said, not swallowed.
    if (archive.isEmpty())
        ui().message(
            QStringLiteral("The theme's images \"%1\" are missing from the program folder.")
                .arg(name),
            caption, MessageKind::Warning);
    else if (!ui().openUrl(QUrl::fromLocalFile(archive)))
        ui().message(QStringLiteral("No program opens \"%1\". Extract its images by hand to where "
                                    "your HTML file is.")
                         .arg(archive),
                     caption, MessageKind::Warning);
    // selectedTheme gives 1 to 16 here, so themePage's range check doesn't throw; the page is used
    // before the dialog is accepted.
    const std::string page = templates::themePage(theme);
    useProjectPage(shell_, page);
    accept();
}

void Theme1Click(ShellPort &shell)
{
    // Modal and parented to the shell window; the dialog is destroyed when ui().exec returns.
    TTheme dialog(shell, shell.widget());
    ui().exec(&dialog);
}

} // namespace vq
