// The FM part of a layer as the running program asks for it and takes it:
// the real start-up, the layer window on an FM layer, a fake instrument on
// the loopback.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "model/FM_Class.h"
#include "editors/layer/LAYR.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/NRPN_Module.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/DumpInstrument.h"
#include "support/FmLayerFixture.h"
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

class FmPartArrival : public FmLayerFixture {
protected:
    void SetUp() override {
        fmPart.setByte(11, 12); // algorithm 12
        fmPart.setByte(FM_Class::fm_main_Level(4), 77);
    }
};

} // namespace

// Showing the FM layer asks for its FM part; the answer replaces the block
// and is announced, and the layer's FM edits then reach the instrument.
TEST_F(FmPartArrival, TheLayerWindowAsksAndTheAnswerIsStoredAndAnnounced) {
    start();
    std::vector<std::pair<int, int>> arrived;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::fmPartArrived, &context,
                     [&](int ch, int l) {
                         arrived.push_back({ch, l});
                     });
    EXPECT_FALSE(fm(1).Received(1));
    D::CUR_LAYER = 1;
    LAYR& w = LAYR::instance();
    w.show();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    ASSERT_TRUE(MidiRig::waitFor([&] { return !arrived.empty(); }));
    EXPECT_EQ(arrived.front(), (std::pair<int, int>{kChannel, 1}));
    EXPECT_TRUE(fm(1).Received(1));
    EXPECT_EQ(fm(1).Block(1), fmPart);
    EXPECT_EQ(fm(1).FM_Value_get(1, 11), 12);
    EXPECT_EQ(fm(1).FM_Value_get(1, FM_Class::fm_main_Level(4)), 77);
    EXPECT_FALSE(fm(0).Received(0)) << "layer 0 is no FM layer and was not asked for";

    const int applied = synth.editsApplied();
    fm(1).Set_FM_Parameter(kChannel, 1, FM_Class::fm_main_Level(4), 99, true);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() == applied + 1; }));
    EXPECT_EQ(synth.editValue({kChannel, 22, 1, 0, 4, 4}), 99);
    EXPECT_EQ(fm(1).Block(1).byteAt(FM_Class::fm_main_Level(4)), 99);
}
