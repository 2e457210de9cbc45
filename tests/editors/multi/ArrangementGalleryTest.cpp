// The Multi Loader with a three-zone arrangement, the zone copy window with a
// multi chosen and the receive pop-up, drawn after the real start-up.
#include "state/Declaration_Module.h"
#include "windows/frame/OperationWindow.h"
#include "editors/multi/RecMLT.h"
#include "librarian/SetupLoader.h"
#include "editors/multi/Setup_Menu_Module.h"
#include "editors/multi/WinCopyZone.h"
#include "files/NQ1Class.h"
#include "files/ROM_Obj_Module.h"
#include "librarian/SetProgCont.h"
#include "model/MultiClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/ArrangementImages.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MultiFixture.h"
#include "support/StartedProgramFixture.h"
#include "support/StoreFiller.h"
#include "support/TestClock.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/LayButtonClass.h"

#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

// Builds a program image whose layers use the numbers 4500, 4501 and so on, so a program with two
// layers needs both of those entries in the store.
MemoryBlock program(const QByteArray& name, int insert, int layers) {
    std::vector<ArrangementImages::Layer> spec;
    for (int l = 0; l < layers; ++l)
        spec.push_back({0, 0, 4500 + l});
    return ArrangementImages::Program(name, insert, 0, 0, spec);
}

class ArrangementGallery : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override { return {SetupLoader::ifOpen(), WinCopyZone::ifOpen()}; }
    // Fills the store so that each number leads to an entry that exists: the multi in 4200 names
    // programs 4100 to 4102, and these name their chains and layer entries.
    void fill() {
        NQ1Class& store = *D::NQ1OBJ;
        ObjMultiClass m;
        m.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(3), "Evening Split"));
        const char* names[3] = {"Warm Strings", "Round Bass", "Bright Lead"};
        for (int z = 0; z < 3; ++z) {
            m.Change_Zone_Prg(z, 4100 + z);
            // Zones differ on purpose. The first and third get chains 4300 and 4302 and two layers
            // each; the middle one gets 0 for its chain and a single layer.
            store.Program[size_t(4100 + z)]->DATA = program(names[z], z == 1 ? 0 : 4300 + z, 2 - z % 2);
        }
        // Stored only after the loop, because Change_Zone_Prg alters m and the copy in the store
        // must carry the new program numbers.
        store.Multi[4200]->DATA = m.DATA;
        store.FXXChain[4300]->DATA = ArrangementImages::Chain("Hall Reverb", 4300);
        store.FXXChain[4302]->DATA = ArrangementImages::Chain("Tape Delay", 4302);
        for (int a = 4500; a < 4502; ++a)
            store.Alg[size_t(a)]->DATA = StoreFiller::Image(149, a, 24);
        // The edit multi is loaded from the same data as slot 4200, so the store and the editor
        // agree.
        auto edit = std::make_shared<MultiClass>();
        ASSERT_TRUE(edit->OBJ_Set_Multi_Data(m.DATA));
        Program_Banks_Module::NQ1SET = edit;
    }
    std::shared_ptr<NQ1Class> factory = std::make_shared<NQ1Class>();
    // Uses factory in its initializer, so factory has to stay declared above it. The flag below
    // marks this empty set as already filled.
    ScopedValue<std::shared_ptr<NQ1Class>> rom{ROM_Obj_Module::rom_OBJECT, factory};
    ScopedValue<bool> romFilled{ROM_Obj_Module::rom_OBJECT_intialized, true};
    TestSupport::TestClock clock;
};

} // namespace

TEST_F(ArrangementGallery, MultiLoaderWithAThreeZoneArrangement) {
    fill();
    Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(4200));
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Content()->size(), QSize(903, 379)) << "below the menu bar";
    EXPECT_EQ(w->SetPrgC()->geometry(), QRect(7, 28, 890, 331));
    EXPECT_EQ(w->SetLab()->geometry(), QRect(363, 5, 245, 18));
    EXPECT_EQ(w->ButtonO()->geometry(), QRect(832, 4, 65, 18));
    EXPECT_EQ(w->SetPrgC()->Caption()->text(), "Evening Split");
    EXPECT_EQ(w->SetPrgC()->List()->topLevelItemCount(), 10);
    Gallery::Render(*w, QStringLiteral("MultiLoader"));
    ExpectNoTextCut(w);
}

TEST_F(ArrangementGallery, ZoneCopyWindowWithAMultiChosen) {
    fill();
    Setup_Menu_Module::HandlerPopUp_ZoneEdit(0, 1300);
    WinCopyZone* w = WinCopyZone::ifOpen();
    ASSERT_NE(w, nullptr);
    // Chooses the multi stored in slot 4200; the button captions checked next come from its zones.
    w->GridAction(4200);
    // The caption counts zones from one, while ButL counts from zero.
    EXPECT_EQ(w->ButL[0]->Caption(), "1    4100  Warm Strings");
    EXPECT_EQ(w->ButL[2]->geometry(), QRect(255, 92, 203, 20));
    Gallery::Render(*w, QStringLiteral("WinCopyZone"));
    ExpectNoTextCut(w);
}

// The pop-up while it waits for zone 2; the instrument is not there, so it
// ends by its time-out and says so.
TEST_F(ArrangementGallery, ReceivePopUpWhileItWaits) {
    fill();
    bool drawn = false;
    // Queued before the command is run, because the command returns only when the pop-up has
    // ended. The drawing therefore happens inside its wait.
    QTimer::singleShot(0, [&] {
        OperationWindow* w = RecMLT::ifOpen();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->size(), QSize(302, 36));
        EXPECT_EQ(w->Stat()->text(), "Copying Zone 2");
        Gallery::Render(*w, QStringLiteral("RecMLT"));
        ExpectNoTextCut(w);
        drawn = true;
        // Moves the test clock past the silence, so the wait runs out without real time passing.
        clock.PassSilence();
    });
    // Zones are counted from zero here, so 1 is the zone the texts call 2.
    Commands::Run(Commands::Names::MultiCopyZone, 1);
    // A failed assertion inside the queued function leaves only that function, so this flag proves
    // that it ran to its end.
    EXPECT_TRUE(drawn);
    ASSERT_FALSE(user.questions.isEmpty());
    EXPECT_EQ(user.questions.last(),
              "Zone 2 did not arrive from the instrument. Nothing was done yet. Ask the instrument again?");
}
