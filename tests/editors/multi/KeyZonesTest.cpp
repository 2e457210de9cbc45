#include "editors/multi/KeyZones.h"

#include "state/Declaration_Module.h"
#include "editors/layer/Layer_Module.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "ui/widgets/canvas/KeyZoneClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

const LayerIntClass& layerOf(int layer) {
    const LayerIntClass* l = EditObjects::Read().layer(6, layer);
    if (!l)
        throw std::logic_error("no layer");
    return *l;
}

// A four-layer program on channel 6 with the layer rows and their owners.
class KeyZonesWindow : public ::testing::Test {
protected:
    static constexpr int kChannel = 6;

    void SetUp() override {
        New_ProgramModule::Initialize_VTXLAY();
        New_ProgramModule::RegisterOwners();
        Layer_Module::InstallLabels();
        KeyZones::StartUp();
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(kChannel);
        ProgramFixtures::Receive(*p, ProgramFixtures::LayerProgram(4));
        Program_Banks_Module::NQ1EDIT[kChannel] = p;
        program = p.get();
    }
    void TearDown() override {
        if (KeyZones* w = KeyZones::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    KeyZones& open() {
        EXPECT_TRUE(Commands::Run(Commands::Names::ProgramKeyZones));
        KeyZones* w = KeyZones::ifOpen();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<decltype(Commands::Bound)> commands{Commands::Bound};
    TestSupport::OutboundRecorder out;
    std::unique_ptr<QObject> following = New_ProgramModule::FollowModel();
    NQ1ProgClass* program = nullptr;
};

TEST_F(KeyZonesWindow, OpensSizedToTheLayersWithTheirRanges) {
    KeyZones& w = open();
    EXPECT_TRUE(D::KeyZones_Win);
    EXPECT_EQ(w.windowTitle(), "Key Zones");
    EXPECT_EQ(w.CCount, 4);
    EXPECT_EQ(w.size(), QSize(631, 156));
    EXPECT_EQ(w.ExitC()->geometry().top(), 124);
    EXPECT_EQ(w.Chno()->height(), 110);
    for (int i = 0; i < 3; ++i) { // the fixture's last layer holds a key the strip cannot show
        SCOPED_TRACE(i);
        EXPECT_EQ(w.KeyZ()->ValueL[size_t(i)], int(layerOf(i).lprm_106_KeyZoneL()));
        EXPECT_EQ(w.KeyZ()->ValueR[size_t(i)], int(layerOf(i).lprm_107_KeyZoneR()));
    }
}

// A dragged end edits that row's layer of the current channel and sends it;
// a key the layer refuses leaves the row showing what the layer holds.
TEST_F(KeyZonesWindow, DraggedEndsEditTheRowsLayer) {
    KeyZones& w = open();
    const int64_t otherLow = layerOf(0).lprm_106_KeyZoneL();
    w.KeyZ()->ValueL[2] = 40;
    emit w.KeyZ()->ValueChangedL(2);
    EXPECT_EQ(layerOf(2).lprm_106_KeyZoneL(), 40);
    EXPECT_EQ(layerOf(0).lprm_106_KeyZoneL(), otherLow);
    ASSERT_FALSE(out.edits.empty());
    EXPECT_EQ(out.edits.back().channel, kChannel);
    EXPECT_EQ(out.edits.back().number, 106);
    EXPECT_EQ(out.edits.back().a1, 2);

    w.KeyZ()->ValueR[3] = 60;
    emit w.KeyZ()->ValueChangedR(3);
    EXPECT_EQ(layerOf(3).lprm_107_KeyZoneR(), 60);

    const size_t sent = out.edits.size();
    w.KeyZ()->ValueR[1] = 125; // above the row's range (0..120)
    emit w.KeyZ()->ValueChangedR(1);
    EXPECT_EQ(out.edits.size(), sent);
    EXPECT_EQ(w.KeyZ()->ValueR[1], int(layerOf(1).lprm_107_KeyZoneR()));
}

// Layers still on their way from the instrument: the window opens sized to the
// program's layer count, the rows that arrived show their ranges, and a layer
// that arrives later fills its row.
TEST_F(KeyZonesWindow, LayersNotYetReceivedLeaveTheirRowsUntilTheyArrive) {
    auto p = std::make_shared<NQ1ProgClass>();
    p->SetChannel(kChannel);
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(4);
    const ProgramFixtures::ProgramParts all = parts;
    parts.layers.resize(2);
    ProgramFixtures::Receive(*p, parts);
    Program_Banks_Module::NQ1EDIT[kChannel] = p;
    ASSERT_EQ(p->ProgramLayerNo, 4);

    KeyZones& w = open();
    EXPECT_EQ(w.CCount, 4);
    EXPECT_EQ(w.size(), QSize(631, 156));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w.KeyZ()->ValueL[size_t(i)], int(layerOf(i).lprm_106_KeyZoneL())) << i;
        EXPECT_EQ(w.KeyZ()->ValueR[size_t(i)], int(layerOf(i).lprm_107_KeyZoneR())) << i;
    }
    // A drag on a row whose layer has not arrived sends nothing.
    w.KeyZ()->ValueL[3] = 30;
    emit w.KeyZ()->ValueChangedL(3);
    EXPECT_TRUE(out.edits.empty());

    ASSERT_TRUE(p->Unpack_Layer(2, all.layerPart(2)));
    emit ModelNotifications::instance().layerChanged(kChannel, 2);
    EXPECT_EQ(w.KeyZ()->ValueL[2], int(layerOf(2).lprm_106_KeyZoneL()));
    EXPECT_EQ(w.KeyZ()->ValueR[2], int(layerOf(2).lprm_107_KeyZoneR()));
}

} // namespace
