#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <vector>

namespace Platform {

// One entry of a menu bar built in code: a menu, a submenu entry, a command
// entry or a separator. It is shown through a QAction (a menu's or submenu's
// own action for those), so the properties below change what the user sees.
class MenuItem {
public:
    enum class Kind { Menu, Submenu, Command, Separator };
    // The platform's special command kinds (where a Mac shows them). Quit
    // also takes the platform's own quit keys.
    enum class Role { Plain, Preferences, About, Quit };

    MenuItem(Kind kind, const QString& name, const QString& text, Role role = Role::Plain);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    Kind kind() const { return m_kind; }
    Role role() const { return m_role; }
    const QString& Name() const { return m_name; }

    QString Text() const;
    void setText(const QString& text);
    bool Visible() const;
    void setVisible(bool visible);
    bool Enabled() const;
    void setEnabled(bool enabled);
    // Empty sets the entry's text back as its tooltip.
    QString ToolTip() const;
    void setToolTip(const QString& text);
    bool Checked() const;
    void setChecked(bool checked);
    bool AutoEnabled() const { return m_autoEnabled; }
    void setAutoEnabled(bool on) { m_autoEnabled = on; }
    // Shortcut in the menu's own words ("Cmd+Control+F4", "F5"); Cmd is the
    // command key on a Mac and Ctrl elsewhere, Control the control key on a Mac,
    // Option the option (Alt) key.
    // A quit entry takes the platform's quit keys where the platform has them.
    const QString& Shortcut() const { return m_shortcut; }
    void setShortcut(const QString& text);

    MenuItem* parent() const { return m_parent; }
    const std::vector<MenuItem*>& children() const { return m_children; }
    void append(MenuItem* child);

    QAction* action() const { return m_action; }
    QMenu* menu() const { return m_menu; }

    // "Cmd+," -> "Ctrl+,", "Cmd+Control+F4" -> "Ctrl+Meta+F4" (Qt's own names).
    static QString QtShortcut(const QString& text);

private:
    Kind m_kind;
    Role m_role;
    QString m_name;
    QString m_shortcut;
    bool m_autoEnabled = false;
    MenuItem* m_parent = nullptr;
    std::vector<MenuItem*> m_children;
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

} // namespace Platform
