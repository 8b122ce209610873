/*
 * Builds the editor for the speed bar's shown list. The section list on the left filters the
 * command tree, and the right tree holds the shown names in bar order. That tree is the only copy
 * of the list: shownItems reads it back. Every change to it goes through fillShown, which rebuilds
 * the tree from a name list, restores the current row, then greys the commands already shown and
 * updates the buttons. Add, remove, move and reset each read the list, edit a copy and hand it to
 * fillShown with the name to keep current.
 */
#include "widgets/speed_bar_customize_dialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vq {

namespace {

// Each row keeps its item's name under this role in column 0, so rows are matched by name and not
// by the text they show.
constexpr int NameRole = Qt::UserRole;

// The command tree and the shown tree both get this setup, so their columns line up and one column
// width fits both.
QTreeWidget *makeItemTree(QWidget *parent, const QString &objectName)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(objectName);
    tree->setColumnCount(2);
    tree->setHeaderLabels({QStringLiteral("Button"), QStringLiteral("Caption")});
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    tree->header()->setStretchLastSection(true);
    tree->header()->setSectionsMovable(false);
    return tree;
}

// The button text is set in bold here; the constructor measures column widths with the same bold
// font.
QTreeWidgetItem *makeRow(const SpeedBarItem &item)
{
    auto *row = new QTreeWidgetItem({item.text, item.caption});
    row->setData(0, NameRole, item.name);
    QFont bold;
    bold.setBold(true);
    row->setFont(0, bold);
    row->setToolTip(1, item.caption);
    return row;
}

// A null row gives an empty name. Callers then see an empty current command or a current shown
// item that indexOf cannot find (-1), and they disable or skip the action.
QString nameOf(const QTreeWidgetItem *row)
{
    return row ? row->data(0, NameRole).toString() : QString();
}

} // namespace

SpeedBarCustomizeDialog::SpeedBarCustomizeDialog(const QList<SpeedBarItem> &items,
                                                 const QStringList &shown, QWidget *parent)
    : QDialog(parent), items_(items)
{
    setObjectName(QStringLiteral("SpeedBarCustomizeDialog"));
    setWindowTitle(QStringLiteral("Customize Speed Bar"));

    sections_ = new QListWidget(this);
    sections_->setObjectName(QStringLiteral("sectionList"));
    // Sections are listed in the order they first appear in items_. An exact-match search keeps
    // each section name once.
    for (const SpeedBarItem &item : std::as_const(items_))
        if (sections_->findItems(item.section, Qt::MatchExactly).isEmpty())
            sections_->addItem(item.section);
    sections_->setMaximumWidth(130);

    commands_ = makeItemTree(this, QStringLiteral("commandList"));
    shown_ = makeItemTree(this, QStringLiteral("shownList"));
    // The button column fits the longest button text in bold, in every section alike.
    QFont bold; // as the rows have it
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // The column is at least 56 pixels, or the widest bold text plus 16. Example: a text 60 pixels
    // wide in bold gives 76.
    int buttonColumn = 56;
    for (const SpeedBarItem &item : std::as_const(items_))
        buttonColumn = std::max(buttonColumn, boldMetrics.horizontalAdvance(item.text) + 16);
    for (QTreeWidget *tree : {commands_, shown_})
        tree->setColumnWidth(0, buttonColumn);

    auto makeButton = [this](const QString &text, const QString &objectName) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(objectName);
        // With auto-default off, a focused push button does not become the default, so Enter still
        // goes to the box's OK.
        b->setAutoDefault(false);
        return b;
    };
    addButton_ = makeButton(QStringLiteral("&Add >"), QStringLiteral("addButton"));
    removeButton_ = makeButton(QStringLiteral("< &Remove"), QStringLiteral("removeButton"));
    upButton_ = makeButton(QStringLiteral("Move &Up"), QStringLiteral("upButton"));
    downButton_ = makeButton(QStringLiteral("Move &Down"), QStringLiteral("downButton"));
    resetButton_ = makeButton(QStringLiteral("R&eset"), QStringLiteral("resetButton"));
    resetButton_->setToolTip(QStringLiteral("Show the buttons the bar had at first start"));

    buttonBox_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox_->setObjectName(QStringLiteral("buttonBox"));

    auto *addColumn = new QVBoxLayout;
    addColumn->addStretch();
    addColumn->addWidget(addButton_);
    addColumn->addWidget(removeButton_);
    addColumn->addStretch();

    auto *moveColumn = new QVBoxLayout;
    moveColumn->addWidget(upButton_);
    moveColumn->addWidget(downButton_);
    moveColumn->addStretch();
    moveColumn->addWidget(resetButton_);

    auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto *grid = new QGridLayout(this);
    grid->addWidget(label(QStringLiteral("&Sections"), sections_), 0, 0);
    grid->addWidget(label(QStringLiteral("&Commands"), commands_), 0, 1);
    grid->addWidget(label(QStringLiteral("S&hown on the bar"), shown_), 0, 3);
    grid->addWidget(sections_, 1, 0);
    grid->addWidget(commands_, 1, 1);
    grid->addLayout(addColumn, 1, 2);
    grid->addWidget(shown_, 1, 3);
    grid->addLayout(moveColumn, 1, 4);
    grid->addWidget(buttonBox_, 2, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Changing the section refills the command tree. A double-click on a command adds it, the same
    // as the Add button.
    connect(sections_, &QListWidget::currentRowChanged, this, [this] { fillCommands(); });
    connect(commands_, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(commands_, &QTreeWidget::itemDoubleClicked, this, [this] { addCommand(); });
    connect(shown_, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(addButton_, &QPushButton::clicked, this, &SpeedBarCustomizeDialog::addCommand);
    connect(removeButton_, &QPushButton::clicked, this, &SpeedBarCustomizeDialog::removeShown);
    connect(upButton_, &QPushButton::clicked, this, &SpeedBarCustomizeDialog::moveUp);
    connect(downButton_, &QPushButton::clicked, this, &SpeedBarCustomizeDialog::moveDown);
    connect(resetButton_, &QPushButton::clicked, this, &SpeedBarCustomizeDialog::resetToDefaults);
    connect(buttonBox_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Names with no item are dropped and repeats are kept once, in their first position. Example:
    // shown "a", "x", "a" with x unknown gives just "a".
    QStringList known;
    for (const QString &name : shown)
        if (item(name) && !known.contains(name))
            known.append(name);
    // The shown tree is filled before a section is chosen, so the markCommands call that
    // fillCommands makes already sees the shown list.
    fillShown(known, QString());
    if (sections_->count() > 0)
        sections_->setCurrentRow(0);
    updateButtons();
    resize(780, 440);
}

// Linear search; the first item with the name wins. The pointer points into items_, which nothing
// here changes after construction.
const SpeedBarItem *SpeedBarCustomizeDialog::item(const QString &name) const
{
    for (const SpeedBarItem &i : items_)
        if (i.name == name)
            return &i;
    return nullptr;
}

// Only top-level rows are searched; returns nullptr when no row carries the name.
QTreeWidgetItem *SpeedBarCustomizeDialog::rowOf(QTreeWidget *tree, const QString &name) const
{
    for (int r = 0; r < tree->topLevelItemCount(); ++r)
        if (nameOf(tree->topLevelItem(r)) == name)
            return tree->topLevelItem(r);
    return nullptr;
}

// The names are read straight from the tree, in display order.
QStringList SpeedBarCustomizeDialog::shownItems() const
{
    QStringList out;
    for (int r = 0; r < shown_->topLevelItemCount(); ++r)
        out.append(nameOf(shown_->topLevelItem(r)));
    return out;
}

QString SpeedBarCustomizeDialog::currentSection() const
{
    const QListWidgetItem *row = sections_->currentItem();
    return row ? row->text() : QString();
}

QString SpeedBarCustomizeDialog::currentCommand() const { return nameOf(commands_->currentItem()); }

QString SpeedBarCustomizeDialog::currentShown() const { return nameOf(shown_->currentItem()); }

QStringList SpeedBarCustomizeDialog::listedCommands() const
{
    QStringList out;
    for (int r = 0; r < commands_->topLevelItemCount(); ++r)
        out.append(nameOf(commands_->topLevelItem(r)));
    return out;
}

bool SpeedBarCustomizeDialog::selectSection(const QString &section)
{
    const QList<QListWidgetItem *> found = sections_->findItems(section, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    sections_->setCurrentItem(found.first());
    return true;
}

// The section is switched first, because commandList holds only the current section's rows.
// Changing the section refills that tree before the row is looked up.
bool SpeedBarCustomizeDialog::selectCommand(const QString &name)
{
    const SpeedBarItem *i = item(name);
    if (!i || !selectSection(i->section))
        return false;
    QTreeWidgetItem *row = rowOf(commands_, name);
    if (!row)
        return false;
    commands_->setCurrentItem(row);
    return true;
}

bool SpeedBarCustomizeDialog::selectShown(const QString &name)
{
    QTreeWidgetItem *row = rowOf(shown_, name);
    if (!row)
        return false;
    shown_->setCurrentItem(row);
    return true;
}

// The first row becomes current, so Add works at once. An empty section leaves no current command.
void SpeedBarCustomizeDialog::fillCommands()
{
    const QString section = currentSection();
    commands_->clear();
    for (const SpeedBarItem &i : std::as_const(items_))
        if (i.section == section)
            commands_->addTopLevelItem(makeRow(i));
    if (commands_->topLevelItemCount() > 0)
        commands_->setCurrentItem(commands_->topLevelItem(0));
    markCommands();
    updateButtons();
}

// Names with no item are skipped. If current is empty or not in the list, no row is made current.
void SpeedBarCustomizeDialog::fillShown(const QStringList &names, const QString &current)
{
    shown_->clear();
    for (const QString &name : names)
        if (const SpeedBarItem *i = item(name))
            shown_->addTopLevelItem(makeRow(*i));
    if (QTreeWidgetItem *row = rowOf(shown_, current)) {
        shown_->setCurrentItem(row);
        shown_->scrollToItem(row);
    }
    markCommands();
    updateButtons();
}

void SpeedBarCustomizeDialog::markCommands()
{
    // Commands already on the bar are greyed, so the free ones stand out.
    const QStringList onBar = shownItems();
    // Shown commands take the disabled palette's text brush; all others take the active one, so a
    // row that leaves the bar turns back to normal.
    const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
    const QBrush normal = palette().brush(QPalette::Active, QPalette::Text);
    for (int r = 0; r < commands_->topLevelItemCount(); ++r) {
        QTreeWidgetItem *row = commands_->topLevelItem(r);
        const bool used = onBar.contains(nameOf(row));
        for (int c = 0; c < 2; ++c)
            row->setForeground(c, used ? grey : normal);
    }
}

// Example with three shown items: current at 0 disables Up; at 2 disables Down, since 2 < 2 fails;
// with none current (-1), Remove, Up and Down are all off.
void SpeedBarCustomizeDialog::updateButtons()
{
    const QStringList list = shownItems();
    const QString command = currentCommand();
    const int at = list.indexOf(currentShown());
    addButton_->setEnabled(!command.isEmpty() && !list.contains(command));
    removeButton_->setEnabled(at >= 0);
    upButton_->setEnabled(at > 0);
    downButton_->setEnabled(at >= 0 && at < list.size() - 1);
}

// Example: list a, b, c with b current (at 1) inserts at 2, giving a, b, n, c. With none current
// it appends. The new name becomes current, so repeated adds follow one another.
void SpeedBarCustomizeDialog::addCommand()
{
    const QString name = currentCommand();
    QStringList list = shownItems();
    if (name.isEmpty() || list.contains(name))
        return;
    const int at = list.indexOf(currentShown());
    list.insert(at >= 0 ? at + 1 : list.size(), name);
    fillShown(list, name);
}

// The current row moves to the item that took the removed one's place, or to the new last one.
// Example: removing c from a, b, c (at 2) leaves a, b, and min(2, 1) = 1 makes b current.
void SpeedBarCustomizeDialog::removeShown()
{
    QStringList list = shownItems();
    const int at = list.indexOf(currentShown());
    if (at < 0)
        return;
    list.removeAt(at);
    fillShown(list, list.isEmpty() ? QString() : list.at(std::min<int>(at, list.size() - 1)));
}

// The moved name stays current, so repeated clicks keep moving it.
void SpeedBarCustomizeDialog::moveUp()
{
    QStringList list = shownItems();
    const int at = list.indexOf(currentShown());
    if (at <= 0)
        return;
    list.swapItemsAt(at, at - 1);
    fillShown(list, list.at(at - 1));
}

void SpeedBarCustomizeDialog::moveDown()
{
    QStringList list = shownItems();
    const int at = list.indexOf(currentShown());
    if (at < 0 || at >= list.size() - 1)
        return;
    list.swapItemsAt(at, at + 1);
    fillShown(list, list.at(at + 1));
}

// Defaults come in items_ order, and no row is left current.
void SpeedBarCustomizeDialog::resetToDefaults()
{
    QStringList defaults;
    for (const SpeedBarItem &i : std::as_const(items_))
        if (i.shownByDefault)
            defaults.append(i.name);
    fillShown(defaults, QString());
}

} // namespace vq
