// The windows that wait for the instrument, drawn as a user first sees them:
// after the real start-up, with an instrument on the port that answers
// nothing and the banks empty. Their texts must be whole before anything came.

#include "editors/algorithm/AlgWin.h"
#include "editors/effects/FXSelect.h"
#include "editors/effects/FXWin.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/LayMix.h"
#include "editors/master/MasterNQX.h"
#include "editors/master/Master_AFX.h"
#include "editors/master/New_MasterModule.h"
#include "editors/multi/MFX_MultiFX.h"
#include "editors/multi/SetupWin.h"
#include "editors/performance/ArpEdit.h"
#include "editors/performance/CC_Controls.h"
#include "editors/performance/Mix_Module.h"
#include "editors/performance/MixerNQ1Class.h"
#include "editors/performance/MixerP.h"
#include "editors/performance/ccsWin.h"
#include "editors/program/LayerSumCon.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/VinfoP.h"
#include "files/NQ1Class.h"
#include "librarian/library/window/Prg_LIB.h"
#include "model/InstrumentOperation.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/MemoryBlock.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/ConnectionWords.h"
#include "support/Gallery.h"
#include "support/MultiFixture.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "support/TextFits.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/grids/VptGridControl.h"
#include "ui/widgets/values/ButtonLayerClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "windows/frame/OperationWindow.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QTest>

#include "ui/widgets/grids/VtxGridControl.h"
#include "windows/main/VMAIN.h"
#include "windows/main/BankCont.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace N = Commands::Names;

class OfflineGallery : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override {
        return {MasterNQX::ifOpen(),   Master_AFX::ifOpen(), MixerP::ifOpen(),  Prg_LIB::ifExists(),
                CC_Controls::ifOpen(), SetupWin::ifOpen(),   MultiFX::ifOpen(), LayMix::ifOpen(),
                ccsWin::ifOpen(),      AlgWin::ifOpen(),     VinfoP::ifOpen()};
    }
};

// Also the keys every such window takes from the computer keyboard: a letter
// plays a note, Escape closes the window, wherever its focus is.
TEST_F(OfflineGallery, WindowsThatWaitForTheInstrumentAreWholeBeforeAnythingArrivedAndTakeTheirKeys) {
    QStringList played;
    ScopedCommand play(N::PianoPlayKey, [&](const QString& k) { played << k; });
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> window;
    } cases[] = {
        {"MasterNQX", [] { Commands::Run(N::MainGlobal); }, [] { return MasterNQX::ifOpen(); }},
        {"Master_AFX", [] { Commands::Run(N::MainEffects); }, [] { return Master_AFX::ifOpen(); }},
        {"MixerP", [] { Commands::Run(N::MainMixer); }, [] { return MixerP::ifOpen(); }},
        {"Prg_LIB", [] { Commands::Run(N::MainLibrarian); }, [] { return Prg_LIB::ifExists(); }},
        {"CC_Controls", [] { Commands::Run(N::MainControls); }, [] { return CC_Controls::ifOpen(); }},
        {"SetupWin", [] { Commands::Run(N::SETUPEDITZones); }, [] { return SetupWin::ifOpen(); }},
        {"MultiFX", [] { Commands::Run(N::MultiFxWindow); }, [] { return MultiFX::ifOpen(); }},
        {"LayMix", [] { Commands::Run(N::LayerMixer); }, [] { return LayMix::ifOpen(); }},
        {"ccsWin", [] { Commands::Run(N::ProgramCCSequencer); }, [] { return ccsWin::ifOpen(); }},
        {"AlgWin", [] { Commands::Run(N::AlgorithmEditor); }, [] { return AlgWin::ifOpen(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        QPointer<QWidget> w = c.window();
        ASSERT_FALSE(w.isNull());
        ASSERT_TRUE(TestSupport::WaitFor([&] { return w && w->isVisible(); }));
        Gallery::Render(*w, QString::fromLatin1(c.name) + QStringLiteral("_Offline"));
        ExpectNoTextCut(w);
        const auto focused = [&]() -> QWidget* { return w->focusWidget() ? w->focusWidget() : w.data(); };
        played.clear();
        QTest::keyClick(focused(), Qt::Key_Z);
        EXPECT_EQ(played.join(","), "z");
        QTest::keyClick(focused(), Qt::Key_Escape);
        EXPECT_TRUE(TestSupport::WaitFor([&] { return !w || !w->isVisible(); })) << "Escape closes it";
        if (w)
            w->close();
    }
}

// With no instrument connected, each window that shows what the instrument
// sends says in the window that nothing was received, why, and how it comes;
// the word goes once what it names arrives.
TEST_F(OfflineGallery, WindowsSayNothingWasReceivedAndHowItComes) {
    ASSERT_FALSE(Global_Module::offline) << "no instrument answered";
    // Why in the connection's words; they do not say how to connect, so the window does.
    ScopedConnectionWords words(QStringLiteral("Not Connected"));
    const QString why = QStringLiteral("Not Connected. Connect the instrument in MIDI Setup.");

    // The CC sequencer: its display marks the editor's own sequencer, the tip says why.
    Commands::Run(N::ProgramCCSequencer);
    QPointer<ccsWin> ccs = ccsWin::ifOpen();
    ASSERT_TRUE(ccs);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(ccs, &activate);
    EXPECT_EQ(ccs->ccsLCD()->Caption[1], "not received");
    EXPECT_EQ(ccs->ccsLCD()->toolTip(), "The CC sequencer of channel 1 was not received. " + why +
                                            " Receive asks for it once the instrument is connected.");
    EXPECT_FALSE(ccs->Asking()->Running()) << "no wait for nothing";
    Gallery::Render(*ccs, QStringLiteral("ccsWin_NothingReceived"));
    emit ModelNotifications::instance().programPartChanged(0, ModelNotifications::ProgramPart::CCSequencer);
    EXPECT_EQ(ccs->ccsLCD()->Caption[1], QString()) << "the sequencer came";
    ccs->close();

    // The multi editor: its display and its line say no multi was received.
    Commands::Run(N::SETUPEDITZones);
    QPointer<SetupWin> multi = SetupWin::ifOpen();
    ASSERT_TRUE(multi);
    QApplication::sendEvent(multi, &activate);
    EXPECT_EQ(multi->LCD()->Caption[0], QString::number(Declaration_Module::CUR_SetNo) + "   not received");
    EXPECT_EQ(multi->Stat()->text(),
              "The multi was not received. " + why + " Its settings show here once the instrument answers.");
    EXPECT_FALSE(multi->Asking()->Running()) << "no wait for nothing";
    Gallery::Render(*multi, QStringLiteral("SetupWin_NothingReceived"));
    {
        ScopedValue<std::shared_ptr<MultiClass>> arrived{Program_Banks_Module::NQ1SET,
                                                         std::make_shared<MultiClass>()};
        ASSERT_TRUE(Program_Banks_Module::NQ1SET->OBJ_Set_Multi_Data(
            MultiFixture::buildImage(MultiFixture::usedZones(1), "CAME")));
        EXPECT_EQ(multi->Stat()->text(), QString()) << "the multi came";
        EXPECT_EQ(multi->LCD()->Caption[0], QString::number(Declaration_Module::CUR_SetNo) + "   CAME");
    }
    multi->close();

    // Program Common of a program with nothing received: no layer row.
    Commands::Run(N::ProgramEdit, 0, true);
    QPointer<PrgCOMM> common = PrgCOMM::ifOpen();
    ASSERT_TRUE(common);
    EXPECT_EQ(common->LCD()->Caption[3], "Layers: 0");
    EXPECT_FALSE(common->LSUM()->LYR(0)->isVisible()) << "no LAYER 1 row of a program without layers";
    Gallery::Render(*common, QStringLiteral("PrgCOMM_NothingReceived"));
    common->close();

    // Global Settings: a note under the panels.
    Commands::Run(N::MainGlobal);
    QPointer<MasterNQX> global = MasterNQX::ifOpen();
    ASSERT_TRUE(global);
    QApplication::sendEvent(global, &activate);
    EXPECT_EQ(global->AnswerNote(), "Nothing received yet: these are not the instrument's settings. " + why +
                                        " Its settings show here once it answers.");
    Gallery::Render(*global, QStringLiteral("MasterNQX_NothingReceived"));
    ExpectNoTextCut(global);
    emit ModelNotifications::instance().masterBlockChanged(ModelNotifications::MasterBlock::Midi);
    EXPECT_EQ(global->AnswerNote(), QString()) << "the settings came";
    global->close();

    // The virtual parameter table of the current program: a word over the empty grid.
    ScopedValue<std::array<int, 17>> programs{Declaration_Module::CUR_Prg};
    Declaration_Module::CUR_Prg[0] = 4100;
    Commands::Run(N::ProgramControlMap);
    QPointer<VinfoP> table = VinfoP::ifOpen();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->IPT()->Rows, 0);
    EXPECT_EQ(table->EmptyNote(),
              "The control map of this program has not arrived from the instrument yet. " + why +
                  " Open this table again once it answers.");
    Gallery::Render(*table, QStringLiteral("VinfoP_NothingReceived"));
    ExpectNoTextCut(table);
    table->close();

    // The librarian: a word over the empty bank list, for either bank.
    Commands::Run(N::MainLibrarian);
    QPointer<Prg_LIB> lib = Prg_LIB::ifExists();
    ASSERT_TRUE(lib);
    // A fresh library: a word over its empty list too.
    EXPECT_EQ(lib->LibraryNote(), "No program in this category of the library yet: choose programs in the bank "
                                  "and press the arrow button to add them.");
    lib->Bank_DisplayAllx(0);
    EXPECT_EQ(lib->BankNote(),
              "Nothing received yet: the ROM bank is empty. In the main window, MIDI > Receive "
              "Data > Programs with From 1 fills it from the instrument.");
    Gallery::Render(*lib, QStringLiteral("Prg_LIB_NothingReceived"));
    ExpectNoTextCut(lib);
    lib->Bank_DisplayAllx(1);
    EXPECT_EQ(lib->BankNote(), "Nothing received yet: the USER bank is empty. MIDI > Receive USER Bank fills "
                               "it from the instrument.");
    // One program arrives in the bank shown: the list shows it and the word goes.
    auto stored = Declaration_Module::NQ1OBJ->Program[4100];
    ScopedValue keep{stored, std::make_shared<ObjProgramClass>()};
    stored->DATA = MemoryBlock(200);
    stored->ReName("Arrived");
    ASSERT_TRUE(stored->OK());
    emit ModelNotifications::instance().storedObjectChanged(ObjProgramClass::kObjectType, 4100);
    EXPECT_EQ(lib->BankNote(), QString());
    lib->Bank_DisplayAllx(0);
    EXPECT_FALSE(lib->BankNote().isEmpty()) << "the ROM bank is still empty";
    lib->close();
}

// The main window's program list before anything was received says so, and
// how it fills; the first program that arrives takes the word away.
TEST_F(OfflineGallery, TheMainWindowsProgramListSaysNothingWasReceived) {
    App::OpenMainWindow();
    BankCont* bank = VMAIN::instance().BankCnt();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->ProgramNote(), "Nothing received yet: no program is listed. MIDI > Receive Data > Programs "
                                   "fills this list from the instrument.");
    ExpectNoTextCut(bank);
    auto stored = Declaration_Module::NQ1OBJ->Program[4100];
    ScopedValue keep{stored, std::make_shared<ObjProgramClass>()};
    stored->DATA = MemoryBlock(200);
    stored->ReName("Arrived");
    emit ModelNotifications::instance().storedObjectChanged(ObjProgramClass::kObjectType, 4100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bank->ProgramNote().isEmpty(); })) << "the word stays";
}

// In multi mode the multi list says, over its own rows and in its own words,
// that no multi was received, also once programs came; the program list's
// word shows in program mode only. The first multi that arrives takes it away.
TEST_F(OfflineGallery, TheMainWindowsMultiListSaysNothingWasReceived) {
    App::OpenMainWindow();
    BankCont* bank = VMAIN::instance().BankCnt();
    ASSERT_NE(bank, nullptr);
    ScopedValue<int> mode{Win_Manage_Module::NQ1_Mode};
    const QString noMulti =
        "Nothing received yet: no multi is listed. MIDI > Receive Data > Multi fills this list "
        "from the instrument.";
    const auto noteOverTheList = [&] {
        const auto* note = bank->findChild<QWidget*>(QStringLiteral("MultiNote"));
        ASSERT_NE(note, nullptr);
        const QRect list = bank->SpGrid->geometry();
        EXPECT_TRUE(list.contains(note->geometry()))
            << "the note " << note->geometry().x() << "," << note->geometry().width() << " within the list "
            << list.x() << "," << list.width();
        ExpectNoTextCut(bank);
    };
    emit bank->ButMLT->Click();
    ASSERT_EQ(Win_Manage_Module::NQ1_Mode, 1);
    EXPECT_EQ(bank->MultiNote(), noMulti);
    EXPECT_EQ(bank->ProgramNote(), QString()) << "the program list is not shown";
    noteOverTheList();

    auto program = Declaration_Module::NQ1OBJ->Program[4100];
    ScopedValue keepProgram{program, std::make_shared<ObjProgramClass>()};
    program->DATA = MemoryBlock(200);
    program->ReName("Arrived");
    emit ModelNotifications::instance().storedObjectChanged(ObjProgramClass::kObjectType, 4100);
    QCoreApplication::processEvents();
    EXPECT_EQ(bank->MultiNote(), noMulti) << "programs came, no multi";

    auto multi = Declaration_Module::NQ1OBJ->Multi[4100];
    ScopedValue keepMulti{multi, std::make_shared<ObjMultiClass>()};
    multi->DATA = MemoryBlock(200);
    multi->ReName("Arrived");
    emit ModelNotifications::instance().storedObjectChanged(ObjMultiClass::kObjectType, 4100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bank->MultiNote().isEmpty(); })) << "the word stays";

    multi->DATA = MemoryBlock();
    emit ModelNotifications::instance().storedObjectChanged(ObjMultiClass::kObjectType, 4100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bank->MultiNote() == noMulti; })) << "the multi went";
    emit bank->ButPRG->Click();
    ASSERT_EQ(Win_Manage_Module::NQ1_Mode, 0);
    EXPECT_EQ(bank->MultiNote(), QString()) << "the multi list is not shown";
    EXPECT_EQ(bank->ProgramNote(), QString()) << "a program is listed";
}

// The effect chain chooser of a fresh store: its list of received chains and
// the chain's place say why they are empty; a received chain fills both.
TEST_F(OfflineGallery, TheChainChooserSaysItsListAndChainAreEmpty) {
    Commands::Run(N::EffectChainChooser, 503, 0, 0, int64_t(0));
    QPointer<FXSelect> chooser = FXSelect::ifOpen();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->FXGrid().getRows(), 0);
    EXPECT_EQ(chooser->ListNote(),
              "No effect chain received yet: MIDI > Receive Data > FX Chains fills this list from the instrument.");
    EXPECT_EQ(chooser->ChainNote(), "No chain chosen.");
    chooser->DisplayBoxes(4100);
    EXPECT_EQ(chooser->ChainNote(), "Chain 4100 has not been received from the instrument.");
    ExpectNoTextCut(chooser);
    chooser->close();
}

// Nothing came: the master block holds zeros, which several label tables
// have no word for. Each box shows the value rather than nothing.
TEST_F(OfflineGallery, AGlobalValueWithoutAWordShowsItsNumber) {
    for (int n : {4,  6,  70,  24,  103, 104, 105, 106, 107, 109, 110, 111, 8,  10, 12,
                  14, 20, 204, 206, 207, 209, 210, 211, 43,  59,  53,  60,  58, 301}) {
        SCOPED_TRACE(n);
        VtXVirPRGCont* c = New_MasterModule::Slot(n);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->ValueText(0, 0).isEmpty());
    }
    const struct {
        int parameter;
        const char* text;
    } numbers[] = {{43, "0"}, {59, "0"}, {301, "0"}};
    for (const auto& c : numbers)
        EXPECT_EQ(New_MasterModule::Slot(c.parameter)->ValueText(0, 0), c.text) << c.parameter;
}

} // namespace

namespace {

// With no instrument connected, a window that reads the instrument on its
// activation starts no wait: it says at once that nothing was read and why.
TEST_F(OfflineGallery, WindowsReadingOnActivationStartNoWait) {
    ASSERT_FALSE(Global_Module::offline) << "no instrument answered";
    ScopedConnectionWords words(QStringLiteral("Not Connected"));
    QEvent activate(QEvent::WindowActivate);

    Commands::Run(N::MainMixer);
    QPointer<MixerP> mixer = MixerP::ifOpen();
    ASSERT_TRUE(mixer);
    QApplication::sendEvent(mixer, &activate);
    EXPECT_FALSE(Mix_Module::Running()) << "no run over the channels";
    EXPECT_EQ(
        mixer->Mix()->Status()->text(),
        "Nothing read: the mixer shows the editor's values. Not Connected. Connect the instrument in MIDI "
        "Setup. The instrument's values show once it answers.");
    mixer->close();

    FXWin::ShowFXEdit(503, 0);
    ASSERT_TRUE(FXWin::exists());
    QPointer<FXWin> chain = &FXWin::instance();
    // Its read runs from a timer once it is shown: run now as the timer would.
    user.messages.clear(); // what the opening told of the effect catalogue
    chain->ReceiveFX(false);
    EXPECT_EQ(OperationWindow::Current(), nullptr) << "no wait under a modal window";
    EXPECT_TRUE(chain->Stat().text().startsWith("The insert chain of channel 1"));
    EXPECT_TRUE(chain->Stat().text().endsWith("was not read: the window shows the editor's. Not Connected. "
                                              "Connect the instrument in MIDI Setup. It is "
                                              "read once the instrument answers."))
        << chain->Stat().text().toStdString();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    chain->close();

    // Every window that asks the instrument as it opens or comes to the front.
    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } windows[] = {
        {"Channel Mixer",
         [] {
             Commands::Run(N::MainMixer);
             return static_cast<QWidget*>(MixerP::ifOpen());
         }},
        {"arpeggiator",
         [] {
             Commands::Run(N::ProgramArpeggiator);
             return static_cast<QWidget*>(ArpEdit::ifOpen());
         }},
        {"Program Common",
         [] {
             Commands::Run(N::ProgramEdit, 0, true);
             return static_cast<QWidget*>(PrgCOMM::ifOpen());
         }},
        {"layer editor",
         [] {
             Commands::Run(N::LayerEdit, 0, 0, true);
             return static_cast<QWidget*>(LAYR::ifOpen());
         }},
        {"multi editor",
         [] {
             Commands::Run(N::SETUPEDITZones);
             return static_cast<QWidget*>(SetupWin::ifOpen());
         }},
        {"Global Settings",
         [] {
             Commands::Run(N::MainGlobal);
             return static_cast<QWidget*>(MasterNQX::ifOpen());
         }},
        {"master effects",
         [] {
             Commands::Run(N::MainEffects);
             return static_cast<QWidget*>(Master_AFX::ifOpen());
         }},
        {"effect chain",
         [] {
             FXWin::ShowFXEdit(503, 0);
             return static_cast<QWidget*>(&FXWin::instance());
         }},
        {"CC sequencer",
         [] {
             Commands::Run(N::ProgramCCSequencer);
             return static_cast<QWidget*>(ccsWin::ifOpen());
         }},
        {"controllers",
         [] {
             Commands::Run(N::MainControls);
             return static_cast<QWidget*>(CC_Controls::ifOpen());
         }},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> w = c.open();
        ASSERT_TRUE(w);
        QApplication::sendEvent(w, &activate);
        // The asks a window defers to a timer of its own have gone out.
        const auto asksDeferred = [] {
            PrgCOMM* common = PrgCOMM::ifOpen();
            return (common && common->Dreq().isActive()) || (FXWin::exists() && FXWin::instance().ReadPending());
        };
        ASSERT_TRUE(TestSupport::WaitFor([&] { return !asksDeferred(); }));
        EXPECT_FALSE(InstrumentOperation::Waiting()) << "no wait for an instrument not there";
        EXPECT_EQ(OperationWindow::Current(), nullptr);
        if (w)
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
