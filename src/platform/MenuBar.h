#pragma once

#include "platform/MenuItem.h"

#include <QKeySequence>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QMenuBar;

namespace Platform {

// A menu bar built in code: a tree of named items, each name unique in the
// bar without regard to case. Choosing a command entry runs the menu handler
// registered under its name (MenuHandlers). A window shows the bar by taking
// widget() as its own menu bar.
class MenuBar {
public:
    // One row of a bar's table: the menu (and submenu) it stands in, empty for
    // a menu itself; a separator's caption is "-".
    struct Row {
        const char* menu;
        const char* submenu;
        const char* name;
        MenuItem::Kind kind;
        const char* caption;
        const char* shortcut;
        MenuItem::Role role = MenuItem::Role::Plain;
    };

    MenuBar();
    virtual ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // Appends one item per row, in order; each parent is found by name.
    // Throws std::invalid_argument on a repeated name or a missing parent.
    void Build(const Row* rows, size_t count);

    // The item of that name anywhere in the bar, compared without regard to
    // case; nullptr when there is none.
    MenuItem* Find(const QString& name) const;
    // The same, but a missing item is an error (std::out_of_range).
    MenuItem& Item(const QString& name) const;
    // The enabled command entry that the key runs; nullptr when there is none.
    MenuItem* ByShortcut(const QKeySequence& key) const;

    const std::vector<MenuItem*>& Menus() const { return m_menus; }
    size_t Count() const { return m_items.size(); }

    // The widget that shows the bar; a window that adopts it owns it from then on.
    QMenuBar* widget();

    // The application's bar in force (the shell installs it); nullptr before the first.
    static MenuBar* InForce();
    static void SetInForce(MenuBar* bar);

private:
    MenuItem* add(std::unique_ptr<MenuItem> item, MenuItem* parent);

    std::vector<std::unique_ptr<MenuItem>> m_items; // in building order
    std::vector<MenuItem*> m_menus;
    QPointer<QMenuBar> m_widget;
};

} // namespace Platform
