#include "editors/program/PopupChoice.h"

#include <QAction>
#include <QMenu>

namespace PopupChoice {

std::optional<int64_t> Run(const std::vector<Item>& items, QPoint at) {
    QMenu menu;
    for (const Item& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        // A name's '&' is shown as itself, not taken as a shortcut mark.
        QAction* action =
            menu.addAction(QString(item.caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setData(QVariant::fromValue<qlonglong>(item.value));
    }
    const QAction* chosen = menu.exec(at);
    if (!chosen)
        return std::nullopt;
    return chosen->data().toLongLong();
}

} // namespace PopupChoice
