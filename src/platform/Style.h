#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QString>

#include <utility>

namespace Platform {

// The application's style as Qt chose it (or as -style asked), with one
// change: the extension buttons' icons of menu and tool bars are read from
// Qt's own PNG files by Qt's own PNG reader. Left to QIcon, each such file
// goes to a reader that first loads every image plugin, the JPEG library
// with them, which the start-up of every menu bar would then keep resident.
// Each icon is made once (for each direction) and kept for the process: a
// box made anew each time it is shown would read and scale its icon again.
class PlainIconStyle : public QProxyStyle {
public:
    explicit PlainIconStyle(const QString& base);
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QHash<std::pair<int, bool>, QIcon> m_icons;
};

// Puts PlainIconStyle in place of the application's style.
void UsePlainIconStyle();

} // namespace Platform
