#include "platform/MenuItem.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace Platform {

MenuItem::MenuItem(Kind kind, const QString& name, const QString& text, Role role)
    : m_kind(kind), m_role(role), m_name(name) {
    if (kind == Kind::Menu || kind == Kind::Submenu) {
        m_menu = new QMenu(text);
        m_menu->setObjectName(name);
        // A greyed-out entry's tooltip says what it waits for.
        m_menu->setToolTipsVisible(true);
        m_action = m_menu->menuAction();
    } else {
        // Some styles draw a separator's text: a separator has none.
        m_action = new QAction(kind == Kind::Separator ? QString() : text);
        m_action->setSeparator(kind == Kind::Separator);
        if (role == Role::Preferences)
            m_action->setMenuRole(QAction::PreferencesRole);
        else if (role == Role::About)
            m_action->setMenuRole(QAction::AboutRole);
        else if (role == Role::Quit) // the application menu's Quit on a Mac
            m_action->setMenuRole(QAction::QuitRole);
        else
            m_action->setMenuRole(QAction::NoRole);
    }
    m_action->setObjectName(name);
}

MenuItem::~MenuItem() {
    // Menus own nothing here: the bar deletes its items, children first.
    if (m_menu)
        delete m_menu.data();
    else if (m_action)
        delete m_action.data();
}

QString MenuItem::Text() const {
    return m_action ? m_action->text() : QString();
}

void MenuItem::setText(const QString& text) {
    if (m_menu)
        m_menu->setTitle(text);
    else if (m_action)
        m_action->setText(text);
}

bool MenuItem::Visible() const {
    return m_action && m_action->isVisible();
}

void MenuItem::setVisible(bool visible) {
    if (m_action)
        m_action->setVisible(visible);
}

bool MenuItem::Enabled() const {
    return m_action && m_action->isEnabled();
}

void MenuItem::setEnabled(bool enabled) {
    if (m_action)
        m_action->setEnabled(enabled);
}

QString MenuItem::ToolTip() const {
    return m_action ? m_action->toolTip() : QString();
}

void MenuItem::setToolTip(const QString& text) {
    if (m_action)
        m_action->setToolTip(text);
}

bool MenuItem::Checked() const {
    return m_action && m_action->isChecked();
}

void MenuItem::setChecked(bool checked) {
    if (!m_action)
        return;
    m_action->setCheckable(true);
    m_action->setChecked(checked);
}

void MenuItem::setShortcut(const QString& text) {
    m_shortcut = text;
    if (!m_action || m_kind != Kind::Command)
        return;
    const QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (m_role == Role::Quit && !quitKeys.isEmpty())
        m_action->setShortcuts(quitKeys);
    else
        m_action->setShortcut(QKeySequence(QtShortcut(text)));
    // The keys work in every window of the program, as under a menu bar at
    // the top of the screen: where the bar sits in the main window, the Edit
    // keys still reach the editor window in front.
    m_action->setShortcutContext(Qt::ApplicationShortcut);
}

void MenuItem::append(MenuItem* child) {
    child->m_parent = this;
    m_children.push_back(child);
    if (m_menu && child->m_action)
        m_menu->addAction(child->m_action);
}

QString MenuItem::QtShortcut(const QString& text) {
    QString out;
    const QStringList words = text.split(QLatin1Char('+'));
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString w = words[i];
        if (i + 1 < words.size()) {
            if (w.compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0)
                w = QStringLiteral("Ctrl");
            else if (w.compare(QLatin1String("Control"), Qt::CaseInsensitive) == 0)
                w = QStringLiteral("Meta");
            else if (w.compare(QLatin1String("Option"), Qt::CaseInsensitive) == 0)
                w = QStringLiteral("Alt");
        }
        if (!out.isEmpty())
            out += QLatin1Char('+');
        out += w;
    }
    return out;
}

} // namespace Platform
