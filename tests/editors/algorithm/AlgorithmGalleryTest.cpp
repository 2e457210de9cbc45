// The algorithm windows after the real start-up, opened from their commands,
// with a layer whose algorithm arrives through the reply path.
#include "state/Declaration_Module.h"
#include "editors/algorithm/AlgBank.h"
#include "editors/algorithm/AlgWin.h"
#include "editors/layer/panels/LRC_DRALCon.h"
#include "editors/layer/LAYR.h"
#include "files/NQ1Class.h"
#include "midi/FIFOClass.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/Sent_Module.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjAlgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "params/ModToVP_module.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/ProgramFixtures.h"
#include "support/StartedProgramFixture.h"
#include "ui/widgets/canvas/AlgClass.h"
#include "ui/widgets/grids/AlgGridClass.h"
#include "ui/widgets/values/ButtonInOutClass.h"
#include "ui/widgets/virtual/VtXCCont.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
constexpr int kChannel = 4;
constexpr int kShown = 2;

// An algorithm record: join bytes, the sources of inputs A and B per stage
// in the record's numbering (10 input 0, 2 + 2j the output of the block
// ending at slot j), the stages with two inputs and the outputs flags.
QByteArray Record(std::array<int, 3> joins, std::array<std::array<int, 2>, 5> sources, std::array<int, 5> ins,
                  std::array<int, 4> outs) {
    // Bytes 0 and 4 are set nowhere below, so they rely on the zero fill.
    QByteArray r(24, '\0');
    for (int k = 0; k < 3; ++k)
        r[1 + k] = char(joins[size_t(k)]);
    for (int s = 0; s < 5; ++s) {
        // Each stage has a pair of source bytes: stage 0 at 5 and 6, stage 4 at 13 and 14, right
        // before the input counts that begin at 15.
        r[5 + 2 * s] = char(sources[size_t(s)][0]);
        r[6 + 2 * s] = char(sources[size_t(s)][1]);
    }
    for (int s = 0; s < 4; ++s) {
        r[15 + s] = char(ins[size_t(s)]);
        r[20 + s] = char(outs[size_t(s)]);
    }
    // The fifth stage has an input count but no outputs flag, so it stays out of the loop above.
    // Its count takes byte 19, between the other counts (15 to 18) and the flags (20 to 23).
    r[19] = char(ins[4]);
    return r;
}

// Turns a plain record into the encoded form that the reply path receives. The record is first
// widened with zeros to the 51 values handed to the encoder.
QByteArray Packed(const QByteArray& record) {
    std::vector<int> values;
    // The cast keeps bytes of 0x80 and above positive where plain char is signed.
    for (char c : record)
        values.push_back(static_cast<unsigned char>(c));
    values.resize(51, 0);
    return MIDI_codec_Module::Data_EnCode(values, 28);
}

// No joins, so four one-slot blocks. Stages 0 and 2 have two inputs: stage 2 takes A from 4, the
// block ending at slot 1 (2 + 2 * 1), and B from 10, input 0.
const QByteArray kLayout0 =
    Record({0, 0, 0}, {{{10, 1}, {2, 0}, {4, 10}, {6, 0}, {8, 0}}}, {1, 0, 1, 0, 0}, {0, 0, 0, 0});
// A join byte of 2 counts as a set bit of the layout number: {2, 0, 2} gives 1 + 0 + 4 = 5, two
// blocks over slots 0-1 and 2-3. Stage 2 reads source 4, the block ending at slot 1; the skipped
// stages 1 and 3 keep zeros.
const QByteArray kLayout5 =
    Record({2, 0, 2}, {{{10, 0}, {0, 0}, {4, 0}, {0, 0}, {8, 9}}}, {0, 0, 0, 0, 1}, {0, 1, 0, 1});
// The joins of kLayout5, but with one input at the last stage and no outputs flags set.
const QByteArray kTwoBandPasses =
    Record({2, 0, 2}, {{{10, 0}, {0, 0}, {4, 0}, {0, 0}, {8, 0}}}, {0, 0, 0, 0, 0}, {0, 0, 0, 0});
// All three joins set give 1 + 2 + 4 = 7, one block over the four slots. Its output is source 8 (2
// + 2 * 3), which the last stage reads.
const QByteArray kLayout7 =
    Record({2, 2, 2}, {{{10, 1}, {0, 0}, {0, 0}, {0, 0}, {8, 9}}}, {1, 0, 0, 0, 1}, {0, 0, 0, 1});

class AlgorithmGallery : public StartedProgram::Fixture {
protected:
    // The base set-up comes first, since it starts the program whose shared state is then filled:
    // a three-layer program in the channel's edit slot, with kShown as the current layer.
    void SetUp() override {
        StartedProgram::Fixture::SetUp();
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(3));
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        D::CUR_CHANNEL = kChannel;
        D::CUR_LAYER = kShown;
        for (int l = 0; l < 3; ++l)
            program->Display_Layer(kChannel, l);
    }
    // An entry is null when its window is not open, as after a test that closed it itself.
    std::vector<QWidget*> WindowsToClose() override { return {AlgWin::ifOpen(), AlgBank::ifOpen()}; }

    // The layer's blocks run these functions; then the algorithm arrives.
    static void receive(const QByteArray& record, std::array<int64_t, 4> functions) {
        // Filled before the reply, so that whatever the reply builds from the functions, such as
        // the block captions, finds the new numbers and not those of the case before.
        for (int b = 0; b < 4; ++b)
            ModToVP_module::Box(b)[kChannel][kShown][14] = functions[size_t(b)];
        NQ1_MIDI_Declarations_Module::FIFO->Receive_Edit_Alg(kChannel, kShown, Packed(record));
    }
};

} // namespace

// One window stays open through all the cases, so each reply has to replace the picture of the one
// before. An empty caption0 means that the caption is not checked for that case.
TEST_F(AlgorithmGallery, AlgorithmEditAtThreeLayouts) {
    ASSERT_TRUE(Commands::IsBound(Commands::Names::AlgorithmEditor));
    Commands::Run(Commands::Names::AlgorithmEditor);
    AlgWin* w = AlgWin::ifOpen();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* name;
        QByteArray record;
        std::array<int64_t, 4> functions;
        int64_t layout;
        QString caption0;
    };
    const Case cases[] = {
        {"AlgWin_Layout0", kLayout0, {75, 70, 76, 70}, 0, QStringLiteral("XFADE")},
        {"AlgWin_Layout5", kLayout5, {8, 0, 3, 0}, 5, QString()},
        {"AlgWin_Layout7", kLayout7, {110, 0, 0, 0}, 7, QString()},
    };
    for (const Case& c : cases) {
        receive(c.record, c.functions);
        // Fetched again after every reply: this copy of the pointer would not follow if a later
        // reply put another object in AlgCnt.
        const auto alg = Alg_Fun_Module::AlgCnt;
        ASSERT_TRUE(alg);
        EXPECT_EQ(alg->AlgTypeNo, c.layout) << c.name;
        if (!c.caption0.isEmpty()) {
            EXPECT_EQ(alg->Caption[0], c.caption0) << c.name;
        }
        const QImage image = Gallery::Render(*w, QString::fromLatin1(c.name));
        ExpectNoTextCut(w);
        EXPECT_EQ(image.size(), QSize(AlgWin::kWidth, AlgWin::kHeight));
        EXPECT_EQ(w->AlgC().geometry(), QRect(33, 16, 464, 90));
        EXPECT_EQ(w->INNO(4).Value, alg->NoIns[4]) << c.name;
    }
    EXPECT_EQ(w->AlgB(5).geometry(), QRect(33 + 59 * 5, 113, 50, 16));
    EXPECT_EQ(w->CSS_0(4).geometry(), QRect(530, 81, 80, 13));
}

// The edit-algorithm sender given no algorithm sends the layer's present
// one as the diagram shows it; the shared diagram follows its layer's
// algorithms also once no algorithm view is open, so that is never an older one.
TEST_F(AlgorithmGallery, TheSenderPacksTheAlgorithmTheDiagramShows) {
    Commands::Run(Commands::Names::AlgorithmEditor);
    AlgWin* w = AlgWin::ifOpen();
    ASSERT_NE(w, nullptr);
    receive(kLayout5, {8, 0, 3, 0});
    ASSERT_EQ(Alg_Fun_Module::AlgCnt->AlgTypeNo, 5);
    w->close();
    // Runs pending deferred deletions now; without an event loop turn, a closed window waiting for
    // its deletion could still be there at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(AlgWin::ifOpen(), nullptr);
    receive(kLayout7, {110, 0, 0, 0});
    EXPECT_EQ(Alg_Fun_Module::AlgCnt->AlgTypeNo, 7) << "no view open, the diagram follows its layer";

    NQ1ProgClass& program = *Program_Banks_Module::NQ1EDIT[kChannel];
    // A copy taken before the send, to compare with the tables after it.
    const AlgTables before = program.LAY_X[kShown]->Tables();
    // The empty third argument makes the sender build the algorithm itself. The result is read
    // back below from the layer's Alg_Data.
    Sent_Module::Send_Edit_Alg(kChannel, kShown, {}, 1, false);
    const MemoryBlock sent =
        MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(program.Alg_Data[kShown]));
    ASSERT_GE(sent.size(), 24);
    // Rebuilds the layout number from the join bytes: 2, 2, 2 gives 1 + 2 + 4 = 7. The layout
    // received while the window was open would give 5, and its byte 15 would be 0 instead of 1.
    EXPECT_EQ(sent.byteAt(1) / 2 + 2 * (sent.byteAt(2) / 2) + 4 * (sent.byteAt(3) / 2), 7);
    EXPECT_EQ(sent.byteAt(15), 1) << "stage 0 with two inputs, as layout 7 came";
    // Records number their sources differently from the tables, so packing must not leave the
    // converted numbers in the layer.
    EXPECT_EQ(program.LAY_X[kShown]->Tables().ConnectIN, before.ConnectIN) << "the tables stay in table form";
}

TEST_F(AlgorithmGallery, AlgorithmBankWithUsage) {
    const auto& store = D::NQ1OBJ;
    ASSERT_TRUE(store);
    // The store takes plain records, not packed ones. By remainder, ids 3, 9 and 12 get layout 0,
    // ids 1 and 13 layout 5, and ids 2, 5 and 8 layout 7.
    for (int id : {1, 2, 3, 5, 8, 9, 12, 13})
        store->Alg[size_t(id)]->DATA = MemoryBlock::fromByteArray(id % 3 == 0   ? kLayout0
                                                                  : id % 3 == 1 ? kLayout5
                                                                                : kLayout7);
    ObjProgramClass& p = *store->Program[4100];
    // Sized to reach just past the start of layer index 3, so that layers 0 to 2 have their room
    // before single bytes are set.
    p.DATA = MemoryBlock(int(ObjProgramClass::OF_Layer(3)) + 1);
    p.ReName("Strings");
    p.DATA.setByte(60, 3);
    const int64_t at = ObjProgramClass::OF_Layer(2);
    p.DATA.setByte(int(at + 160), 5);
    // The same 5 as in the stored program's layer index 2, so the usage list has one match to
    // find: program 4100, shown as Layer 3 because the text counts layers from one.
    New_ProgramModule::PRG_LAY(kChannel, kShown, 300) = 5;
    ASSERT_TRUE(Commands::IsBound(Commands::Names::LayerAlgorithmBank));
    Commands::Run(Commands::Names::LayerAlgorithmBank, kShown);
    AlgBank* w = AlgBank::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Algorithm Bank (Layer 3)"));
    w->ButU_Click();
    EXPECT_EQ(w->EditF().toPlainText(), QStringLiteral("4100  Strings:  Layer 3\n"));
    const QImage image = Gallery::Render(*w, QStringLiteral("AlgBank_Usage"));
    ExpectNoTextCut(w);
    // Showing the usage widens the window, hence kUsageWidth here.
    EXPECT_EQ(image.size(), QSize(AlgBank::kUsageWidth, AlgBank::kHeight));
    EXPECT_EQ(w->AlgGrid().geometry(), QRect(11, 25, 185, 420));
}

// Two blocks with functions show their controls; a source naming a MIDI
// controller shows its knob.
TEST_F(AlgorithmGallery, DspPanelWithTwoFunctions) {
    ModToVP_module::Mod_A_Box[kChannel][kShown][4] = 1; // Source 1: the mod wheel
    ModToVP_module::Mod_C_Box[kChannel][kShown][9] = 60;
    LAYR& layr = LAYR::instance();
    // Deletes the layer window however the test ends, also when an ASSERT returns early. It is
    // declared before the panel pointer and the image, so it is destroyed after them.
    struct Closed {
        ~Closed() {
            if (LAYR::exists())
                delete &LAYR::instance();
        }
    } closed;
    layr.Edit_Layer(kShown, true);
    // Each function number stands at the first slot of its two-slot block, 0 and 2; slots 1 and 3
    // stay 0. The layer is already open for editing, so the reply has a panel to update.
    receive(kTwoBandPasses, {3, 0, 3, 0});
    auto* panel = layr.findChild<LRC_DRALCon*>(QStringLiteral("LRC_DRAL"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Alg_Fun_Module::DSPType[0][0], QStringLiteral("BP Freq"));
    EXPECT_EQ(Alg_Fun_Module::DSPType[2][0], QStringLiteral("BP Freq"));
    EXPECT_TRUE(New_ProgramModule::VTXLAY[400]->Visible);
    EXPECT_TRUE(New_ProgramModule::VTXLAY[604]->Visible);
    // A two-slot function's second half takes the column of the slot it spans.
    EXPECT_EQ(Alg_Fun_Module::DSPType[1][0], QStringLiteral("BP Width"));
    EXPECT_TRUE(New_ProgramModule::VTXLAY[500]->Visible);
    EXPECT_TRUE(panel->CC_Cnt(0).Visible);
    EXPECT_EQ(panel->CC_Cnt(0).caption, QStringLiteral("Mod Wheel"));
    EXPECT_EQ(panel->CC_Cnt(0).CC_NO, 1);
    EXPECT_FALSE(panel->CC_Cnt(7).Visible) << "source 60 is no MIDI controller";
    const QImage image = Gallery::Render(*panel, QStringLiteral("LRC_DRAL_TwoFunctions"));
    ExpectNoTextCut(panel);
    EXPECT_EQ(image.size(), QSize(LRC_DRALCon::kWidth, LRC_DRALCon::kHeight));
}
