#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QString>

namespace Platform {

// The application's style as Qt chose it (or as -style asked), with one
// change: the extension buttons' icons of menu and tool bars are read from
// Qt's own PNG files by Qt's own PNG reader. Left to QIcon, each such file
// goes to a reader that first loads every image plugin, the JPEG library
// with them, which the start-up of every menu bar would then keep resident.
class PlainIconStyle : public QProxyStyle {
public:
    explicit PlainIconStyle(const QString& base);
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Puts PlainIconStyle in place of the application's style.
void UsePlainIconStyle();

} // namespace Platform
