#include "app/MacModule.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "platform/Application.h"
#include "platform/ErrorPolicy.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Visual_Par_Module.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    Platform::Application app(argc, argv);
    // Masks of the knob, slider and LED pictures and the shared LED sets,
    // before any window draws them.
    Pictures::ApplyStartupMasks(1, 13);
    Visual_Par_Module::LoadAllControlSupport();

    // The MIDI side of the start-up; shut-down saves the MIDI settings first.
    Model_Module::Set_Model_NQE();
    MacModule::MACX = true;
    NQ1_MIDI_Module::set_cc_controllers_NQE();
    Platform::Guarded("starting MIDI", MIDI_OSX_Module::Initialize_MIDI_OSX);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { MIDI_OSX_Module::KillMIDI_OSX(); });

    QMainWindow window;
    window.setWindowTitle(QGuiApplication::applicationDisplayName());
    auto* label = new QLabel(QObject::tr("NQ2 SE Editor"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.menuBar()->addMenu(QObject::tr("MIDI"))->addAction(QObject::tr("MIDI Setup..."), [] {
        MIDI_IO& w = MIDI_IO::instance();
        w.show();
        w.raise();
        w.activateWindow();
    });
    window.resize(800, 500);
    window.show();

    // Ask who is there; auto-connect a second later unless an instrument answered.
    Platform::Guarded("polling the instrument", MIDI_Module::POLL);
    MIDI_IO::instance().SearchForIF.start();

    return app.exec();
}
