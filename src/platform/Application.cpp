#include "platform/Application.h"

#include "platform/ErrorPolicy.h"
#include "platform/Fonts.h"
#include "platform/Style.h"
#include "platform/WindowPlacement.h"

#include <QByteArray>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>

#include <cstdio>
#include <exception>

namespace Platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    SetIdentity();
    UsePlainIconStyle();
    installEventFilter(new WindowPlacement(this));
    if (!InstallFonts())
        LogError("start-up", "a shipped font could not be loaded");
}

void Application::SetIdentity() {
    QCoreApplication::setApplicationName("nq2se");
    QCoreApplication::setApplicationVersion("1.1.0");
    QGuiApplication::setApplicationDisplayName("NQ2 SE Editor");
}

namespace {

bool isTextArea(const QWidget* w) {
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QLineEdit*>(w);
}

// NQ2SE_FRAME_LOG=MS: every event that keeps the loop from the next one for
// MS milliseconds or more (1 when not a number: a press and what it redraws,
// a window's repaint and its copy to the screen) is written to the error
// output with its time.
qint64 frameLogFrom() {
    static const qint64 from = [] {
        if (!qEnvironmentVariableIsSet("NQ2SE_FRAME_LOG"))
            return qint64(-1);
        bool ok = false;
        const double ms = qEnvironmentVariable("NQ2SE_FRAME_LOG").toDouble(&ok);
        return qint64((ok && ms >= 0 ? ms : 1.0) * 1e6);
    }();
    return from;
}

// Events inside events are in their time; a modal loop's are its own.
int s_depth[64] = {};

int& depth() {
    return s_depth[qBound(0, QThread::currentThread()->loopLevel(), 63)];
}

} // namespace

bool Application::IsEmptySelectionPaste(QObject* receiver, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
        return false;
    if (static_cast<const QMouseEvent*>(event)->button() != Qt::MiddleButton)
        return false;
    const auto* w = qobject_cast<const QWidget*>(receiver);
    // A text area takes its clicks on its viewport.
    if (!w || !(isTextArea(w) || isTextArea(w->parentWidget())))
        return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->supportsSelection())
        return true; // nothing to paste either way
    const QMimeData* selection = clipboard->mimeData(QClipboard::Selection);
    return !selection || selection->formats().isEmpty();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Qt 6.4 crashes pasting the primary selection into an editable text area
    // when the X display holds none (a selection without formats): such a
    // middle click never reaches Qt.
    if (receiver && event && IsEmptySelectionPaste(receiver, event))
        return true;
    if (frameLogFrom() >= 0 && receiver && event && QThread::currentThread() == thread() && depth() == 0) {
        static QElapsedTimer clock;
        if (!clock.isValid())
            clock.start();
        const char* name = receiver->metaObject()->className();
        const int type = int(event->type());
        const qint64 from = clock.nsecsElapsed();
        int& level = depth();
        ++level;
        const bool taken = notifyGuarded(receiver, event);
        --level;
        const qint64 took = clock.nsecsElapsed() - from;
        if (took >= frameLogFrom())
            std::fprintf(stderr, "frame: at %.1f ms event %d for %s took %.2f ms\n", from / 1e6, type, name,
                         took / 1e6);
        return taken;
    }
    return notifyGuarded(receiver, event);
}

bool Application::notifyGuarded(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        const QByteArray context = QByteArray("event ") + QByteArray::number(int(event->type())) + " for " +
                                   (receiver ? receiver->metaObject()->className() : "null");
        LogError(context.constData(), e);
    } catch (...) {
        LogError("event", "unknown exception");
    }
    return false;
}

} // namespace Platform
