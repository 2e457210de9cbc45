// The keymap choice of a layer after the real start-up, the layer editor
// opened before the program reached it: the choice asks for the program's
// common part and says so; once the layers are there it reaches the instrument.
#include "editors/layer/LAYR.h"
#include "files/NQ1Class.h"
#include "librarian/KeyMSel.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "state/Declaration_Module.h"
#include "support/CanvasEvents.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/SettledLog.h"
#include "ui/widgets/grids/SamplesGrid.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

constexpr int kChannel = 2;

class KeymapChoiceStarted : public StartedProgram::WithInstrument {
protected:
    void TearDown() override {
        if (KeyMSel* w = KeyMSel::ifExists())
            delete w;
        if (LAYR::exists())
            delete &LAYR::instance();
        WithInstrument::TearDown();
    }
    std::vector<QWidget*> WindowsToClose() override { return {}; }

    // Clicks the row of a keymap id in the list shown, x pixels into it (a
    // second press on the same pixel is taken as the end of a double click).
    static void clickId(KeyMSel& w, int64_t id, int x) {
        SamplesGrid& g = *w.SampleG();
        for (int r = 0; r < g.Rows; ++r)
            if (g.Cell(r, 0).toLongLong() == id) {
                g.TopIndex(r, false);
                QTest::qWait(0);
                CanvasEvents::click(g, x, 20 + (r - g.indexTop()) * 18 + 4);
                return;
            }
        ADD_FAILURE() << "no row for keymap " << id;
    }
    // Requests of the channel's common part that reached the instrument.
    int commonRequests() const {
        QApplication::processEvents();
        int n = 0;
        for (const QByteArray& m : synth->received())
            n += m.size() == 13 && m.startsWith(QByteArray::fromHex("f007460300")) && m[5] == 2 &&
                 m[8] == kChannel && m[9] == 0;
        return n;
    }

    ScopedValue<int> channel{D::CUR_CHANNEL};
    ScopedValue<int> layer{D::CUR_LAYER};
};

TEST_F(KeymapChoiceStarted,
       AChoiceBeforeTheProgramArrivedAsksForItSaysSoAndAChoiceAfterReachesTheInstrument) {
    App::OpenMainWindow(); // asks who is there
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    D::NQ1OBJ->KeyMap[4100]->DATA = MemoryBlock(60);
    D::NQ1OBJ->KeyMap[4100]->ReName("My Bass");
    D::CUR_CHANNEL = kChannel;
    D::CUR_LAYER = 0;
    // The layer editor opens while the instrument has not given the program:
    // it asks for it, and the instrument holds none to give yet.
    LAYR& editor = LAYR::instance();
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(MidiRig::waitFor([&] { return commonRequests() > 0; }));
    TestSupport::SettleLog([&] { return synth->received().size(); });
    ASSERT_EQ(EditObjects::Read().layer(kChannel, 0), nullptr);

    // Its keymap control opens the chooser.
    Commands::Run(Commands::Names::LayerKeymapSelector, kChannel, 0, 0, int64_t(0), QPoint());
    KeyMSel* w = KeyMSel::ifExists();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    emit w->ButC(28)->Click(); // "User"
    ProgramFixtures::Hold(*synth, 0, kChannel, ProgramFixtures::LayerProgram(2));
    const int asked = commonRequests();
    const int edits = synth->editsApplied();
    // The layer's own part, not only the program's common part that makes
    // the layer: a part arriving after the second choice would undo it.
    bool layerCame = false;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::layerChanged, &context,
                     [&](int ch, int l) { layerCame = layerCame || (ch == kChannel && l == 0); });
    clickId(*w, 4100, 60);
    EXPECT_EQ(w->Stat()->text(),
              QStringLiteral("Layer 1 of channel 3 has not arrived: asked for it; choose again once shown"));
    EXPECT_TRUE(MidiRig::waitFor([&] { return commonRequests() > asked; }));
    ASSERT_TRUE(
        MidiRig::waitFor([&] { return layerCame && EditObjects::Read().layer(kChannel, 0) != nullptr; }))
        << "the answer gives the program its layers";
    EXPECT_EQ(synth->editsApplied(), edits) << "nothing was sent for the first choice";

    clickId(*w, 4100, 70);
    EXPECT_EQ(w->Stat()->text(), QStringLiteral("Layer: 1 Keymap: 1"));
    EXPECT_EQ(EditObjects::Read().layer(kChannel, 0)->DAT_L[0], 4100);
    EXPECT_TRUE(MidiRig::waitFor([&] { return synth->editsApplied() > edits; }))
        << "the edit reached the instrument";
}

} // namespace
