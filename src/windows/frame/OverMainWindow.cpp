#include "windows/frame/OverMainWindow.h"

#include "platform/CommandNames.h"
#include "platform/Commands.h"

#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace OverMainWindow {

namespace {

QMargins FrameOf(const QWidget& w) {
    const QRect frame = w.frameGeometry();
    const QRect client = w.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

} // namespace

void Place(QWidget& window) {
    if (!Commands::IsBound(Commands::Names::MainWindowAsks))
        return;
    const QWidget* main = Commands::Call(Commands::Names::MainWindowAsks).value_or(nullptr);
    if (!main || main == &window || !main->isVisible() || !main->screen())
        return;
    const QMargins own = FrameOf(window);
    const QMargins frame = own.isNull() ? FrameOf(*main) : own;
    const QRect area = main->screen()->availableGeometry();
    QRect placed(QPoint(), window.size().grownBy(frame));
    placed.moveCenter(main->frameGeometry().center());
    // Inside the area, its top-left corner on the screen when it is larger.
    const int x = std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width()));
    const int y = std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height()));
    // The client's place: a window not framed yet would take a frame's place for its own.
    window.setGeometry(QRect(QPoint(x + frame.left(), y + frame.top()), window.size()));
}

} // namespace OverMainWindow
