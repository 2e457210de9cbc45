#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QWidget;

// A pop-up menu as data: the menu routines build one of these, and only
// MenuTree::Exec turns it into a QMenu and waits for the user, so the items,
// tags and dismissal value can be checked without showing anything.
struct MenuEntry {
    QString caption;        // as the user reads it; '&' is escaped when the menu is made
    std::optional<int> tag; // none for a heading or a separator
    bool separator = false;
    bool connectedIcon = false;     // the "named by the program" icon
    bool enabled = true;            // false: shown greyed, cannot be chosen
    bool checked = false;           // shown with a check mark
    bool keepBlank = false;         // shown even without a caption
    std::vector<MenuEntry> entries; // a heading's sub-menu

    static MenuEntry Item(QString caption, int tag) {
        MenuEntry entry;
        entry.caption = std::move(caption);
        entry.tag = tag;
        return entry;
    }
    static MenuEntry Heading(QString caption, std::vector<MenuEntry> entries = {}) {
        MenuEntry entry;
        entry.caption = std::move(caption);
        entry.entries = std::move(entries);
        return entry;
    }
    static MenuEntry Separator() {
        MenuEntry entry;
        entry.caption = QStringLiteral("-");
        entry.separator = true;
        return entry;
    }
    bool isHeading() const { return !separator && !tag; }
};

struct MenuTree {
    std::vector<MenuEntry> entries;
    int dismissed = 999; // what Exec returns when nothing was chosen

    // The entry with this caption path ("WHEEL", "Mod Wheel"); null when absent.
    const MenuEntry* find(std::initializer_list<QString> path) const;
    // Every choosable tag, depth first, in menu order.
    std::vector<int> tags() const;

    // Fills menu with the entries: captions with '&' doubled (program data may
    // hold one, and Qt would take it as a shortcut mark), headings as
    // sub-menus, the icon where asked. Headings without entries and items
    // without a caption (unless kept blank) are left out.
    void fill(QMenu& menu) const;

    // Pops the menu up at the global position over the window of `owner`, the
    // widget that pops it, and returns the chosen tag, or `dismissed`: also
    // when the owner went while the menu was up, so nothing acts for a window
    // that is gone. A window-less control passes no owner: the active window,
    // the one pressed in, stands for it. Tests replace Runner to choose
    // without a modal loop.
    int Exec(QWidget* owner, QPoint at) const;
    static inline std::function<std::optional<int>(const MenuTree&, QPoint)> Runner;
};

// '&' doubled, so Qt shows it instead of taking it as a shortcut mark.
QString MenuCaption(const QString& text);
