// The FM part of a layer as the running program asks for it and takes it:
// the real start-up, the layer window on an FM layer, a fake instrument on
// the loopback.
#include "app/App.h"
#include "app/Declaration_Module.h"
#include "editors/fm/FM_Class.h"
#include "editors/layer/LAYR.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/NRPN_Module.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "ui/widgets/Global_Module.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace D = Declaration_Module;

constexpr int kChannel = 2;

// Starts the program against a fake instrument on a MIDI loopback and keeps both alive for the
// test. The order is fixed: start() gives the instrument its parts before the program opens and
// can ask for them, then puts the same program into the edit copy. TearDown() runs before the
// members are destroyed, so the window and the program close while the instrument's objects still
// exist.
class FmPartArrival : public ::testing::Test {
protected:
    void TearDown() override {
        // Asking exists() first avoids calling instance() when a failed start left no window; the
        // window goes before the program closes.
        if (LAYR::exists())
            delete &LAYR::instance();
        StartedProgram::Close();
        NRPN_Module::Reset_NRPNs();
    }

    // Layer 1 of a two-layer program is an FM layer; the instrument holds
    // its FM part.
    void start() {
        // Sets one bit and keeps the others in the byte. It has to happen before parts is used
        // twice below, so that the instrument and the edit copy agree on the layer.
        parts.layers[1].setByte(17, parts.layers[1].byteAt(17) | 32);
        fmPart.setByte(11, 12); // algorithm 12
        fmPart.setByte(FM_Class::fm_main_Level(4), 77);
        ProgramFixtures::Hold(synth, 0, kChannel, parts);
        synth.setPart(DumpInstrument::Key(0, 2, kChannel, 9, 1),
                      MIDI_codec_Module::Data_Pack(fmPart).toByteArray());
        MIDI_Module::MIDI_IN_STRING = ":NQ2 SE";
        MIDI_Module::MIDI_OUT_STRING = ":NQ2 SE";
        // Writes the port names while the variables hold them; they are cleared only afterwards,
        // so the start-up does not find them already set.
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_Module::MIDI_IN_STRING.clear();
        MIDI_Module::MIDI_OUT_STRING.clear();
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        ProgramFixtures::Receive(*Program_Banks_Module::NQ1EDIT[kChannel], parts);
        D::CUR_CHANNEL = kChannel;
    }
    FM_Class& fm(int layer) { return *Program_Banks_Module::NQ1EDIT[kChannel]->L_FM[size_t(layer)]; }

    // Declaration order matters: device is created from rig, and synth is built on device.
    // Destruction runs in reverse.
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
    MemoryBlock fmPart{MemoryBlock(1060)};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<int> channel{D::CUR_CHANNEL};
    ScopedValue<int> layer{D::CUR_LAYER};
};

} // namespace

// Showing the FM layer asks for its FM part; the answer replaces the block
// and is announced, and the layer's FM edits then reach the instrument.
TEST_F(FmPartArrival, TheLayerWindowAsksAndTheAnswerIsStoredAndAnnounced) {
    start();
    std::vector<std::pair<int, int>> arrived;
    // Declared after arrived, so it is destroyed first and ends the connection before the vector
    // captured by reference goes.
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::fmPartArrived, &context,
                     [&](int ch, int l) {
                         arrived.push_back({ch, l});
                     });
    // Guards the later check: the part must not count as received before the window asks.
    EXPECT_FALSE(fm(1).Received(1));
    D::CUR_LAYER = 1;
    LAYR& w = LAYR::instance();
    w.show();
    QEvent activate(QEvent::WindowActivate);
    // Sent directly, so the activation does not depend on the window system giving the window
    // focus.
    QApplication::sendEvent(&w, &activate);
    ASSERT_TRUE(MidiRig::waitFor([&] { return !arrived.empty(); }));
    EXPECT_EQ(arrived.front(), (std::pair<int, int>{kChannel, 1}));
    EXPECT_TRUE(fm(1).Received(1));
    // Compares the whole block; the two reads below check that single values are found in it, 12
    // and 77 as set in start().
    EXPECT_EQ(fm(1).DATA[1], fmPart);
    EXPECT_EQ(fm(1).FM_Value_get(1, 11), 12);
    EXPECT_EQ(fm(1).FM_Value_get(1, FM_Class::fm_main_Level(4)), 77);
    EXPECT_FALSE(fm(0).Received(0)) << "layer 0 is no FM layer and was not asked for";

    // Taken before the edit, so the wait demands exactly one more applied edit, whatever came
    // earlier.
    const int applied = synth.editsApplied();
    fm(1).Set_FM_Parameter(kChannel, 1, FM_Class::fm_main_Level(4), 99, true);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() == applied + 1; }));
    EXPECT_EQ(synth.editValue({kChannel, 22, 1, 0, 4, 4}), 99);
    // The edit must change the local block too: 77 from the instrument becomes 99 on both sides.
    EXPECT_EQ(fm(1).DATA[1].byteAt(FM_Class::fm_main_Level(4)), 99);
}
