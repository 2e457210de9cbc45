// Program Common's layer rows show the program's own layers, whatever put
// them in the edit program: the working copy with no instrument there, a
// layer pasted or renamed, a layer the instrument sent. And the strip's note
// marks go a second after the last note. Through the real start-up.
#include "app/App.h"
#include "editors/layer/Paste_Module_Layer.h"
#include "editors/program/LayerSumCon.h"
#include "editors/program/PrgCOMM.h"
#include "files/NQ1Class.h"
#include "librarian/CommandModule.h"
#include "midi/FIFOClass.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjKeyMapClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "state/Declaration_Module.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/ManualTime.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/StartedProgramFixture.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/canvas/NoteIndClass.h"
#include "ui/widgets/values/ButtonLayerClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/frame/RenWin.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

namespace D = Declaration_Module;

// What a layer's row shows of it, as the layer block holds it.
struct Look {
    const char* name;
    int level; // dB
    int keymap1, keymap2;
    bool stereo;
    int low, high;
    std::array<int, 6> asr; // delay, attack, release of ASR 1, then of ASR 2
};

MemoryBlock layerBlock(int seed, const Look& look) {
    MemoryBlock b = ProgramFixtures::LayerBlock(seed);
    for (int k = 0; k < 20; ++k)
        b.setByte(290 + k, k < int(std::strlen(look.name)) ? uint8_t(look.name[k]) : 0);
    b.setByte(208, uint8_t(int8_t(look.level)));
    b.setByte(142, uint8_t(look.keymap1 >> 8));
    b.setByte(143, uint8_t(look.keymap1 & 0xFF));
    b.setByte(138, uint8_t(look.keymap2 >> 8));
    b.setByte(139, uint8_t(look.keymap2 & 0xFF));
    b.setByte(7, uint8_t(look.stereo ? b.byteAt(7) | 0x20 : b.byteAt(7) & ~0x20));
    b.setByte(2, uint8_t(look.low));
    b.setByte(3, uint8_t(look.high));
    for (int i = 0; i < 3; ++i) {
        b.setByte(24 + i, uint8_t(look.asr[size_t(i)]));
        b.setByte(30 + i, uint8_t(look.asr[size_t(3 + i)]));
    }
    return b;
}

ProgramFixtures::ProgramParts program(const QByteArray& name, const std::vector<Look>& looks, int seed) {
    ProgramFixtures::ProgramParts p = ProgramFixtures::LayerProgram(int(looks.size()));
    p.name = name;
    for (size_t i = 0; i < looks.size(); ++i)
        p.layers[i] = layerBlock(seed + int(i), looks[i]);
    return p;
}

// Three layers at 0, -6 and -12 dB; the second plays its two keymaps in
// stereo, the third holds a second keymap it does not play.
const std::vector<Look> kStack = {
    {"Bright Piano", 0, 130, 0, false, 21, 108, {100, 100, 100, 0, 0, 0}},
    {"Warm Strings", -6, 131, 132, true, 36, 96, {0, 0, 0, 100, 100, 100}},
    {"Air Pad", -12, 45, 46, false, 48, 127, {255, 255, 255, 10, 20, 30}},
};
const std::vector<Look> kDuo = {
    {"Duo Rhodes", 3, 7, 0, false, 0, 64, {0, 0, 0, 0, 0, 0}},
    {"Duo Bass", -24, 8, 0, false, 0, 47, {0, 0, 0, 0, 0, 0}},
};

class ProgramCommonLayerRows : public StartedProgram::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        if (HasFatalFailure())
            return;
        App::OpenMainWindow();
        D::CUR_CHANNEL = 0;
        for (auto [id, name] : {std::pair{130, "Piano L"}, std::pair{131, "Strings L"},
                                std::pair{132, "Strings R"}, std::pair{45, "Pad Air"}}) {
            ObjKeyMapClass& keymap = *D::NQ1OBJ->KeyMap[size_t(id)];
            keymap.DATA = MemoryBlock(40);
            keymap.ReName(name);
        }
        store(1, program("Three Layer Stack", kStack, 10));
        store(2, program("Duo", kDuo, 40));
    }
    std::vector<QWidget*> WindowsToClose() override { return {PrgCOMM::ifOpen()}; }

    static void store(int id, const ProgramFixtures::ProgramParts& parts) {
        NQ1ProgClass image;
        ProgramFixtures::Receive(image, parts);
        D::NQ1OBJ->Program[size_t(id)]->DATA = image.Render_Obj();
    }
    // The program chosen in the bank, then EDIT on the main window.
    static PrgCOMM& edit(int id) {
        CommandModule::Select_Program(0, id, false);
        CanvasEvents::click(*VMAIN::instance().BankCnt()->ButEDIT, 5, 5);
        PrgCOMM* w = PrgCOMM::ifOpen();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    static ButtonLayerClass& row(PrgCOMM& w, int layer) { return *w.LSUM()->LYR(layer); }

    // The row shows the layer: name, keymaps (the second only in stereo), gain,
    // key zone and both envelopes.
    static void expectRow(PrgCOMM& w, int layer, const Look& look, const QString& keymap1,
                          const QString& keymap2) {
        SCOPED_TRACE(look.name);
        const ButtonLayerClass& b = row(w, layer);
        EXPECT_FALSE(b.isHidden());
        EXPECT_EQ(b.CapName, QString::fromLatin1(look.name));
        EXPECT_EQ(b.CapGain, QStringLiteral("%1 dB").arg(look.level));
        EXPECT_EQ(b.CapKeyMap[0], keymap1);
        EXPECT_EQ(b.CapKeyMap[1], keymap2);
        EXPECT_EQ(b.KeyL, look.low);
        EXPECT_EQ(b.KeyR, look.high);
        // The envelope's corners for the times the layers here hold.
        const auto corners = [](const std::array<int, 15>& ax) { return std::array{ax[5], ax[7], ax[9]}; };
        const auto expected = [](int d, int a, int r) {
            const struct {
                std::array<int, 3> times, corners;
            } known[] = {{{0, 0, 0}, {1, 1, 1}},
                         {{100, 100, 100}, {10, 19, 28}},
                         {{255, 255, 255}, {25, 49, 73}},
                         {{10, 20, 30}, {1, 2, 4}}};
            for (const auto& k : known)
                if (k.times == std::array{d, a, r})
                    return k.corners;
            ADD_FAILURE() << "no corners known for " << d << ", " << a << ", " << r;
            return std::array{0, 0, 0};
        };
        EXPECT_EQ(corners(b.AX1), expected(look.asr[0], look.asr[1], look.asr[2]));
        EXPECT_EQ(corners(b.AX2), expected(look.asr[3], look.asr[4], look.asr[5]));
    }
    void expectStack(PrgCOMM& w) {
        expectRow(w, 0, kStack[0], "130 Piano L", "");
        expectRow(w, 1, kStack[1], "131 Strings L", "132 Strings R");
        expectRow(w, 2, kStack[2], "45 Pad Air", "");
        EXPECT_EQ(w.LSUM()->L_Count, 2);
        EXPECT_TRUE(row(w, 3).isHidden());
    }
};

} // namespace

// With no instrument there, the working copy's program fills the rows, both
// when the window opens on it and when the open window follows the next
// program chosen.
TEST_F(ProgramCommonLayerRows, TheWorkingCopysProgramFillsEveryRowOffline) {
    PrgCOMM& w = edit(1);
    EXPECT_EQ(w.LCD()->Caption[3], QStringLiteral("Layers: 3"));
    expectStack(w);
    Gallery::Render(w, QStringLiteral("PrgCOMM_Offline"));

    CommandModule::Select_Program(0, 2, false);
    EXPECT_EQ(w.LCD()->Caption[3], QStringLiteral("Layers: 2"));
    expectRow(w, 0, kDuo[0], "7 ", "");
    expectRow(w, 1, kDuo[1], "8 ", "");
    EXPECT_TRUE(row(w, 2).isHidden());

    CommandModule::Select_Program(0, 1, false);
    expectStack(w);
}

// A layer pasted, renamed or sent by the instrument shows on its row whole.
TEST_F(ProgramCommonLayerRows, AWholeLayerChangedShowsOnItsRow) {
    PrgCOMM& w = edit(1);
    ASSERT_NO_FATAL_FAILURE(expectStack(w));

    // Layer 1 pasted over layer 3.
    const QByteArray first = EditObjects::Read().layer(0, 0)->MLbL.toByteArray();
    ASSERT_TRUE(Paste_Module_Layer::Paste_Layer_Fun_One(0, 2, 1, first));
    expectRow(w, 2, kStack[0], "130 Piano L", "");

    // Layer 2 renamed.
    ASSERT_TRUE(
        RenWin::Rename(QStringLiteral("LayerEdit"), 1, RenWin::NameBytes(QStringLiteral("Dark Strings"))));
    EXPECT_EQ(row(w, 1).CapName, QStringLiteral("Dark Strings"));
    EXPECT_EQ(row(w, 1).CapGain, QStringLiteral("-6 dB"));

    // The instrument's layer 2: the other program's first layer.
    const QByteArray rhodes = program("Duo", kDuo, 40).layerPart(0);
    ASSERT_TRUE(NQ1_MIDI_Declarations_Module::FIFO->Receive_Edit_Layer(0, 1, rhodes));
    expectRow(w, 1, kDuo[0], "7 ", "");
}

// Notes played into the program mark the strip while the window is in front;
// the marks go one second after the last note.
TEST_F(ProgramCommonLayerRows, NoteMarksGoASecondAfterTheLastNote) {
    TestSupport::ManualTime time;
    PrgCOMM& w = edit(1);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    ASSERT_EQ(D::Accept_Note, 1);
    NoteIndClass& marks = *w.LSUM()->NoteInd();
    const auto marked = [&](int note) {
        return CanvasEvents::render(marks).pixel(NoteIndClass::MarkX(note), 0) == qRgb(0, 0xFF, 0xFF);
    };
    const auto play = [](int note) {
        NQ1_MIDI_Module::SysexFilter(MidiRig::bytes({0x90, note, 100}));
        ASSERT_TRUE(MidiRig::waitFor([] { return NQ1_MIDI_Module::PRMC.empty(); }));
    };
    play(60);
    ASSERT_TRUE(MidiRig::waitFor([&] { return marked(60); }));
    time.Advance(600);
    play(64);
    ASSERT_TRUE(MidiRig::waitFor([&] { return marked(64); }));
    time.Advance(600);
    EXPECT_TRUE(marked(60)) << "a second after the first note, not after the last";
    time.Advance(400);
    EXPECT_FALSE(marked(60));
    EXPECT_FALSE(marked(64));
}
