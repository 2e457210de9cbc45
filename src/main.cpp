#include "app/Declaration_Module.h"
#include "app/MacModule.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "midi/DumpReq_Module.h"
#include "midi/FIFOClass.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/M_BAR_PN.h"
#include "midi/Master_Module.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "midi/ReplyHooks.h"
#include "midi/Sent_Module.h"
#include "model/MultiClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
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
    ObjectModule::Chunk_Size_IN = 2048;
    ObjectModule::Chunk_Size_OUT = 1024;
    MIDI_IO::ChunkSizeIn = &ObjectModule::Chunk_Size_IN;
    MIDI_IO::ChunkSizeOut = &ObjectModule::Chunk_Size_OUT;
    // The receive dispatcher, the object-protocol engine, the object store and
    // the edit objects exist before the first message can arrive.
    NQ1_MIDI_Declarations_Module::Reset_FIFO();
    NQ1_MIDI_Declarations_Module::Reset_IOI();
    NQ1_Program_Setup_Module::InitializeNQ1Class();
    Program_Banks_Module::configLayerMap();
    NQ1_MIDI_Module::FIFO_Receive = [](const MemoryBlock& message) {
        auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
        fifo->Receive(message);
    };
    // The dispatcher's follow-up requests and the transfer window.
    {
        namespace D = DumpReq_Module;
        namespace H = ReplyHooks;
        H::ASK_MASTER_MIDI = [] { D::ASK_MASTER_MIDI(); };
        H::ASK_SETUP_BASE = [](int n) { D::ASK_SETUP_BASE(n); };
        H::ASK_FX_CHAIN = [](int n, int c, int chain) { D::ASK_FX_CHAIN(n, c, chain); };
        H::ASK_FX_CHAINBOX = [](int n, int c, int box, int chain) { D::ASK_FX_CHAINBOX(n, c, box, chain); };
        H::ASK_ALG = [](int n, int c, int layer) { D::ASK_ALG(n, c, layer); };
        H::ASK_PROGRAM_COMM = [](int n, int c) { D::ASK_PROGRAM_COMM(n, c); };
        H::ASK_PROGRAM_LAYER = [](int n, int c, int layer) { D::ASK_PROGRAM_LAYER(n, c, layer); };
        H::ASK_SETUP_ZONE = [](int n, int zone) { D::ASK_SETUP_ZONE(n, zone); };
        H::ASK_SETUP_FX = [](int n) { D::ASK_SETUP_FX(n); };
        H::ASK_MASTER_EDIT = [] { D::ASK_MASTER_EDIT(); };
        H::ASK_MASTER_VOLP = [] { D::ASK_MASTER_VOLP(); };
        H::ASK_PROGRAM_INFO = [](int n, int c) { D::ASK_PROGRAM_INFO(n, c); };
        H::ASK_PROGRAM_VPT = [](int n, int c) { D::ASK_PROGRAM_VPT(n, c); };
        H::ASK_FX_VP = [](int n, int c, int chain) { D::ASK_FX_VP(n, c, chain); };
        D::ShowRecR = [](int kind, int recType, int chan, int layer, int64_t number) {
            M_BAR_PN::Get()->ShowRecR(kind, recType, chan, layer, static_cast<int>(number));
        };
    }
    // The multi and master objects send through the edit, dump and transfer senders.
    NRPN_Module::Attach_Object_Senders();
    MultiClass::Attach_Senders();
    ReplyHooks::Send_Edit_ProgCom = [](int channel) {
        Sent_Module::Send_Edit_ProgCom(channel, {}, 1, false);
    };
    Platform::Guarded("starting MIDI", MIDI_OSX_Module::Initialize_MIDI_OSX);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { MIDI_OSX_Module::KillMIDI_OSX(); });

    // The banks as the last run left them; a working copy that did not load
    // completely is not saved over at shut-down.
    for (const QString& problem : NQ1_File_Module::PreLoad_NQ1().problems)
        Platform::LogError("loading the working copies", qPrintable(problem));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
        for (const QString& problem : NQ1_File_Module::PreSave_App().problems)
            Platform::LogError("saving the working copies", qPrintable(problem));
    });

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
