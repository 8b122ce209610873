/*
 * MenuBuilder walks a tree of MenuItemSpec entries recursively, creating submenus and actions and
 * recording each one by name in its MenuActions result, which buildMenuBar and buildMenu return by
 * value. Actions are parented to the owner when there is one, so the QAction objects outlive the
 * builder. Every action starts disabled, and MenuActions::on later connects a handler, wrapped in
 * guarded, and enables that entry.
 */
#include "app/menu_builder.h"

#include "app/error_dialog.h"
#include "app/mnemonics.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <stdexcept>

namespace vq {

class MenuBuilder {
public:
    explicit MenuBuilder(QObject *owner) { result.owner_ = owner; }

    // Target is a QMenu or a QMenuBar; both offer the same add calls.
    template <typename Target>
    void fill(Target *target, const std::vector<MenuItemSpec> &items)
    {
        for (const auto &item : items) {
            if (item.separator) {
                target->addSeparator();
            } else if (item.isSubmenu()) {
                auto *sub = new QMenu(QString::fromStdString(item.caption), target);
                sub->setObjectName(QString::fromStdString(item.name));
                target->addMenu(sub);
                // QHash::insert replaces an earlier submenu of the same name.
                result.menus_.insert(sub->objectName(), sub);
                fill(sub, item.children);
            } else {
                target->addAction(makeAction(item, target));
            }
        }
        // Mnemonics are given after the whole level is filled, so uniqueness is judged across all
        // its entries. A submenu's own entries were already handled by the recursive call.
        if (mnemonics)
            giveMnemonics(target);
    }

    bool mnemonics = true;

    MenuActions result;

private:
    QAction *makeAction(const MenuItemSpec &item, QObject *fallbackParent)
    {
        // Without an owner, the action belongs to the menu or bar it sits in.
        auto *action = new QAction(QString::fromStdString(item.caption),
                                   result.owner_ ? result.owner_ : fallbackParent);
        action->setObjectName(QString::fromStdString(item.name));
        if (!item.shortcut.empty()) {
            action->setShortcut(
                QKeySequence(QString::fromStdString(item.shortcut), QKeySequence::PortableText));
            // The shortcut fires only while the window holding the action is active.
            action->setShortcutContext(Qt::WindowShortcut);
        }
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        // Stays disabled until on() connects a handler for this name.
        action->setEnabled(false);
        result.actions_.insert(action->objectName(), action);
        return action;
    }
};

QAction *MenuActions::action(const QString &name) const
{
    auto *action = actions_.value(name);
    if (!action)
        throw std::invalid_argument("no menu entry named " + name.toStdString());
    return action;
}

QMenu *MenuActions::menu(const QString &name) const
{
    auto *menu = menus_.value(name);
    if (!menu)
        throw std::invalid_argument("no submenu named " + name.toStdString());
    return menu;
}

bool MenuActions::contains(const QString &name) const
{
    return actions_.contains(name) || menus_.contains(name);
}

void MenuActions::on(const QString &name, std::function<void()> handler)
{
    // action() throws for an unknown name before anything is connected.
    QAction *entry = action(name);
    // The owner is the connection's context, so a closed window's handlers never run.
    QObject *context = owner_ ? owner_ : entry;
    // An error in a command reaches the error dialog; the program goes on.
    QObject::connect(entry, &QAction::triggered, context,
                     [handler = std::move(handler)] { guarded(handler); });
    entry->setEnabled(true);
}

void giveMnemonics(QWidget *menuOrBar)
{
    QList<QAction *> entries;
    QStringList captions;
    // Separators are left out of both lists, so entries[i] and captions[i] stay aligned.
    for (QAction *a : menuOrBar->actions())
        if (!a->isSeparator()) {
            entries << a;
            captions << a->text();
        }
    captions = withMnemonics(captions);
    // Only captions that withMnemonics changed are written back.
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i]->text() != captions[i])
            entries[i]->setText(captions[i]);
}

MenuActions buildMenuBar(QMenuBar *bar, const std::vector<MenuItemSpec> &menus, QObject *owner)
{
    MenuBuilder builder(owner);
    builder.fill(bar, menus);
    return builder.result;
}

MenuActions buildMenu(QMenu *menu, const std::vector<MenuItemSpec> &items, QObject *owner)
{
    // Captions are kept as given, so text written into them later is not altered by inserted
    // mnemonic markers.
    MenuBuilder builder(owner);
    // A popup's entries may carry texts set later (dates) that are read back as they stand.
    builder.mnemonics = false;
    builder.fill(menu, items);
    return builder.result;
}

} // namespace vq
