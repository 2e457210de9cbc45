#include "platform/Application.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Visual_Par_Module.h"

#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    Platform::Application app(argc, argv);
    // Masks of the knob, slider and LED pictures and the shared LED sets,
    // before any window draws them.
    Pictures::ApplyStartupMasks(1, 13);
    Visual_Par_Module::LoadAllControlSupport();

    QMainWindow window;
    window.setWindowTitle(QGuiApplication::applicationDisplayName());
    auto* label = new QLabel(QObject::tr("NQ2 SE Editor"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 500);
    window.show();

    return app.exec();
}
