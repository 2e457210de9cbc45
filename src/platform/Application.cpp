#include "platform/Application.h"

#include "platform/ErrorPolicy.h"
#include "platform/Fonts.h"

#include <QByteArray>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <exception>

namespace Platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    SetIdentity();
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
