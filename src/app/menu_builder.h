#pragma once

#include "app/menu_table.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace vq {

// The actions and submenus built from a menu table, found by their names. Every entry
// starts disabled: a window enables exactly the commands it implements through on().
class MenuActions {
public:
    // Throws std::invalid_argument on an unknown name, so a misspelt name fails loudly.
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;
    bool contains(const QString &name) const;
    QList<QAction *> actions() const { return actions_.values(); }

    // Runs handler on every trigger and enables the entry.
    void on(const QString &name, std::function<void()> handler);

private:
    friend class MenuBuilder;
    QObject *owner_ = nullptr;
    QHash<QString, QAction *> actions_;
    QHash<QString, QMenu *> menus_;
};

// The menu bar's menus and their entries get mnemonics unique within each menu
// (giveMnemonics); a popup menu's entries keep their captions as they are.
MenuActions buildMenuBar(QMenuBar *bar, const std::vector<MenuItemSpec> &menus, QObject *owner);
MenuActions buildMenu(QMenu *menu, const std::vector<MenuItemSpec> &items, QObject *owner);

// Gives the entries of one menu or menu bar mnemonics unique among them (app/mnemonics.h).
// Safe to call again after entries were added.
void giveMnemonics(QWidget *menuOrBar);

} // namespace vq
