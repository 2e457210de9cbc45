/*
 * Tests the algorithm bank window, which works on one layer of the program being edited, and its
 * menus. The fixture puts a new store, an empty page cache and a three-layer program into the
 * global state around the window. A test opens the window on a layer, presses a grid row or a
 * button, then looks at the layer's parameter 300, at the edits and requests caught by the
 * recorder, or at the usage report. The menu test needs no fixture and binds its own commands.
 */
#include "editors/algorithm/AlgBank.h"

#include "state/Declaration_Module.h"
#include "editors/algorithm/Alg_Menu_Module.h"
#include "files/NQ1Class.h"
#include "librarian/Property_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjAlgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "params/ProgramPageCache.h"
#include "platform/CommandNames.h"
#include "support/CanvasEvents.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "ui/widgets/grids/AlgGridClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
using Sender = ModelOutbound::Sender;
constexpr int kChannel = 1;

// A stored program whose layers run the given algorithms.
void putProgram(int id, const QByteArray& name, const std::vector<int>& algorithms) {
    // DATA is replaced first, because the bytes below must land in the new block, whose length
    // depends on the number of layers. Byte 60 holds that number. An algorithm id is split over
    // two bytes of its layer: 3000 goes in as 11 at offset 158 and 184 at offset 160, since 11 *
    // 256 + 184 = 3000.
    ObjProgramClass& p = *D::NQ1OBJ->Program[size_t(id)];
    p.DATA = MemoryBlock(int(ObjProgramClass::OF_Layer(int64_t(algorithms.size()))) + 1);
    p.ReName(name);
    p.DATA.setByte(60, int(algorithms.size()));
    for (size_t k = 0; k < algorithms.size(); ++k) {
        const int64_t at = ObjProgramClass::OF_Layer(int64_t(k));
        p.DATA.setByte(int(at + 158), algorithms[k] >> 8);
        p.DATA.setByte(int(at + 160), algorithms[k] & 0xFF);
    }
}

class AlgorithmBank : public ::testing::Test {
protected:
    void SetUp() override {
        // The ScopedValue members are constructed before SetUp and destroyed after TearDown, so
        // these assignments to globals happen while the guards are in place.
        D::NQ1OBJ = std::make_shared<NQ1Class>();
        Property_Module::ResetAlgInPrograms();
        New_ProgramModule::Initialize_VTXLAY();
        New_ProgramModule::RegisterOwners();
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(3));
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        for (int64_t i = 0; i < 3; ++i)
            program->Display_Layer(kChannel, i);
    }
    void TearDown() override {
        if (window)
            window->close();
        // deleteLater posts an event that waits for an event loop, and none runs here. Sending
        // those events by hand destroys such widgets now, while the test's store still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Property_Module::ResetAlgInPrograms();
    }
    // Layers are counted from 0 here and from 1 in the window title, so open(2) shows Layer 3.
    // window is a QPointer, which lets TearDown skip a window that is already destroyed.
    AlgBank& open(int layer) {
        AlgBank::instance().ShowMe({kChannel, layer});
        window = AlgBank::ifOpen();
        return *window;
    }
    // A press on the grid row of id (the list starts at id 1, 30 pixels a row).
    static void pick(AlgBank& w, int id) { CanvasEvents::press(w.AlgGrid(), 20, (id - 1) * 30 + 10); }

    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ};
    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{D::CUR_LAYER, 0};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    TestSupport::OutboundRecorder out;
    QPointer<AlgBank> window;
};

} // namespace

// A pick becomes the algorithm of the window's layer: stored, sent as the
// layer's parameter 300, the layer and its algorithm asked for.
TEST_F(AlgorithmBank, APickBecomesTheLayersAlgorithm) {
    AlgBank& w = open(2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Algorithm Bank (Layer 3)"));
    EXPECT_EQ(w.size(), QSize(AlgBank::kWidth, AlgBank::kHeight));
    EXPECT_EQ(D::ALGBank_Win, 1);
    // Clears whatever opening the window has recorded, so edits[0] is the first edit made by the
    // pick.
    out.edits.clear();
    out.asked.clear();
    // Presses at y = (5 - 1) * 30 + 10 = 130, inside the fifth row.
    pick(w, 5);
    EXPECT_EQ(w.cur_Obj, 5);
    EXPECT_EQ(New_ProgramModule::PRG_LAY(kChannel, 2, 300), 5);
    ASSERT_FALSE(out.edits.empty());
    EXPECT_EQ(out.edits[0].sender, Sender::Layer);
    EXPECT_EQ(out.edits[0].number, 300);
    EXPECT_EQ(out.edits[0].a1, 2);
    EXPECT_EQ(out.edits[0].value, 5);
    bool askedAlgorithm = false;
    for (const auto& a : out.asked)
        askedAlgorithm |= a.part == ModelOutbound::Part::Algorithm && a.index == 2;
    EXPECT_TRUE(askedAlgorithm);
    w.close();
    EXPECT_EQ(D::ALGBank_Win, 0);
}

// "Usage" widens the window and lists the window's layer's algorithm before a
// row is chosen, then the chosen one; widths go 323, 760, 380, 760.
TEST_F(AlgorithmBank, UsageListsTheProgramLayersOfAnAlgorithm) {
    putProgram(4100, "Strings", {7, 7, 3000});
    putProgram(12, "Lead", {3000});
    // Layers 2 and 0 get different algorithms, so a report made for the current layer 0 instead of
    // the window's layer would not match.
    New_ProgramModule::PRG_LAY(kChannel, 2, 300) = 3000;
    New_ProgramModule::PRG_LAY(kChannel, 0, 300) = 9;
    AlgBank& w = open(2);
    w.ButU_Click();
    EXPECT_EQ(w.width(), AlgBank::kUsageWidth);
    EXPECT_TRUE(w.EditF().isVisibleTo(&w));
    // Programs are listed by id, not in the order they were stored, and layers are counted from 1.
    EXPECT_EQ(w.EditF().toPlainText(), QStringLiteral("0012  Lead:  Layer 1\n4100  Strings:  Layer 3\n"));
    w.ButU_Click();
    EXPECT_EQ(w.width(), AlgBank::kNarrowWidth);
    EXPECT_FALSE(w.EditF().isVisibleTo(&w));
    pick(w, 7); // hidden: the pick lists nothing
    // With the report hidden, the pick leaves LastChecked at 3000; the next ButU_Click is what
    // lists algorithm 7.
    EXPECT_EQ(w.LastChecked, 3000);
    w.ButU_Click();
    EXPECT_EQ(w.width(), AlgBank::kUsageWidth);
    EXPECT_EQ(w.EditF().toPlainText(), QStringLiteral("4100  Strings:  Layer 1\n4100  Strings:  Layer 2\n"));
    // A program stored later shows after Refresh.
    putProgram(20, "Pad", {7});
    w.ResetB_Click();
    EXPECT_TRUE(w.EditF().toPlainText().startsWith(QStringLiteral("0020  Pad:  Layer 1\n")));
    // The report is read-only: a middle click or typing changes nothing.
    EXPECT_TRUE(w.EditF().isReadOnly());
    const QString report = w.EditF().toPlainText();
    // A text area receives its mouse events through its viewport. On some platforms a middle click
    // pastes, which must not alter the report.
    QTest::mouseClick(w.EditF().viewport(), Qt::MiddleButton, {}, QPoint(30, 10));
    QTest::keyClicks(w.EditF().viewport(), QStringLiteral("typed"));
    EXPECT_EQ(w.EditF().toPlainText(), report);
}

// The rows show the stored algorithms' thumbnails.
TEST_F(AlgorithmBank, TheGridDrawsStoredAlgorithms) {
    QByteArray record(24, '\0');
    record[1] = 2; // layout 1
    D::NQ1OBJ->Alg[3]->DATA = MemoryBlock::fromByteArray(record);
    AlgBank& w = open(0);
    // The grid gets its records through this callback, so it has to be set before the calls below.
    // Id 3 returns the 24 bytes stored above; id 4 has nothing stored and returns an empty record.
    ASSERT_TRUE(w.AlgGrid().AlgorithmRecord);
    EXPECT_EQ(w.AlgGrid().AlgorithmRecord(3), record);
    EXPECT_TRUE(w.AlgGrid().AlgorithmRecord(4).isEmpty());
    EXPECT_FALSE(w.AlgGrid().grab().isNull());
}

// The menus: the File menu's two entries and the MIDI menu's three, the
// factory receive asking for the factory ids.
TEST(AlgorithmBankMenus, EntriesAndTheirActions) {
    EXPECT_EQ(Alg_Menu_Module::FileMenu().tags(), (std::vector<int>{3, 4}));
    std::vector<const char*> ran;
    ScopedCommand factory(Commands::Names::ReceiveAlgorithmFactory, [&] {
        ran.push_back("factory");
        return true;
    });
    ScopedCommand user(Commands::Names::ReceiveDataAlgorithms, [&] {
        ran.push_back("user");
        return true;
    });
    ScopedCommand send(Commands::Names::TransmitDataAlgorithms, [&] {
        ran.push_back("send");
        return true;
    });
    EXPECT_EQ(Alg_Menu_Module::MidiMenu().tags(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Alg_Menu_Module::MidiMenu().entries[0].caption,
              QStringLiteral("Receive Algorithm Factory Bank"));
    // Offered while bound.
    EXPECT_EQ(Alg_Menu_Module::MidiMenu().tags(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Alg_Menu_Module::MidiMenu().entries[0].caption,
              QStringLiteral("Receive Algorithm Factory Bank"));
    // Tags 1, 2 and 3 run their commands once each, in this order; 999 belongs to no entry and
    // runs nothing.
    for (int tag : {1, 2, 3, 999})
        Alg_Menu_Module::MidiAction(tag);
    EXPECT_EQ(ran, (std::vector<const char*>{"factory", "user", "send"}));
}
