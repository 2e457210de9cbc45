#include "platform/Style.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include <initializer_list>

namespace Platform {

namespace {

// The icon of the PNG files Qt's common style makes it of ("<stem>-<size>.png"),
// or a null icon when one of them cannot be read.
QIcon iconOfFiles(const QString& stem, std::initializer_list<int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(stem).arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            return QIcon();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

bool rightToLeft(const QStyleOption* option) {
    return option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
}

} // namespace

PlainIconStyle::PlainIconStyle(const QString& base) : QProxyStyle(QStyleFactory::create(base)) {}

QIcon PlainIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    const bool rtl = rightToLeft(option);
    const std::pair key{int(icon), rtl};
    if (const auto made = m_icons.constFind(key); made != m_icons.cend())
        return *made;
    QIcon plain;
    if (icon == SP_ToolBarHorizontalExtensionButton)
        plain = iconOfFiles(rtl ? QStringLiteral("toolbar-ext-h-rtl") : QStringLiteral("toolbar-ext-h"), {8, 16, 32});
    else if (icon == SP_ToolBarVerticalExtensionButton)
        plain = iconOfFiles(QStringLiteral("toolbar-ext-v"), {5, 10, 20});
    if (plain.isNull())
        plain = QProxyStyle::standardIcon(icon, option, widget);
    // The icon keeps the pixmaps it makes, size by size, for the next box.
    m_icons.insert(key, plain);
    return plain;
}

void UsePlainIconStyle() {
    if (dynamic_cast<PlainIconStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new PlainIconStyle(QApplication::style()->name()));
}

} // namespace Platform
