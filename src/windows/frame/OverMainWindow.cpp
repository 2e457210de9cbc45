#include "windows/frame/OverMainWindow.h"

#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/WindowPlacement.h"

#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>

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
    // Centred as a box is, inside the screen's area.
    const QPoint at = Platform::WindowPlacement::Centred(window.size().grownBy(frame), main->frameGeometry(),
                                                         main->screen()->availableGeometry());
    // The client's place: a window not framed yet would take a frame's place for its own.
    window.setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window.size()));
}

} // namespace OverMainWindow
