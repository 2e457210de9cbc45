// What the windows do after the real start-up: the providers, label families
// and commands they use are the ones the program binds, not a test's.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "model/EditChains.h"
#include "model/FXChainClass.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/VinfoP.h"
#include "files/NQ1Class.h"
#include "midi/MIDI_IO.h"
#include "model/ModelNotifications.h"
#include "state/Win_Manage_Module.h"
#include "midi/DumpReq_Module.h"
#include "midi/FIFOClass.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/ObjectModule.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/FX_Fun_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/ModToVP_module.h"
#include "params/Modul_Module.h"
#include "params/New_ProgramModule.h"
#include "params/VP_Module_Names.h"
#include "platform/MenuBar.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MidiRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ModEditCont.h"
#include "support/StartedProgram.h"

#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
using TestSupport::OutboundRecorder;

class RunningProgram : public ::testing::Test {
protected:
    static constexpr int kChannel = 4;

    void SetUp() override {
        rig.loop.addDestination("Synth", "Vantrell");
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    }
    void TearDown() override {
        if (PrgCOMM* w = PrgCOMM::ifOpen())
            w->close();
        if (VinfoP* w = VinfoP::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }

    // A program of three layers on the channel's edit buffer, as a reply brings it.
    NQ1ProgClass& bring() {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(3));
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        D::CUR_CHANNEL = kChannel;
        D::CUR_Prg[kChannel] = 12;
        program->Display_Common(kChannel);
        for (int l = 0; l < 3; ++l)
            program->Display_Layer(kChannel, l);
        return *program;
    }

    MidiRig rig;
    RecordingPrompt user;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

// Row r of an assignment grid, clicked as the user does.
void clickRow(VtxGridControl& grid, int row) {
    CanvasEvents::click(grid, 30, (row - 1) * grid.RowHeight + grid.RowHeight / 2);
}

// Both windows' modulation panels name each layer's source and, on a click
// on a layer row, pop that layer parameter's menu for that layer; the choice
// is stored in the layer and sent as its edit.
TEST_F(RunningProgram, ModulationPanelsNameTheSourcesAndSendTheChoiceForTheClickedLayer) {
    NQ1ProgClass& program = bring();
    struct Host {
        const char* name;
        std::function<ModEditCont*()> open; // opens the window and presses its button
        int choice;                         // the source picked in the menu
        const char* picture;
    };
    const Host hosts[] = {
        {"program common window's Mods",
         [] {
             EXPECT_TRUE(PrgCOMM::ShowForCurrentChannel());
             PrgCOMM& w = *PrgCOMM::ifOpen();
             emit w.ButMod()->Click();
             return w.ModEdit();
         },
         6, // "Data"
         "ModulationPanel_PrgCOMM"},
        {"control-map window's Edit Mods",
         [] {
             emit PrgCOMM::instance().ButVPT()->Click(); // "Params" opens the control-map window
             VinfoP* w = VinfoP::ifOpen();
             EXPECT_NE(w, nullptr);
             if (!w)
                 return static_cast<ModEditCont*>(nullptr);
             emit w->ButF(5)->Click();
             return w->ModEdit();
         },
         3, // "Knob 4"
         "ModulationPanel_VinfoP"},
    };
    std::vector<std::vector<int>> menus;
    std::optional<int> choice;
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [&](const MenuTree& tree, QPoint) -> std::optional<int> {
            menus.push_back(tree.tags());
            return choice;
        }};
    const int asr1Trigger = 3; // row of parameter 86 in the list of sources
    for (const Host& host : hosts) {
        SCOPED_TRACE(host.name);
        ModToVP_module::Mod_L_Src[kChannel][1][86] = 1;
        ModEditCont* panel = host.open();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible());
        clickRow(*panel->ModGrid(), asr1Trigger);
        ASSERT_EQ(panel->ModType, 86);
        EXPECT_EQ(panel->ParGrid()->Rows, 3);
        EXPECT_EQ(panel->ParGrid_GetCaption(2, 1), "  Mod Wheel");
        EXPECT_EQ(panel->ParGrid_GetCaption(1, 1),
                  "  " +
                      VP_Module::get_ModControl(kChannel, ModToVP_module::Mod_L_Src[kChannel][0][86], false));

        Gallery::Render(*panel->window(), QString::fromLatin1(host.picture));
        ExpectNoTextCut(panel->window());

        OutboundRecorder out;
        menus.clear();
        choice = host.choice;
        clickRow(*panel->ParGrid(), 2);
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0], Modul_Module::ModContolMenu(kChannel, false).tags());
        EXPECT_EQ(program.LAY_X[1]->DAT_L[86], host.choice);
        int sent = 0;
        for (const auto& e : out.edits)
            if (e.sender == ModelOutbound::Sender::Layer && e.number == 86) {
                ++sent;
                EXPECT_EQ(e.channel, kChannel);
                EXPECT_EQ(e.a1, 1) << "the clicked layer";
                EXPECT_EQ(e.value, host.choice);
            }
        EXPECT_EQ(sent, 1);
        EXPECT_EQ(panel->ParGrid_GetCaption(2, 1),
                  "  " + VP_Module::get_ModControl(kChannel, host.choice, false))
            << "the row shows the source chosen";

        // A DSP block's source, reached with the arrow keys, on the third layer.
        for (int step = 0; step < 21; ++step)
            CanvasEvents::key(*panel->ModGrid(), Qt::Key_Down);
        ASSERT_EQ(panel->ModType, 404);
        out.edits.clear();
        menus.clear();
        choice = 1;
        clickRow(*panel->ParGrid(), 3);
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0], Modul_Module::ModContolMenu(kChannel, false).tags());
        EXPECT_EQ(New_ProgramModule::PRG_LAY(kChannel, 2, 404), 1);
        EXPECT_FALSE(out.edits.empty());
        for (const auto& e : out.edits)
            EXPECT_EQ(e.channel, kChannel);
        EXPECT_EQ(panel->ParGrid_GetCaption(3, 1), "  Mod Wheel");
        panel->HideMe();
    }
}

// The box cell of an effect-modulation row names the preset of the box of the
// chain being edited after "Box n:   ", without the number the rack shows.
TEST_F(RunningProgram, EffectModulationBoxCellsNameTheBoxesOfTheEditedChain) {
    const int chainNumber = 35;
    ObjectModule::Cur_Chain = chainNumber;
    FXChainClass& chain = *D::EditChain(chainNumber);
    chain.DAT_C.setUInt16BE(FXChainClass::kBoxNumbers, 300);      // box 1
    chain.DAT_C.setUInt16BE(FXChainClass::kBoxNumbers + 2, 301);  // box 2: a preset without data
    chain.DAT_C.setUInt16BE(FXChainClass::kBoxNumbers + 30, 302); // box 16
    auto preset = [](const char* name) {
        MemoryBlock image = MemoryBlock::fromByteArray(QByteArray(name).leftJustified(20, '\0'));
        image.append(MemoryBlock(40));
        return image;
    };
    D::NQ1OBJ->FX_Box[300]->DATA = preset("Big Hall");
    D::NQ1OBJ->FX_Box[302]->DATA = preset("Slap Echo");
    const std::pair<int64_t, const char*> cases[] = {
        {-1, "NONE"},     {0, "Box 1:   Big Hall"}, {1, "Box 2:   "},
        {15, "Box 16:   Slap Echo"}, {16, "Box 17:   "},        {99, "Box 100:   "},
    };
    for (const auto& [box, text] : cases)
        EXPECT_EQ(FX_Fun_Module::Let_FXMOD_VALUELAB(7, 501, 0, 0, box, 0), QString::fromLatin1(text)) << box;
    ObjectModule::Cur_Chain = 0; // another chain: its own box, preset 0 without data
    EXPECT_EQ(FX_Fun_Module::Let_FXMOD_VALUELAB(7, 501, 0, 0, 0, 0), QStringLiteral("Box 1:   "));
}

// What the instrument selects reaches the editor through the program's own
// bindings: a program change on the current channel in program mode selects
// that program, a channel-query answer the channel it names, and a stored
// multi asked for its summary shows its zones at once.
TEST_F(RunningProgram, WhatTheInstrumentSelectsIsSelectedHere) {
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<std::array<int, 17>> programs{D::CUR_Prg};
    ScopedValue<int> mode{Win_Manage_Module::NQ1_Mode, 0};
    NQ1_MIDI_Module::Accept_PC(MemoryBlock{uint8_t(0xC0 + kChannel), 5});
    EXPECT_EQ(D::CUR_Prg[kChannel], 5);
    const int other = D::CUR_Prg[kChannel + 1];
    NQ1_MIDI_Module::Accept_PC(MemoryBlock{uint8_t(0xC0 + kChannel + 1), uint8_t(other + 1)});
    EXPECT_EQ(D::CUR_Prg[kChannel + 1], other) << "another channel only stores the number";

    // The acknowledgement of the channel query: area 51, status 0.
    QByteArray ack(12, '\0');
    ack[4] = char(51);
    ASSERT_TRUE(NQ1_MIDI_Declarations_Module::FIFO);
    NQ1_MIDI_Declarations_Module::FIFO->NQ1ERRORMESS(ack);
    EXPECT_EQ(D::CUR_CHANNEL, 0);

    ASSERT_TRUE(DumpReq_Module::ShowStoredMultiSummary);
    int shown = -1;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::multiSummaryChanged, &context,
                     [&](const auto& rows) { shown = int(rows.size()); });
    DumpReq_Module::ShowStoredMultiSummary(4099); // nothing stored there
    EXPECT_EQ(shown, -1);
}

} // namespace
