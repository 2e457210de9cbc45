/*
 * Builds a menu bar from a table of rows and owns its items. Build finds each row's parent by
 * name, makes the item, ties a command's action to MenuHandlers::Dispatch, and lets add store it
 * and hang it under its parent or on the bar. Parents must therefore come before their children in
 * the table, and the destructor relies on that same order.
 */
#include "platform/MenuBar.h"

#include "platform/MenuHandlers.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <stdexcept>

namespace Platform {

namespace {
MenuBar* s_inForce = nullptr;
} // namespace

MenuBar* MenuBar::InForce() {
    return s_inForce;
}

void MenuBar::SetInForce(MenuBar* bar) {
    s_inForce = bar;
}

MenuBar::MenuBar() : m_widget(new QMenuBar) {}

MenuBar::~MenuBar() {
    // Children before parents: a menu deletes the actions it still holds.
    while (!m_items.empty())
        m_items.pop_back();
    // The pointer is null if a window has already deleted the widget; with a parent, the widget is
    // left for that parent to delete.
    if (m_widget && !m_widget->parent())
        delete m_widget.data();
}

QMenuBar* MenuBar::widget() {
    return m_widget;
}

MenuItem* MenuBar::Find(const QString& name) const {
    for (const auto& item : m_items) {
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

MenuItem& MenuBar::Item(const QString& name) const {
    MenuItem* item = Find(name);
    if (!item)
        throw std::out_of_range("no menu item " + name.toStdString());
    return *item;
}

MenuItem* MenuBar::add(std::unique_ptr<MenuItem> item, MenuItem* parent) {
    if (Find(item->Name()))
        throw std::invalid_argument("menu item name used twice: " + item->Name().toStdString());
    // Stays valid as m_items grows: the vector moves its unique_ptrs, not the items.
    MenuItem* raw = item.get();
    m_items.push_back(std::move(item));
    if (parent) {
        parent->append(raw);
    } else {
        m_menus.push_back(raw);
        if (m_widget)
            m_widget->addMenu(raw->menu());
    }
    return raw;
}

// Where two enabled commands have the key, the one built first wins.
MenuItem* MenuBar::ByShortcut(const QKeySequence& key) const {
    for (const auto& item : m_items)
        if (item->kind() == MenuItem::Kind::Command && item->action() && item->action()->isEnabled() &&
            item->action()->shortcuts().contains(key))
            return item.get();
    return nullptr;
}

// A throw part way leaves the earlier rows in the bar. Separators need names of their own too,
// since add refuses repeats.
void MenuBar::Build(const Row* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Row& r = rows[i];
        const QString name = QString::fromLatin1(r.name);
        MenuItem* parent = nullptr;
        if (r.menu && *r.menu) {
            // A parent that is not built yet makes Item throw std::out_of_range.
            parent = &Item(QString::fromLatin1(r.menu));
            if (r.submenu && *r.submenu)
                parent = &Item(QString::fromLatin1(r.submenu));
        } else if (r.kind != MenuItem::Kind::Menu) {
            throw std::invalid_argument("menu entry outside a menu: " + name.toStdString());
        }
        auto item = std::make_unique<MenuItem>(r.kind, name, QString::fromLatin1(r.caption), r.role);
        if (r.kind != MenuItem::Kind::Separator)
            item->setAutoEnabled(true);
        if (r.kind == MenuItem::Kind::Command) {
            item->setShortcut(QString::fromLatin1(r.shortcut ? r.shortcut : ""));
            // Captures the name, not a handler: the lookup happens at each choice, so handlers may
            // be registered or replaced after the bar is built.
            QObject::connect(item->action(), &QAction::triggered, [name] { MenuHandlers::Dispatch(name); });
        }
        add(std::move(item), parent);
    }
}

} // namespace Platform
