/*
 * A modal dialog asks for a favourites folder. Ok reads the installed browsers' bookmarks, warns
 * about any profile that failed, and builds an HTML fragment from the folder's shortcut files plus
 * those bookmarks. The fragment is encoded for the active document and written to the Memo1
 * channel. FavoriteURLsToHTML1Click creates the dialog on the stack and runs it through ui().exec.
 */
#include "tools/favourites/favourites_dialog.h"

#include "app/product.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "tools/favourites/browser_bookmarks.h"
#include "tools/favourites/favourites_walker.h"
#include "tools/history/browser_profiles.h"
#include "widgets/dialog_look.h"
#include "widgets/folder_lookup.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

QString startingFavouritesFolder()
{
    // The spellings are tried in this order; the first that is a directory wins.
    for (const QString &name : {QStringLiteral("Favorites"), QStringLiteral("Favourites")}) {
        const QString path = QDir::home().filePath(name);
        if (QFileInfo(path).isDir())
            return path;
    }
    return QDir::homePath();
}

Tfavorit::Tfavorit(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("favorit");
    setDialogLook(this, QStringLiteral("HTML Generator for your favorite URLs"));
    Edit1 = new FolderLookup;
    Edit1->setObjectName("Edit1");
    Edit1->setText(startingFavouritesFolder());
    Edit1->setMinimumWidth(380);
    // The lookup button asks ui() for a folder, starting from the field's current text.
    Edit1->chooser = [](const QString &current) {
        return ui().folder(QStringLiteral("Favorites folder"), current);
    };
    Button1 = makeDialogButton(QStringLiteral("&Ok"), "Button1");
    Button2 = makeDialogButton(QStringLiteral("&Cancel"), "Button2");
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout *buttons = makeButtonRow({Button1, Button2});
    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Your favorite URLs as an HTML list"));
    body->addWidget(new QLabel(QStringLiteral("Favorites folder:")));
    body->addWidget(Edit1);
    body->addLayout(buttons);
    centreOnParent(this);
}

void Tfavorit::Button1Click()
{
    // A path that is not a folder closes the dialog without reading browsers or inserting
    // anything.
    if (!QFileInfo(Edit1->text()).isDir()) { // nothing to insert
        accept();
        return;
    }
    QStringList problems;
    const QList<LinkFolder> browsers =
        installedBrowserBookmarks(installedBrowserProfiles(), problems);
    // The warning does not stop the insert: bookmarks from profiles that could be read still go
    // in.
    if (!problems.isEmpty())
        ui().message(QStringLiteral("These browser bookmarks could not be read:\n") +
                         problems.join(QLatin1Char('\n')),
                     QString::fromLatin1(product::name), MessageKind::Warning);
    // Built in memory: the preview's scratch file stays as the Preview tab left it.
    const QString fragment = favouritesFragment(Edit1->text(), browsers);
    // With no links anywhere, the fragment is empty and Memo1 is left untouched.
    if (!fragment.isEmpty())
        shell_.channel(ShellChannel::Memo1).setText(shell_.encodeForActive(fragment));
    accept();
}

void FavoriteURLsToHTML1Click(ShellPort &shell)
{
    Tfavorit dialog(shell);
    ui().exec(&dialog);
}

} // namespace vq
