// The real start-up binds every command and hook the program offers, or the
// command stands in the table of waiting commands with the window that will
// bind it. A test binding a slot itself would hide an unbound one here.
#include "app/App.h"
#include "platform/WaitingCommands.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/CC_Controls.h"
#include "editors/program/VinfoP.h"
#include "files/Load_Obj_from_File_Module.h"
#include "midi/DumpReq_Module.h"
#include "midi/MIDI_IO.h"
#include "midi/Master_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ReplyHooks.h"
#include "midi/StatWin.h"
#include "midi/Write_Module.h"
#include "model/MultiClass.h"
#include "params/GEN_StrLayer_Module.h"
#include "params/New_ProgramModule.h"
#include "params/ProgCommExtraModule.h"
#include "params/VP_Module_Names.h"
#include "platform/CommandNames.h"
#include "platform/MenuBar.h"
#include "support/MidiRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/canvas/ChordClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ParameterControl.h"
#include "ui/widgets/values/ParameterLAYM.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"
#include "support/StartedProgram.h"

#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The global hooks the start-up (or a window it opens) binds: replies and
// transfers, incoming MIDI, the engines' questions to windows, value texts.
// Left out: slots whose unset value is the program's own behaviour, which
// tests replace (the category, list and organ menus, the keymap check, the
// transfer windows of the bulk dialogs), and the favourites organiser the
// mixer binds while its menu is up.
struct Hook {
    const char* name;
    bool (*bound)();
};
#define FAMILY(key)                                                                                          \
    Hook {                                                                                                   \
        "LabelFamilies::" #key, [] { return LabelFamilies::Has(LabelFamilies::key); }                        \
    }
#define HOOK(slot)                                                                                           \
    Hook {                                                                                                   \
#slot, [] { return bool(slot); }                                                                     \
    }

const Hook kHooks[] = {
    HOOK(ReplyHooks::Select_ProgramChannel),
    HOOK(ReplyHooks::Decode_IP),
    HOOK(ReplyHooks::Decode_VP),
    HOOK(ReplyHooks::DebugObject),
    HOOK(ReplyHooks::TransferCompleted),
    HOOK(NQ1_MIDI_Module::FIFO_Receive),
    HOOK(Master_Module::Bring_Multi_Obj),
    HOOK(Write_Module::PutLayerAlgorithm),
    HOOK(DumpReq_Module::ShowRecR),
    HOOK(DumpReq_Module::ShowStoredMultiSummary),
    HOOK(ReplyHooks::RequestProgramCommonAgain),
    HOOK(StatWin::PlayNoteON),
    HOOK(MultiClass::WaitThen),
    HOOK(Master_Module::SetNoDump),
    HOOK(Load_Obj_from_File_Module::RefreshGrid),
    // Value texts.
    FAMILY(kLayer),
    FAMILY(kEditedLayer),
    FAMILY(kBlock),
    FAMILY(kParameterName),
    FAMILY(kCatalogueLabel),
    FAMILY(kModSource),
    FAMILY(kKeyTrack),
    FAMILY(kVelTrack),
    FAMILY(kAsrMode),
    FAMILY(kAsrTime),
    FAMILY(kPercent),
    FAMILY(kLfoRate),
    FAMILY(kLfoShape),
    FAMILY(kLfoPhase),
    FAMILY(kCommon),
    FAMILY(kArpeggiator),
    FAMILY(kEffectFunctions),
    FAMILY(kEffectRack),
    FAMILY(kEffectModSource),
    FAMILY(kEffectParameterName),
    FAMILY(kEffectBoxName),
    FAMILY(kEffectChainCommon),
    FAMILY(kOrgan),
    FAMILY(kMaster),
    FAMILY(kSetup),
    HOOK(VP_Module::ControlDescription),
    // Windows' hooks for one another.
    HOOK(GEN_StrLayer_Module::HandlerPopUpLayerEdit),
    HOOK(GEN_StrLayer_Module::InitializeLayer),
    HOOK(ProgCommExtraModule::ShowIntonationSelect),
    HOOK(Win_Manage_Module::ActiveControlKeyDown),
    HOOK(VinfoP::PopMidiCC),
    HOOK(Global_Module::BankBrowserRepaint),
    HOOK(Button_Class::Talk),
    HOOK(ChordClass::Send_CC),
    HOOK(ParameterLAYM::CatalogueRange),
    HOOK(CC_Controls::ControllerCache.value),
    HOOK(CC_Controls::ControllerCache.store),
    HOOK(CC_Controls::ControllerCache.number),
    HOOK(WidgetProviders::Modulation),
};
#undef HOOK
#undef FAMILY

class StartUpBinding : public ::testing::Test {
protected:
    void TearDown() override {
        StartedProgram::Close();
    }

    MidiRig rig;
    RecordingPrompt user;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

TEST_F(StartUpBinding, EveryCommandAndHookIsBoundOrWaitsForItsWindow) {
    rig.loop.addDestination("Synth", "Vantrell");
    App::Open_Editor();
    ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    App::OpenMainWindow(); // as the splash window does once the working copies are in

    std::map<std::string, bool> offered; // name: bound
    for (const char* name : Commands::Names::kAll)
        offered[name] = Commands::IsBound(name);
    for (const Hook& hook : kHooks)
        offered[hook.name] = hook.bound();
    EXPECT_EQ(offered.size(), std::size(Commands::Names::kAll) + std::size(kHooks)) << "a name stands twice";

    std::set<std::string> waiting;
    for (const WaitingCommands::Row& row : WaitingCommands::Rows()) {
        EXPECT_TRUE(waiting.insert(row.name).second) << row.name << ": waits twice";
        EXPECT_TRUE(offered.count(row.name)) << row.name << ": waits, but the program offers no such command";
        EXPECT_NE(std::string(row.window), "") << row.name << ": the row names no window";
    }
    for (const auto& [name, bound] : offered) {
        const bool waits = waiting.count(name) > 0;
        EXPECT_TRUE(bound || waits) << name << ": unbound after the start-up, and no window is waited for";
        EXPECT_FALSE(bound && waits) << name << ": bound, so its row of waiting commands goes";
    }
}

// The effect catalogue tool is the user's only way to the catalogue: its
// entry is in the program's menus, in every build, and bound at start-up.
TEST_F(StartUpBinding, TheEffectCatalogueEntryIsOfferedAndBound) {
    App::Open_Editor();
    App::OpenMainWindow();
    Platform::MenuItem* item = App::MenuBar()->Find(QStringLiteral("ReceiveDataGetFXAlgParam"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), QStringLiteral("FX Algorithm Catalogue"));
    EXPECT_TRUE(item->Enabled());
    EXPECT_TRUE(Commands::IsBound(Commands::Names::ReceiveDataGetFXAlgParam));
    EXPECT_FALSE(WaitingCommands::Waits(Commands::Names::ReceiveDataGetFXAlgParam.text));
}

// A menu entry whose command waits for its window is disabled; the others run.
TEST_F(StartUpBinding, MenuEntriesOfWaitingCommandsAreDisabled) {
    App::Open_Editor();
    size_t count = 0;
    const App::Command* commands = App::MenuCommands(&count);
    for (size_t i = 0; i < count; ++i) {
        const App::Command& c = commands[i];
        Platform::MenuItem* item = App::MenuBar()->Find(QString::fromLatin1(c.name));
        if (!item || !WaitingCommands::Waits(c.command.text))
            continue;
        EXPECT_FALSE(item->Enabled()) << c.name;
    }
}

// A greyed-out button or menu entry says what it waits for, in the user's words.
TEST_F(StartUpBinding, GreyedButtonsAndEntriesSayWhatTheyWaitFor) {
    App::Open_Editor();
    App::OpenMainWindow();
    const QString prefix = QStringLiteral("Waits for its window: ");
    size_t count = 0;
    const App::Command* commands = App::MenuCommands(&count);
    for (size_t i = 0; i < count; ++i) {
        const App::Command& c = commands[i];
        Platform::MenuItem* item = App::MenuBar()->Find(QString::fromLatin1(c.name));
        if (!item)
            continue;
        SCOPED_TRACE(c.name);
        const QString tip = item->ToolTip();
        if (WaitingCommands::Waits(c.command.text)) {
            EXPECT_TRUE(tip.startsWith(prefix)) << tip.toStdString();
            EXPECT_FALSE(tip.contains(QLatin1Char('('))) << "no class names for users: " << tip.toStdString();
        } else {
            EXPECT_FALSE(tip.startsWith(prefix)) << tip.toStdString();
        }
    }
    EXPECT_FALSE(App::MenuBar()->Item(QStringLiteral("ModeMASTER")).ToolTip().startsWith(prefix));

    BankCont* bank = VMAIN::instance().BankCnt();
    ASSERT_NE(bank, nullptr);
    // The librarian opens from its button.
    EXPECT_TRUE(bank->mButLIB->isEnabled());
    EXPECT_FALSE(bank->mButLIB->toolTip().contains(prefix));
    // The global settings and master effects windows open from their buttons.
    EXPECT_TRUE(bank->ButGLB->isEnabled());
    EXPECT_EQ(bank->ButGLB->toolTip(), "Master and MIDI settings");
    EXPECT_TRUE(bank->ButFX->isEnabled());
    // FILE and MIDI open the bank menus.
    EXPECT_TRUE(bank->mButFILE->isEnabled());
    EXPECT_TRUE(bank->mButMIDI->isEnabled());
    // EDIT opens the multi editor in multi mode, the program editors in program mode.
    BankCont::Tarvo_SelectMode(0);
    EXPECT_TRUE(bank->ButEDIT->isEnabled());
    EXPECT_EQ(bank->ButEDIT->toolTip(), "Edit Current Program");
    BankCont::Tarvo_SelectMode(1);
    EXPECT_TRUE(bank->ButEDIT->isEnabled());
    EXPECT_EQ(bank->ButEDIT->toolTip(), "Edit Current Program");
}

} // namespace
