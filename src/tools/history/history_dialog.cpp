/*
 * Builds and runs the dialog that turns browser history into a link. IEHistoryURL1Click reads each
 * installed profile's history, groups it into periods, warns about unreadable files, and then
 * fills and shows TIETOURL. In the dialog, pointing at or selecting a node runs Tree3Hint.
 * Tree3Hint puts the node's info text into the hidden Memo1 and its escaped text into Edit1.
 * Memo1's change then copies the address from the info text's second line into Edit2. Button1Click
 * joins both fields into an anchor for the shell, and page titles are shortened again whenever the
 * panel's width changes.
 */
#include "tools/history/history_dialog.h"

#include "app/product.h"
#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "tools/history/browser_profiles.h"
#include "tools/history/history_tree_look.h"
#include "tools/history/record_escaping.h"
#include "tools/history/text_shortening.h"
#include "tools/history/tree_scroll_panel.h"
#include "widgets/dialog_look.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace vq {

namespace {

// InfoRole holds HistoryPage::infoText (title, CR LF, address) on page nodes only; period and site
// nodes have none, so Tree3Hint makes a tool tip for them instead.
constexpr int InfoRole = Qt::UserRole;
// Only page nodes carry TitleRole, so shortenTitles rewrites page texts and leaves period and site
// names as they are.
constexpr int TitleRole = Qt::UserRole + 1; // a page's whole title, shortened to the width
constexpr int PanelHeight = 360;

QTreeWidgetItem *makeItem(const QString &text, const QIcon &icon)
{
    auto *item = new QTreeWidgetItem(QStringList{text});
    item->setIcon(0, icon);
    return item;
}

QString secondLine(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return QString();
    QString line = lines.at(1);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

} // namespace

TIETOURL::TIETOURL(ShellPort &shell) : QDialog(shell.widget()), shell_(shell)
{
    setObjectName("IETOURL");
    setDialogLook(this, QStringLiteral("IE History -> URL "));
    Tree3 = new QTreeWidget;
    Tree3->setObjectName("Tree3");
    setHistoryTreeLook(Tree3);
    // This filter lets eventFilter answer tool tip requests over the rows with Tree3Hint.
    Tree3->viewport()->installEventFilter(this);
    // Panel1 takes Tree3 into its own clipped area, so Tree3 reaches the layout only through
    // Panel1.
    Panel1 = new TreeScrollPanel(Tree3, HistoryItemHeight, PanelHeight);
    Panel1->setMinimumWidth(440);
    // Titles are cut to the client width, so they are cut again each time that width changes.
    connect(Panel1, &TreeScrollPanel::clientWidthChanged, this, [this] { shortenTitles(); });
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    // Memo1 stays hidden; it carries the pointed node's info text so that its textChanged signal
    // can update Edit2.
    Memo1->hide();
    Edit1 = new QLineEdit;
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit;
    Edit2->setObjectName("Edit2");
    Button1 = makeDialogButton(QStringLiteral("&Ok"), "Button1");
    Button2 = makeDialogButton(QStringLiteral("&Cancel"), "Button2");
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
    // Keys and clicks choose a node as the mouse resting on it does.
    connect(Tree3, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            Tree3Hint(current);
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Description:"), Edit1);
    fields->addRow(QStringLiteral("URL:"), Edit2);
    QHBoxLayout *buttons = makeButtonRow({Button1, Button2});
    QVBoxLayout *body =
        addStripAndBody(this, QStringLiteral("Insert a link to a page you visited..."));
    body->addWidget(Panel1);
    body->addLayout(fields);
    body->addLayout(buttons);
    centreOnParent(this);
}

void TIETOURL::fill(const QList<HistoryPeriod> &periods)
{
    Tree3->clear();
    const QIcon periodIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon siteIcon = style()->standardIcon(QStyle::SP_DriveNetIcon);
    const QIcon pageIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const HistoryPeriod &period : periods) {
        QTreeWidgetItem *p = makeItem(period.name, periodIcon);
        for (const HistorySite &site : period.sites) {
            QTreeWidgetItem *s = makeItem(site.name, siteIcon);
            for (const HistoryPage &page : site.pages) {
                QTreeWidgetItem *item = makeItem(page.title, pageIcon);
                item->setData(0, InfoRole, page.infoText());
                item->setData(0, TitleRole, page.title);
                s->addChild(item);
            }
            p->addChild(s);
        }
        Tree3->addTopLevelItem(p);
    }
    // Activating the layout first gives the panel its width before titles are shortened to it.
    layout()->activate();
    shortenTitles();
    // Expanding a node later closes its open siblings, through the handler set up by
    // setHistoryTreeLook.
    Tree3->collapseAll();
    Panel1->relayout();
    if (Tree3->topLevelItemCount() > 0)
        Tree3->setCurrentItem(Tree3->topLevelItem(0));
}

void TIETOURL::shortenTitles()
{
    const QFontMetrics metrics(Tree3->font());
    // Pages sit two levels deep, hence two indentation steps; e.g. a client width of 440 and an
    // indentation of 20 leave 440 - 40 - 40 = 360 pixels.
    const int room = Panel1->clientWidth() - 2 * Tree3->indentation() - 40;
    const auto width = [&](const QString &s) { return metrics.horizontalAdvance(s); };
    for (QTreeWidgetItemIterator it(Tree3); *it; ++it)
        if (const QVariant title = (*it)->data(0, TitleRole); title.isValid())
            (*it)->setText(0, shortenedToFit(title.toString(), room, width));
}

// Hovers and current-item changes both land here, so the fields follow the last node touched
// rather than only the selection. A period or site has empty info, which empties Memo1 and
// therefore Edit2.
QString TIETOURL::Tree3Hint(QTreeWidgetItem *item)
{
    const QString text = item->text(0);
    const QString info = item->data(0, InfoRole).toString();
    Memo1->setPlainText(info);
    // From the web: a title's markup must not become the page's.
    Edit1->setText(safeLinkText(text));
    if (!info.isEmpty())
        return info;
    // Without info, the tip is built from the depth: "Today" gives "visited pages on Today" and
    // "example.org" gives "example.org visited pages".
    switch (historyLevel(item)) {
    case 0: return QStringLiteral("visited pages on ") + text;
    case 1: return text + QStringLiteral(" visited pages");
    default: return text + QStringLiteral(" (") + item->parent()->text(0) + QLatin1Char(')');
    }
}

// The address is escaped here, as the title is in Tree3Hint, so Button1Click can splice both into
// markup.
void TIETOURL::Memo1Change() { Edit2->setText(safeLinkAddress(secondLine(Memo1->toPlainText()))); }

void TIETOURL::Button1Click()
{
    // Edit1 and Edit2 go into the anchor as they stand, including any typing by the user, and the
    // result passes through encodeForActive.
    shell_.channel(ShellChannel::Memo1)
        .setText(shell_.encodeForActive(QStringLiteral("<A HREF=\"") + Edit2->text() +
                                        QStringLiteral("\">") + Edit1->text() +
                                        QStringLiteral("</A>")));
    accept();
}

bool TIETOURL::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true for each tool tip request over the viewport keeps other tips from showing;
    // over an empty spot, any shown tip is hidden.
    if (watched == Tree3->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (QTreeWidgetItem *item = Tree3->itemAt(help->pos()))
            QToolTip::showText(help->globalPos(), Tree3Hint(item), Tree3);
        else
            QToolTip::hideText();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void IEHistoryURL1Click(ShellPort &shell)
{
    const QList<BrowserProfile> profiles = installedBrowserProfiles();
    // Reading and grouping run under a wait cursor, which is restored before any message box
    // appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const InstalledHistory history = readInstalledHistory(profiles);
    const QList<HistoryPeriod> periods =
        historyPeriods(history.visits, QDateTime::currentDateTime());
    QGuiApplication::restoreOverrideCursor();
    const QString caption = QString::fromLatin1(product::name);
    // databases counts files found, read or not, so zero means that no history file exists at all.
    // Unreadable files only add a warning, and the dialog still opens with whatever was read.
    if (history.databases == 0) {
        ui().message(QStringLiteral("No history of Firefox, Chromium or Google Chrome was found."),
                     caption, MessageKind::Information);
        return;
    }
    if (!history.problems.isEmpty())
        ui().message(QStringLiteral("This browser history could not be read:\n") +
                         history.problems.join(QLatin1Char('\n')),
                     caption, MessageKind::Warning);
    TIETOURL dialog(shell);
    // Filling a large tree can take a while, hence the second wait cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    dialog.fill(periods);
    QGuiApplication::restoreOverrideCursor();
    ui().exec(&dialog);
}

} // namespace vq
