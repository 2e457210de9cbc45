// Editing from the main window as the program runs it: the real start-up, the
// main window, and the fake instrument switched off or on. A program chosen in
// the list is copied into the channel's edit program, so EDIT opens the right
// editor on it before (or without) the instrument's reply, and the reply
// replaces the copy.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/LAYR.h"
#include "editors/multi/SetupWin.h"
#include "editors/organ/RQ8Win.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/VinfoP.h"
#include "files/NQ1Class.h"
#include "librarian/CommandModule.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "platform/CommandNames.h"
#include "platform/MenuBar.h"
#include "platform/MenuHandlers.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/BankCont.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "windows/main/VMAIN.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
using ProgramFixtures::ProgramParts;

constexpr int kSplit = 3;   // a layer program
constexpr int kOrgan = 300; // an organ program
constexpr int kPiano = 12;  // another layer program

ProgramParts named(ProgramParts parts, const QByteArray& name) {
    parts.name = name;
    return parts;
}

const ProgramParts& split() {
    static const ProgramParts p = named(ProgramFixtures::LayerProgram(3), "Split Bass Lead");
    return p;
}
const ProgramParts& organ() {
    static const ProgramParts p = named(ProgramFixtures::OrganProgram(), "Drawbar Jazz");
    return p;
}
const ProgramParts& piano() {
    static const ProgramParts p = named(ProgramFixtures::LayerProgram(2), "Felt Piano");
    return p;
}

MemoryBlock imageOf(const ProgramParts& parts) {
    NQ1ProgClass p;
    ProgramFixtures::Receive(p, parts);
    return p.Render_Obj();
}

class EditFromTheMainWindow : public ::testing::Test {
protected:
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{PrgCOMM::ifOpen(), RQ8Win::ifOpen(), LAYR::ifOpen(),
                                                          VinfoP::ifOpen(), SetupWin::ifOpen()})
            if (w)
                w->close();
        StartedProgram::Close();
        // The organ and layer editors are kept once made: they go with the test.
        if (LAYR::exists())
            delete &LAYR::instance();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("RQ8Win"))
                delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The program starts as a user starts it, over a store holding the three
    // programs; with the instrument on, its ports are the remembered ones.
    void start(bool instrumentOn) {
        if (instrumentOn) {
            device = rig.loop.createClient("device");
            synth = std::make_unique<DumpInstrument>(*device);
            MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_OUT_STRING = QStringLiteral(":NQ2 SE");
            MIDI_Module::ReadWriteMIDI("W");
            MIDI_Module::MIDI_IN_STRING.clear();
            MIDI_Module::MIDI_OUT_STRING.clear();
        }
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        for (const auto& [number, parts] :
             {std::pair{kSplit, &split()}, std::pair{kOrgan, &organ()}, std::pair{kPiano, &piano()}})
            D::NQ1OBJ->Program[size_t(number)]->DATA = imageOf(*parts);
        App::OpenMainWindow();
        bank = VMAIN::instance().BankCnt();
        bank->PRGGrid->Clock = [this] { return gridNow; };
    }

    // A press on the list's row of program number, as the user picks it.
    void pick(int number) {
        VtxPrgGridControl& grid = *bank->PRGGrid;
        int row = -1;
        for (int r = 0; r < grid.getRows(); ++r)
            if (grid.valueOf(r) == number)
                row = r;
        ASSERT_GE(row, 0) << number << " is not listed";
        const int y = grid.HeadHeight + grid.RowHeight * row + 5;
        CanvasEvents::press(grid, 100, y);
        CanvasEvents::release(grid, 100, y);
        gridNow += VtxPrgGridControl::kDoubleClickMs + 100; // never part of a double click with the next press
    }
    void pressEdit() { CanvasEvents::click(*bank->ButEDIT, 5, 5); }
    static void activate(QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }

    const NQ1ProgClass& editProgram() const { return *EditObjects::Read().program(D::CUR_CHANNEL); }
    // The edit program holds the stored program's parts.
    void expectHolds(const ProgramParts& parts) const {
        const NQ1ProgClass& p = editProgram();
        EXPECT_EQ(p.ProgramName(), parts.name);
        EXPECT_EQ(p.DAT_C, parts.common);
        EXPECT_EQ(p.ProgramLayerNo, int64_t(parts.layers.size()));
        for (size_t i = 0; i < parts.layers.size(); ++i) {
            const LayerIntClass* layer = EditObjects::Read().layer(D::CUR_CHANNEL, int64_t(i));
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->MLbL, parts.layers[i]) << "layer " << i;
        }
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<DumpInstrument> synth;
    BankCont* bank = nullptr;
    int64_t gridNow = 0; // the program list's clock
    RecordingPrompt user;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

TEST_F(EditFromTheMainWindow, WithTheInstrumentOffEditOpensTheEditorOfThePickedProgram) {
    start(false);
    struct Step {
        int number;
        const ProgramParts* parts;
        bool organ;
    };
    // From an organ program to a layer program and back, and between two
    // layer programs: each time the editor of the program just picked.
    for (const Step& s : {Step{kOrgan, &organ(), true}, Step{kSplit, &split(), false},
                          Step{kOrgan, &organ(), true}, Step{kPiano, &piano(), false}}) {
        SCOPED_TRACE(s.number);
        pick(s.number);
        expectHolds(*s.parts);
        pressEdit();
        const QString title = QString::number(s.number) + "   " + QString::fromLatin1(s.parts->name);
        if (s.organ) {
            RQ8Win* w = RQ8Win::ifOpen();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
            activate(*w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->LCD()->Caption[0], title);
            EXPECT_EQ(editProgram().DAT_K, s.parts->organ);
            w->close();
        } else {
            PrgCOMM* w = PrgCOMM::ifOpen();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(RQ8Win::ifOpen(), nullptr);
            activate(*w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->LCD()->Caption[0], title);
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One EDIT on an organ program: the organ editor opens at once and stays
// when the instrument's reply arrives, which replaces the copy.
TEST_F(EditFromTheMainWindow, WithTheInstrumentOnOneEditOpensTheOrganEditorAndTheReplyKeepsIt) {
    start(true);
    ASSERT_TRUE(MidiRig::waitFor([&] { return !synth->received().empty(); }, 5000));
    pick(kSplit);
    ASSERT_FALSE(D::RQ8_MODE[size_t(D::CUR_CHANNEL)]);
    // What the instrument's edit buffer holds once it has changed to the organ
    // program: the same program, its name as the instrument knows it.
    const ProgramParts live = named(organ(), "Drawbar Live");
    ProgramFixtures::Hold(*synth, 0, D::CUR_CHANNEL, live);
    pick(kOrgan);
    pressEdit();
    RQ8Win* w = RQ8Win::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    activate(*w); // asks for the edit buffer's common part
    ASSERT_TRUE(MidiRig::waitFor([&] { return editProgram().ProgramName() == live.name; }, 5000));
    // The organ part that follows, and whatever else the reply brings.
    ASSERT_TRUE(MidiRig::waitFor([&] { return editProgram().DAT_K == live.organ; }, 5000));
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(RQ8Win::ifOpen(), w);
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    EXPECT_EQ(w->LCD()->Caption[0], QString::number(kOrgan) + "   Drawbar Live");
}

// PARAMS, a double click on a row and Mode > PROGRAM EDIT open their windows
// for the current program.
TEST_F(EditFromTheMainWindow, ParamsDoubleClickAndTheModeMenuOpenTheProgramWindows) {
    start(false);
    pick(kSplit);

    CanvasEvents::click(*bank->ButINFO, 5, 5);
    VinfoP* info = VinfoP::ifOpen();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->PNO, kSplit);
    EXPECT_TRUE(info->windowTitle().contains("Split Bass Lead")) << info->windowTitle().toStdString();
    info->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A double click on the organ row: its first click picks it.
    VtxPrgGridControl& grid = *bank->PRGGrid;
    int row = -1;
    for (int r = 0; r < grid.getRows(); ++r)
        if (grid.valueOf(r) == kOrgan)
            row = r;
    ASSERT_GE(row, 0);
    const int y = grid.HeadHeight + grid.RowHeight * row + 5;
    for (int i = 0; i < 2; ++i) {
        CanvasEvents::press(grid, 100, y);
        CanvasEvents::release(grid, 100, y);
    }
    EXPECT_EQ(D::CUR_Prg[size_t(D::CUR_CHANNEL)], kOrgan);
    RQ8Win* organEditor = RQ8Win::ifOpen();
    ASSERT_NE(organEditor, nullptr);
    organEditor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The menu entries, as the menu bar runs them.
    pick(kSplit);
    ASSERT_TRUE(App::MenuBar()->Item(QStringLiteral("PROGRAMEDITCommon")).Enabled());
    ASSERT_TRUE(App::MenuBar()->Item(QStringLiteral("PROGRAMEDITLayer")).Enabled());
    EXPECT_TRUE(Platform::MenuHandlers::Dispatch(QStringLiteral("PROGRAMEDITCommon")));
    EXPECT_NE(PrgCOMM::ifOpen(), nullptr);
    D::CUR_LAYER = 1;
    EXPECT_TRUE(Platform::MenuHandlers::Dispatch(QStringLiteral("PROGRAMEDITLayer")));
    LAYR* layer = LAYR::ifOpen();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->windowTitle(), "Layer 2");
    // An organ program has no layer editor: the menu entry hides it.
    pick(kOrgan);
    EXPECT_TRUE(Platform::MenuHandlers::Dispatch(QStringLiteral("PROGRAMEDITLayer")));
    EXPECT_EQ(LAYR::ifOpen(), nullptr);
}

// In multi mode EDIT opens the multi editor and no program editor.
TEST_F(EditFromTheMainWindow, EditInMultiModeOpensTheMultiEditor) {
    start(false);
    pick(kSplit);
    BankCont::Tarvo_SelectMode(0);
    ASSERT_TRUE(Commands::IsBound(Commands::Names::MainEditMulti));
    EXPECT_TRUE(bank->ButEDIT->isEnabled());
    pressEdit();
    EXPECT_NE(SetupWin::ifOpen(), nullptr);
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    EXPECT_EQ(RQ8Win::ifOpen(), nullptr);
    BankCont::Tarvo_SelectMode(1);
    EXPECT_TRUE(bank->ButEDIT->isEnabled());
}

} // namespace
