// A data race of our own code, read on Qt's event loop: a thread writes a
// plain variable that a timer's slot reads, nothing orders the two, and Qt's
// frames are on the reading stack. The thread-sanitizer run starts it with the
// project's suppressions and fails unless the race is reported: a suppression
// that hid our code whenever a Qt frame is on the stack would let it pass.
#include <QApplication>
#include <QTimer>

#include <thread>

namespace {
int s_written = 0; // deliberately neither atomic nor locked
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A widgets application, as the program is: its event loop puts the
    // frames of Qt's core, GUI and widgets libraries under the slot.
    QApplication app(argc, argv);
    std::thread writer([] { s_written = 1; });
    int read = -1;
    QTimer::singleShot(0, &app, [&] {
        read = s_written;
        app.quit();
    });
    const int code = app.exec();
    writer.join();
    return code != 0 || read < 0;
}
