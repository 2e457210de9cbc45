/*
 * Drives the multi effects window through its command and checks what it shows, stores and sends.
 * Tests read box positions from the shared table New_SetupModule::MLT_MFX, click at those
 * coordinates, then look at the global multi and at the recorded outbound traffic. The first
 * fixture puts a multi of its own in place and builds the table itself, while the second runs on a
 * started program. The zone count has to be in the multi before the window opens, since the tests
 * expect the pane to be laid out for that count.
 */
#include "editors/multi/MFX_MultiFX.h"

#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/ArrivedObjects.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "support/WindowsByCommand.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ParControlRow.h"
#include "ui/widgets/virtual/CMN_MSTfxallocCon.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class MultiEffects : public ::testing::Test {
protected:
    void SetUp() override {
        Program_Banks_Module::NQ1SET = std::make_shared<MultiClass>();
        TestSupport::MultiArrived(*Program_Banks_Module::NQ1SET);
        New_SetupModule::Initialize_VTXSTP();
    }
    void TearDown() override {
        if (MultiFX* w = MultiFX::ifOpen())
            w->close();
        // Flushes pending deleteLater calls now, because no event loop runs between tests and a
        // closed window could otherwise still exist when the next one starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MultiFX& open(int zones) {
        // Written before the command runs, so that the window opens for this many zones.
        Program_Banks_Module::NQ1SET->write_ZONE_COUNT(zones);
        EXPECT_TRUE(Commands::Run(Commands::Names::MultiFxWindow));
        MultiFX* w = MultiFX::ifOpen();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    static VtXVirPRGCont& row(int index) { return *New_SetupModule::MLT_MFX[size_t(index)]; }

    // Members are built before SetUp and destroyed after TearDown, so the window closes while the
    // test's multi and the command binding are still in place.
    ScopedValue<std::shared_ptr<MultiClass>> m_multi{Program_Banks_Module::NQ1SET};
    // The command the multi editor's MULTI FX page runs, bound as the start-up binds it.
    ScopedCommand<void()> m_command{Commands::Names::MultiFxWindow, [] { MultiFX::ShowMe(); }};
};

TEST_F(MultiEffects, TheCommandOpensTheWindowForTheZonesInUseAndAsksForTheEffects) {
    TestSupport::OutboundRecorder out;
    MultiFX& w = open(3);
    EXPECT_EQ(w.windowTitle(), "Multi FX");
    EXPECT_EQ(w.size(), QSize(952, 518));
    EXPECT_TRUE(New_SetupModule::MultiFX_ON);
    Multi_FXCon& pane = w.Multi_AFX();
    EXPECT_EQ(pane.CMN_STPfxalloc().width(), 175);
    EXPECT_EQ(pane.ParAux1().width(), 175);
    // One switch for each of the three zones in use.
    EXPECT_EQ(pane.CMN_STPfxalloc().Controls().size(), 3u);
    // The pane's "Request" button is parked out of sight: the window asks for the effects itself.
    EXPECT_FALSE(pane.BevelButton1().isVisibleTo(&w));
    // isVisibleTo goes by hidden flags and ignores clipping, so the position outside the pane is
    // checked separately.
    EXPECT_FALSE(QRect(QPoint(0, 0), pane.size()).intersects(pane.BevelButton1().geometry()));
    ASSERT_FALSE(out.asked.empty());
    // Only the last request is compared; opening may ask for other parts before it.
    EXPECT_EQ(out.asked.back().part, ModelOutbound::Part::SetupFX);
    w.close();
    EXPECT_FALSE(New_SetupModule::MultiFX_ON);
}

TEST_F(MultiEffects, AResizedWindowKeepsThePaneInItsCorner) {
    MultiFX& w = open(4);
    // The sizes go both above and below the pane's 952 by 454: in a smaller window the pane is cut
    // off, not shrunk or moved. 64 by 64 is the smallest size accepted as given.
    for (QSize size : {QSize(1200, 700), QSize(400, 300), QSize(64, 64)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        EXPECT_EQ(w.size(), size);
        EXPECT_EQ(w.Multi_AFX().geometry(), QRect(0, 0, 952, 454));
    }
    // Below the minimum, each side is raised to 64.
    w.resize(10, 10);
    EXPECT_EQ(w.size(), QSize(64, 64));
}

TEST_F(MultiEffects, EveryZoneSwitchTakesClicksFitsAndIsStoredInTheMulti) {
    TestSupport::OutboundRecorder out;
    MultiFX& w = open(16);
    CMN_MSTfxallocCon& alloc = w.Multi_AFX().CMN_STPfxalloc();
    // Switch 16 ends inside the strip, and the strip inside the window.
    const VtXVirPRGCont& last = row(3015);
    // Switches are numbered from 3000 by zero-based zone, so 3015 belongs to the sixteenth zone.
    // The extra 1 keeps its right edge within the strip.
    EXPECT_GE(alloc.width(), int(last.Left + last.width + 1));
    // QRect::right() is left + width - 1, the last column inside, hence the comparison with the
    // window's width less one.
    EXPECT_LE(alloc.geometry().right(), w.width() - 1);
    for (int z : {4, 15}) {
        SCOPED_TRACE(z);
        const VtXVirPRGCont& s = row(3000 + z);
        const size_t before = out.edits.size();
        // Left and Top serve as coordinates within the strip, and the offset of 20 and 22 moves
        // the press inside the switch.
        QTest::mouseClick(&alloc, Qt::LeftButton, {}, QPoint(int(s.Left + 20), int(s.Top + 22)));
        EXPECT_EQ(Program_Banks_Module::NQ1SET->read_FX_Allocation(z), 1);
        // Exactly one edit for each click, so a switch that sends twice fails here.
        EXPECT_EQ(out.edits.size(), before + 1);
    }
}

// Every box but the two "Output" boxes, which stand left of the pane.
TEST_F(MultiEffects, NoOtherBoxIsParkedOutOfReach) {
    MultiFX& w = open(4);
    for (int index : Multi_FXCon::kBoxes) {
        SCOPED_TRACE(index);
        if (index == 3171 || index == 3173)
            continue;
        const VtXVirPRGCont& c = row(index);
        EXPECT_GE(c.Left, 0);
        EXPECT_LE(c.Left + c.width, w.width());
        // Zero or more means that some box lies under the centre; which one it is does not matter
        // here.
        EXPECT_GE(w.Multi_AFX().Boxes().HitTest(int(c.Left + c.width / 2), int(c.Top + c.Height / 2)), 0);
    }
}

// The send levels are 16-bit fields: a level from the instrument outside
// -1 to 100 shows at the nearer end of the range, never as "19025%".
TEST_F(MultiEffects, SendLevelsOutsideTheirRangeShowTheNearerEnd) {
    MultiClass& m = *Program_Banks_Module::NQ1SET;
    const struct {
        int64_t level;
        const char* shown;
    } cases[] = {{19025, "100%"}, {101, "100%"}, {55, "55%"}, {-1, "PRG"}, {-7, "PRG"}};
    // Each case gets a zone of its own, so case 0 (19025) is read back from column 0 and case 4
    // (-7) from column 4.
    m.write_ZONE_COUNT(int(std::size(cases)));
    for (int z = 0; z < int(std::size(cases)); ++z) {
        m.write_FX_AUX_1_Lev(z, cases[z].level);
        // The second send stays at 0 in each zone, so a label written to the wrong row would show
        // up as something other than "0%".
        m.write_FX_AUX_2_Lev(z, 0);
    }
    MultiFX& w = open(int(std::size(cases)));
    for (int z = 0; z < int(std::size(cases)); ++z) {
        SCOPED_TRACE(cases[z].level);
        EXPECT_EQ(w.Multi_AFX().ParAux1().ValueLabel[size_t(z)], QString::fromLatin1(cases[z].shown));
        // Only the label is limited: the first zone reads "100%" while its row still holds 19025.
        EXPECT_EQ(w.Multi_AFX().ParAux1().mValue[size_t(z)], cases[z].level);
        EXPECT_EQ(w.Multi_AFX().ParAux2().ValueLabel[size_t(z)], QStringLiteral("0%"));
    }
}

TEST(MultiAllocation, AWrittenAllocationReadsBackAndStaysInItsByte) {
    MultiClass m;
    // The bytes as constructed. Setting and clearing zone 3 has to restore them exactly, and the
    // writes to zones 16 and -1, just outside 0 to 15, must not touch them.
    const MemoryBlock before = m.DATA;
    m.write_FX_Allocation(3, 1);
    EXPECT_EQ(m.read_FX_Allocation(3), 1);
    EXPECT_EQ(m.read_FX_Allocation(2), 0);
    m.write_FX_Allocation(3, 0);
    EXPECT_EQ(m.read_FX_Allocation(3), 0);
    m.write_FX_Allocation(16, 1); // no such zone
    m.write_FX_Allocation(-1, 1);
    EXPECT_TRUE(m.DATA == before);
}

} // namespace

namespace {

class MultiEffectsAfterStartUp : public StartedProgram::Fixture {
protected:
    // The entry is null when a test leaves no window open.
    std::vector<QWidget*> WindowsToClose() override { return {MultiFX::ifOpen()}; }
    static MultiFX* open() {
        EXPECT_TRUE(Commands::Run(Commands::Names::MultiFxWindow));
        return MultiFX::ifOpen();
    }
    static const VtXVirPRGCont& row(int index) { return *New_SetupModule::MLT_MFX[size_t(index)]; }

    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL};
};

// The two "Output" boxes stand left of the pane: no press reaches them and
// nothing is sent from them; every other box lies inside, where it is pressed.
TEST_F(MultiEffectsAfterStartUp, OutputBoxesStayLeftOfThePane) {
    WindowsByCommand::BringMulti(4);
    MultiFX* w = open();
    ASSERT_NE(w, nullptr);
    Multi_FXCon& pane = w->Multi_AFX();
    VtxPageHost& boxes = pane.Boxes();
    const auto& hosted = boxes.Controls();
    // Walks by position because HitTest answers with an index into this same list, not with the
    // box's xIndex.
    for (size_t i = 0; i < hosted.size(); ++i) {
        const VtXVirPRGCont& c = *hosted[i];
        SCOPED_TRACE(c.xIndex);
        if (c.xIndex == 3171 || c.xIndex == 3173) {
            EXPECT_EQ(c.Left, -300);
            EXPECT_EQ(c.caption, QStringLiteral("Output"));
            // Tries each pixel of the host, so a box that reached in by a single column would be
            // found. The assertion stops at the first hit.
            for (int y = 0; y < boxes.height(); ++y)
                for (int x = 0; x < boxes.width(); ++x)
                    ASSERT_NE(boxes.HitTest(x, y), int(i)) << x << "," << y;
        } else {
            EXPECT_GE(boxes.HitTest(int(c.Left + c.width / 2), int(c.Top + c.Height / 2)), 0);
        }
    }
    // A press along the pane's left edge, at the boxes' height, sends nothing.
    TestSupport::OutboundRecorder out;
    // Presses land at x 2 and y 88 and 254, which is 16 below each top.
    for (const int top : {72, 238})
        QTest::mouseClick(&boxes, Qt::LeftButton, {}, QPoint(2, top + 16));
    EXPECT_TRUE(out.edits.empty());
}

// Before a multi arrives the pane shows no zone: its rows and its allocation
// strip are empty.
TEST_F(MultiEffectsAfterStartUp, NoMultiYetShowsNoZoneColumns) {
    // Leaves the global pointer null, so the window has to open with no multi object at all, not
    // merely an empty one.
    Program_Banks_Module::NQ1SET.reset();
    MultiFX* w = open();
    ASSERT_NE(w, nullptr);
    Multi_FXCon& pane = w->Multi_AFX();
    EXPECT_EQ(pane.Zones(), 0);
    EXPECT_EQ(pane.ParAux1().width(), 0);
    EXPECT_EQ(pane.ParAux2().width(), 0);
    EXPECT_TRUE(pane.CMN_STPfxalloc().Controls().empty());
}

} // namespace
