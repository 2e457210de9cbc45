#include "platform/Application.h"

#include "platform/ErrorPolicy.h"
#include "platform/Fonts.h"

#include <QByteArray>
#include <QEvent>
#include <QMetaEnum>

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

bool Application::notify(QObject* receiver, QEvent* event) {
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
