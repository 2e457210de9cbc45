#include "app/App.h"

#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

// For the whole-process benchmark: once the main window has been drawn the
// first time, says so on stdout, waits for a line on stdin (time for the
// caller to read the memory in use) and quits as File > Exit would.
class QuitAfterFirstDraw : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_done && event->type() == QEvent::Paint && watched == App::MainWindow()) {
            m_done = true;
            QTimer::singleShot(0, qApp, [] {
                std::fputs("nq2se: main window drawn\n", stdout);
                std::fflush(stdout);
                char line[16];
                (void)std::fgets(line, sizeof line, stdin);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv) {
    App app(argc, argv);
    if (qEnvironmentVariableIsSet("NQ2SE_QUIT_AFTER_FIRST_DRAW"))
        app.installEventFilter(new QuitAfterFirstDraw(&app));
    return app.Run();
}
