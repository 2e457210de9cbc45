#include "platform/Application.h"

#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    Platform::Application app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QGuiApplication::applicationDisplayName());
    auto* label = new QLabel(QObject::tr("NQ2 SE Editor"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 500);
    window.show();

    return app.exec();
}
