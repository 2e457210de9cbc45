/*
 * Turns a tree of menu entries into a QMenu, runs it and returns the tag of the chosen entry. Exec
 * builds the menu through fill, unless a Runner is set, which then gets the tree itself and makes
 * the choice. Entries that offer nothing are left out on the way, while find and tags work on the
 * full tree.
 */
#include "ui/widgets/popups/MenuTree.h"

#include "platform/UserPrompt.h"
#include "windows/frame/EditorWindow.h"
#include "ui/widgets/skin/Pictures.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPointer>

namespace {

// Depth-first search by caption; first must not equal last. Siblings may share a caption: if the
// first "A" lacks "B", the path A, B goes on to the next "A".
const MenuEntry* findIn(const std::vector<MenuEntry>& entries, const QString* first, const QString* last) {
    for (const MenuEntry& entry : entries) {
        if (entry.caption != *first)
            continue;
        if (first + 1 == last)
            return &entry;
        if (const MenuEntry* found = findIn(entry.entries, first + 1, last))
            return found;
    }
    return nullptr;
}

// Parents come before their children, and tags of entries the menu leaves out are collected too.
void collectTags(const std::vector<MenuEntry>& entries, std::vector<int>& tags) {
    for (const MenuEntry& entry : entries) {
        if (entry.tag)
            tags.push_back(*entry.tag);
        collectTags(entry.entries, tags);
    }
}

bool offers(const MenuEntry& entry) {
    if (entry.separator)
        return true;
    if (entry.caption.isEmpty() && !(entry.keepBlank && entry.tag))
        return false;
    if (entry.tag)
        return true;
    // A submenu needs at least one offered entry besides separators, at some depth, so one holding
    // only separators is dropped.
    for (const MenuEntry& sub : entry.entries)
        if (offers(sub) && !sub.separator)
            return true;
    return false;
}

QIcon connectedIcon() {
    auto picture = Pictures::iconnected();
    if (!picture)
        return {};
    return QIcon(QPixmap::fromImage(picture->image()));
}

void fillMenu(QMenu& menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        if (!offers(entry))
            continue;
        if (entry.separator) {
            menu.addSeparator();
        } else if (entry.tag) {
            // A tag wins over sub-entries: a tagged entry becomes an action and its children are
            // not shown.
            QAction* action = menu.addAction(MenuCaption(entry.caption));
            action->setData(*entry.tag);
            action->setEnabled(entry.enabled);
            if (entry.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            if (entry.connectedIcon)
                action->setIcon(connectedIcon());
        } else {
            QMenu* sub = menu.addMenu(MenuCaption(entry.caption));
            fillMenu(*sub, entry.entries);
        }
    }
}

} // namespace

QString MenuCaption(const QString& text) {
    QString escaped = text;
    // Qt reads a single ampersand as a shortcut mark, so "A&B" becomes "A&&B" and displays as
    // "A&B".
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}

const MenuEntry* MenuTree::find(std::initializer_list<QString> path) const {
    if (path.size() == 0)
        return nullptr;
    return findIn(entries, path.begin(), path.end());
}

std::vector<int> MenuTree::tags() const {
    std::vector<int> all;
    collectTags(entries, all);
    return all;
}

void MenuTree::fill(QMenu& menu) const {
    fillMenu(menu, entries);
}

int MenuTree::Exec(QWidget* owner, QPoint at) const {
    if (!owner)
        owner = Platform::PromptWindow(Platform::NoWindow);
    const QPointer<QWidget> alive(owner);
    // The window under the menu must not take the focus coming back as a new activation.
    PromptGuard guard(owner);
    std::optional<int> chosen;
    if (Runner) {
        chosen = Runner(*this, at);
    } else {
        QMenu menu;
        fill(menu);
        if (menu.isEmpty())
            return dismissed;
        const QAction* action = menu.exec(at);
        if (action && action->data().isValid())
            chosen = action->data().toInt();
    }
    // The owner can be destroyed while the menu runs; the choice is then dropped, so the caller
    // does not act for a window that is gone.
    if (owner && !alive)
        return dismissed;
    return chosen ? *chosen : dismissed;
}
