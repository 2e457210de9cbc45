#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

// Renders a window or panel as the user would see it into build/gallery/<name>.png,
// so every window can be looked at without running the program.
namespace Gallery {

inline QString Folder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
}

// Returns the rendered image (also written to the gallery folder) for assertions on pixels.
inline QImage Render(QWidget& widget, const QString& name) {
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    QDir().mkpath(Folder());
    image.save(Folder() + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

// The window with a pop-up of its own (a separate top-level window) drawn over
// it where the screen shows it.
inline QImage Render(QWidget& widget, const QString& name, QWidget& popUp) {
    widget.ensurePolished();
    popUp.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    popUp.render(&image, popUp.mapToGlobal(QPoint(0, 0)) - widget.mapToGlobal(QPoint(0, 0)));
    QDir().mkpath(Folder());
    image.save(Folder() + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

} // namespace Gallery
