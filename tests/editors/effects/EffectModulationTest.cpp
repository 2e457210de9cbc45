// The effect modulation window as the running program opens and uses it: the
// real start-up, the chain editor's "Modulation", a fake instrument on the
// loopback that holds a six-box chain with two routings and an information
// page, and applies the modulation edits it is sent.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "model/EditChains.h"
#include "windows/frame/OperationWindow.h"
#include "model/FXALGModule.h"
#include "model/FXChainClass.h"
#include "model/FxModRoutings.h"
#include "model/ObjFXChainClass.h"
#include "editors/effects/FXMODWin.h"
#include "editors/effects/FXModControls.h"
#include "editors/effects/FXRackCon.h"
#include "editors/effects/FXSelect.h"
#include "editors/effects/FXVPClass.h"
#include "editors/effects/FXWin.h"
#include "editors/effects/New_FXModule.h"
#include "editors/effects/RecFX.h"
#include "ui/widgets/values/RenameContainer.h"
#include "files/NQ1Class.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "model/StoredImage.h"
#include "params/FX_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/ChainEditorRig.h"
#include "support/ChainFixture.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/MidiRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"
#include "support/TestClock.h"
#include "support/TextFits.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/EnvASRClass.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/HSlider.h"
#include "ui/widgets/virtual/VtXCCont.h"
#include "ui/widgets/virtual/VtXVirFXMCont.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace D = Declaration_Module;
namespace M = New_FXModule;
using ChainFixture::Box;

constexpr int kChain = 35;

void moveTo(QWidget& w, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

QByteArray hex(const QByteArray& b) {
    return b.toHex(' ').toUpper();
}

class EffectModulation : public ChainEditorRig<DumpInstrument> {
protected:
    void SetUp() override {
        ChainFixture::HoldModulated(synth, 0, kChain, "Big Hall Chain", ChainFixture::SixBoxes());
        StartProgram();
        if (HasFatalFailure())
            return;
        const char* presets[] = {"Big Hall",    "Studio EQ",   "Wide Chorus",
                                 "Small Plate", "Slow Chorus", "Air EQ"};
        for (int i = 0; i < 6; ++i)
            D::NQ1OBJ->FX_Box[size_t(300 + i)]->CopyFrom(
                ChainFixture::StoredPresetImage(presets[i], ChainFixture::SixBoxes()[size_t(i)].algorithm));
        D::CUR_CHANNEL = 0;
        M::RereadMs = 20;
    }
    void TearDown() override {
        FX_Module::FXCHANGED = false;
        if (FXMODWin::exists())
            delete &FXMODWin::instance();
        if (FXWin::exists())
            delete &FXWin::instance();
        if (FXSelect::exists())
            delete &FXSelect::instance();
        M::RereadMs = 200;
        StopProgram();
    }

    // The insert chain's editor, then its "Modulation", until the routings and the information page are
    // shown.
    FXMODWin& openModulation() {
        Commands::Run(Commands::Names::EffectChainChooser, 503, 0, 0, int64_t(0));
        EXPECT_TRUE(FXSelect::exists());
        emit FXSelect::instance().ButEDIT().Click();
        EXPECT_TRUE(FXWin::exists());
        FXWin& editor = FXWin::instance();
        EXPECT_TRUE(
            MidiRig::waitFor([&] { return chain().NoOfBoxes == 6 && editor.FXRack(5).RACKID == 600; }));
        emit editor.ButC(6).Click();
        EXPECT_TRUE(FXMODWin::exists());
        FXMODWin& w = FXMODWin::instance();
        EXPECT_TRUE(MidiRig::waitFor([&] { return w.FXMOD().Rows().InfoON[1]; }));
        return w;
    }
    FXChainClass& chain() { return *D::EditChain(kChain); }
    MemoryBlock instrumentBlock() {
        const auto payload = synth.part(DumpInstrument::Key(0, 13, 0, 0, kChain));
        return payload ? MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(payload->mid(20)))
                       : MemoryBlock();
    }
    QString sentSince(size_t from) const {
        QStringList sent;
        for (size_t i = from; i < synth.received().size(); ++i)
            sent << QString::fromLatin1(hex(synth.received()[i]));
        return sent.join(QStringLiteral(", "));
    }
    // Until what the program sent has arrived, and no read of the chain is
    // due or under way.
    void settle() {
        const auto idle = [] { return !M::RereadPending() && !RecFX::Running(); };
        for (;;) {
            TestSupport::SettleLog([&] { return synth.received().size(); });
            if (idle())
                return;
            if (!MidiRig::waitFor(idle)) {
                ADD_FAILURE() << "a read of the chain never ended";
                return;
            }
        }
    }
    // What the program sent has arrived.
    void settleLog() {
        TestSupport::SettleLog([&] { return synth.received().size(); });
    }
    // Requests of the chain block (area 13, part 0) of the insert chain.
    int chainRequestsSince(size_t from) const {
        int n = 0;
        for (size_t i = from; i < synth.received().size(); ++i)
            if (hex(synth.received()[i]) == "F0 07 46 03 00 0D 00 00 00 00 23 00 F7")
                ++n;
        return n;
    }

    ScopedValue<std::array<int64_t, M::kFieldSlots>> fieldValues{M::VTX_FXF};
    ScopedValue<std::array<int64_t, M::kFieldSlots>> rowValues{M::VTX_FXM};
    ScopedValue<std::array<int, 33>> boxNum{M::MOD_BoxNum};
    ScopedValue<std::array<int, 33>> boxId{M::MOD_BoxFXID};
    ScopedValue<std::array<int, 33>> parPerBox{M::MOD_ParPerBox};
    ScopedValue<int> nob{M::MOD_NOB};
};

} // namespace

// "Modulation" opens "FX Mods" on the routing page with the chain's routings,
// the information labels and the controller knobs of the rows they feed.
TEST_F(EffectModulation, ModulationOpensTheWindowWithTheRoutingsAndTheirInformation) {
    FXMODWin& w = openModulation();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("FX Mods"));
    EXPECT_EQ(w.size(), QSize(821, 422));
    QStringList captions;
    for (int i = 0; i < 6; ++i)
        captions << w.Button(i).Caption;
    EXPECT_EQ(captions.join('|'), QStringLiteral("Modulation|ASR 1 - 2|LFO 1 - 2|Functions|Receive|Write"));
    EXPECT_EQ(w.ExitC().Caption, QStringLiteral("OK"));
    EXPECT_EQ(w.ExitC().y(), 422 - 40);
    EXPECT_EQ(w.FXFUN().x(), -512);
    EXPECT_FALSE(w.FX_ASR().isVisible());
    // The row fields: bevelled boxes, knobs with a 100-wide value text aligned 1.
    for (const int r : {0, 1, 29}) {
        SCOPED_TRACE(r);
        for (const int box : {r, 30 + r, 90 + r})
            EXPECT_TRUE(M::VTXFXM(box)->HasBevel) << box;
        EXPECT_EQ(M::VTXFXM(r)->Align, 1);
        EXPECT_EQ(M::VTXFXM(30 + r)->Align, 0);
        for (const int knob : {60 + r, 120 + r}) {
            EXPECT_FALSE(M::VTXFXM(knob)->HasBevel) << knob;
            EXPECT_EQ(M::VTXFXM(knob)->ValueLabWidth, 100) << knob;
            EXPECT_EQ(M::VTXFXM(knob)->Align, 1) << knob;
        }
    }
    // Row 1 acts on box 1, parameter 1, from the mod wheel; row 2 on box 3 from the foot.
    EXPECT_EQ(M::VTXFXM(0)->getValue(0, 0), 0);
    EXPECT_EQ(M::VTXFXM(30)->getValue(0, 0), 1);
    EXPECT_EQ(M::VTXFXM(60)->getValue(0, 0), 10);
    EXPECT_EQ(M::VTXFXM(90)->getValue(0, 0), 1);
    EXPECT_EQ(M::VTXFXM(120)->getValue(0, 0), 20);
    EXPECT_EQ(M::VTXFXM(1)->getValue(0, 0), 2);
    EXPECT_EQ(M::VTXFXM(121)->getValue(0, 0), 30);
    EXPECT_TRUE(M::VTXFXM(30)->Visible);
    EXPECT_FALSE(M::VTXFXM(32)->Visible) << "a row without a box shows its box field alone";
    EXPECT_EQ(M::VTXFXM(2)->getValue(0, 0), -1);
    EXPECT_EQ(M::VTXFXM(0)->ValueText(0, 0), QStringLiteral("Box 1:   Big Hall"))
        << "the preset's name, without the number its rack shows";
    EXPECT_EQ(M::VTXFXM(30)->ValueText(0, 0), QStringLiteral("Par 1"));
    FXModRows& rows = w.FXMOD().Rows();
    EXPECT_TRUE(rows.InfoON[0]);
    EXPECT_EQ(w.FXMOD().INFOFX.FX_String[size_t(rows.InfoStrNo[0])], QByteArray("Wet Amount"));
    EXPECT_EQ(w.FXMOD().INFOFX.FX_String[size_t(rows.InfoStrNo[1])], QByteArray("Foot Swell"));
    EXPECT_FALSE(rows.InfoON[2]);
    EXPECT_TRUE(rows.CC_Cnt(0).Visible);
    EXPECT_EQ(rows.CC_Cnt(0).CC_NO, 1);
    EXPECT_EQ(rows.CC_Cnt(1).caption, QStringLiteral("Foot"));
    EXPECT_FALSE(rows.CC_Cnt(2).Visible);
}

// The routing report of a stored chain reads the modulation window's row
// controls: a line per routing the stored chain uses, in routing order, each
// begun with the line end, with what the row's five fields show.
TEST_F(EffectModulation, TheRoutingReportOfAStoredChainReadsTheRowsTexts) {
    openModulation();
    ScopedValue<QString> lineEnd{D::NL, QStringLiteral("\n")};
    ObjFXChainClass stored;
    stored.CopyFrom(ChainFixture::StoredChainImage("Stored Chain", ChainFixture::SixBoxes()));
    stored.Set_Par_Box(1);
    for (int i = 0; i < 30; ++i)
        stored.storeChainParameter(50 + 10 * i, -1);
    EXPECT_EQ(M::FX_MODX(stored), QString()) << "no routing in use";
    stored.storeChainParameter(50, 0);  // routing 0 on box 1
    stored.storeChainParameter(60, 2);  // routing 1 on box 3
    stored.storeChainParameter(290, 4); // routing 24 on box 5
    // Rows 1 and 2 show the edited chain's routings; row 25 is empty in the window.
    EXPECT_EQ(M::FX_MODX(stored), QStringLiteral("\nB o x  Box 1:   Big Hall Par 1 10 Mod Wheel 20"
                                                 "\nB o x  Box 3:   Wide Chorus Par 0 0 Foot 30"
                                                 "\nB o x  NONE  0 OFF 0"));
    EXPECT_EQ(FX_Module::f_MOD_BoxNum[24], 4) << "the stored chain's routings are decoded";
    EXPECT_EQ(M::VTXFXM(0)->ValueText(0, 0), QStringLiteral("Box 1:   Big Hall")) << "the window is left as it was";
}

// Every modulation edit is stored in the chain block and sent as one exact
// message on the chain's address (insert: class 7, bus 3); the instrument holds it after.
TEST_F(EffectModulation, EachEditStoresInTheChainBlockAndSendsTheExactMessage) {
    openModulation();
    struct Case {
        const char* what;
        int offset;
        int value;
        int exception;
        const char* bytes;          // what goes out after the class and bus
        const char* stored;         // the block's bytes at offset, hex
        const char* held = nullptr; // what the instrument holds there, when not the same
    };
    const Case cases[] = {
        {"function 3 input b = 7", 45, 7, 0, "B0 70 02, B0 71 02, B0 72 02, B0 76 40, B0 77 07", "07"},
        {"function 1 operation", 35, 5, 0, "B0 70 02, B0 71 00, B0 72 00, B0 76 40, B0 77 05", "05"},
        {"ASR 1 release", 25, 200, 0, "B0 70 01, B0 71 00, B0 72 04, B0 76 41, B0 77 48", "C8"},
        {"LFO 2 shape", 16, 3, 0, "B0 70 00, B0 71 01, B0 72 03, B0 76 40, B0 77 03", "03"},
        {"LFO 1 rate control", 4, 2, 0, "B0 70 00, B0 71 00, B0 72 02, B0 76 40, B0 77 02", "02"},
        {"adjust -5 on row 0", 54, -5, 0, "B0 70 03, B0 71 00, B0 72 02, B0 76 3F, B0 77 7B", "FF FB"},
        {"parameter 300 on row 0", 52, 300, 0, "B0 70 03, B0 71 00, B0 72 01, B0 76 42, B0 77 2C", "01 2C"},
        {"source of row 13", 186, 4, 0, "B0 70 03, B0 71 0D, B0 72 03, B0 76 40, B0 77 04", "00 04"},
        {"box 3 on row 4, counted from 1", 90, 2, 0, "B0 70 03, B0 71 04, B0 72 00, B0 76 40, B0 77 03",
         "00 02"},
        {"no box on row 5", 100, -1, 0, "B0 70 03, B0 71 05, B0 72 00, B0 76 40, B0 77 00", "FF FF"},
        {"depth 20 with a doubling code", 58, 20, 1030, "B0 70 03, B0 71 00, B0 72 04, B0 76 40, B0 77 28",
         "00 14", "00 28"},
        {"a byte the instrument edits not alone", 9, 9, 0, "", "09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NRPN_Module::Reset_NRPNs();
        const size_t before = synth.received().size();
        ASSERT_TRUE(chain().UpdChain(c.offset, c.value, c.exception));
        const int width = QByteArray(c.stored).size() > 2 ? 2 : 1;
        EXPECT_EQ(hex(chain().DAT_C.mid(c.offset, width).toByteArray()), QByteArray(c.stored));
        if (c.bytes[0] == '\0') {
            settleLog();
            EXPECT_EQ(sentSince(before), QString());
            continue;
        }
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.received().size() >= before + 7; }));
        EXPECT_EQ(sentSince(before), QStringLiteral("B0 6E 07, B0 6F 03, ") + QString::fromLatin1(c.bytes));
        EXPECT_EQ(hex(instrumentBlock().mid(c.offset, width).toByteArray()),
                  QByteArray(c.held ? c.held : c.stored))
            << "the instrument holds the edit";
    }
    // The chain's class and first address: a layer's chain, aux 2, and a chain without edits.
    struct Address {
        int chain;
        int layer;
        const char* prefix;
    };
    const Address addresses[] = {
        {5, 2, "B0 6E 08, B0 6F 02, "},
        {33, 0, "B0 6E 07, B0 6F 01, "},
        {34, 0, nullptr},
    };
    for (const Address& a : addresses) {
        SCOPED_TRACE(a.chain);
        ScopedValue<int> current{ObjectModule::Cur_Chain, a.chain};
        ScopedValue<int> layerNow{D::CUR_LAYER, a.layer};
        NRPN_Module::Reset_NRPNs();
        // The chain has arrived: edits of it are taken.
        ASSERT_TRUE(D::EditChain(a.chain)->SetChain(
            ChainFixture::ChainPayload("Addressed", ChainFixture::SixBoxes()), a.chain));
        const size_t before = synth.received().size();
        ASSERT_TRUE(D::EditChain(a.chain)->UpdChain(54, -5, 0));
        EXPECT_EQ(hex(D::EditChain(a.chain)->DAT_C.mid(54, 2).toByteArray()), QByteArray("FF FB"));
        if (!a.prefix) {
            settleLog();
            EXPECT_EQ(sentSince(before), QString());
            continue;
        }
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.received().size() >= before + 7; }));
        EXPECT_EQ(sentSince(before), QString::fromLatin1(a.prefix) +
                                         QStringLiteral("B0 70 03, B0 71 00, B0 72 02, B0 76 3F, B0 77 7B"));
    }
    EXPECT_EQ(chain().ModAdj[0], -5);
    EXPECT_EQ(chain().ModNo[0], 300);
    EXPECT_EQ(chain().ModExists[4], 2);
    EXPECT_EQ(chain().ModExists[5], -1);
    EXPECT_FALSE(chain().UpdChain(90, 16, 0)) << "no box 17";
    EXPECT_FALSE(chain().UpdChain(25, 256, 0)) << "a byte field takes a byte";
}

// The rack, a function input and a routing adjust set on their controls; a
// rack edit on aux 2 goes out as class 7, bus 1 and lands in the box block.
TEST_F(EffectModulation, ControlsRouteTheirEditsWithTheChainsAddress) {
    FXMODWin& w = openModulation();
    NRPN_Module::Reset_NRPNs();
    size_t before = synth.received().size();
    w.Arrange(2);
    M::VTXFXF(118)->PutValue(0, 0, 7);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.received().size() >= before + 7; }));
    EXPECT_EQ(sentSince(before),
              QStringLiteral("B0 6E 07, B0 6F 03, B0 70 02, B0 71 02, B0 72 02, B0 76 40, B0 77 07"));
    EXPECT_EQ(chain().DAT_C.byteAt(45), 7);
    EXPECT_EQ(M::VTX_FXF[118], 7);
    EXPECT_EQ(w.FXFUN().SliD(118).Value(), 133) << "the input's slider follows, held to its range";
    // The sliders run from source 133 to 251; a drag to the end sets the input.
    for (int slot = 112; slot <= 119; ++slot) {
        EXPECT_EQ(w.FXFUN().SliD(slot).Min(), 133) << slot;
        EXPECT_EQ(w.FXFUN().SliD(slot).Max(), 251) << slot;
    }
    HSlider& first = w.FXFUN().SliD(112);
    CanvasEvents::press(first, 2, 6);
    CanvasEvents::drag(first, first.width() + 40, 6);
    CanvasEvents::release(first, first.width() + 40, 6);
    EXPECT_EQ(first.Value(), 251);
    EXPECT_EQ(chain().DAT_C.byteAt(36), 251);
    EXPECT_TRUE(MidiRig::waitFor([&] { return synth.editValue({0, 7, 3, 2, 0, 1}) == 251; }));
    EXPECT_TRUE(FX_Module::FXCHANGED);

    // Aux 2's rack: chain 33, box 2, index 5, value -3.
    ObjectModule::Cur_Chain = 33;
    ASSERT_TRUE(
        D::EditChain(33)->SetChain(ChainFixture::ChainPayload("Aux Two", ChainFixture::SixBoxes()), 33));
    ASSERT_TRUE(D::EditChain(33)->SetChainBox(ChainFixture::BoxPayload(ChainFixture::SixBoxes()[2]), 2));
    NRPN_Module::Reset_NRPNs();
    before = synth.received().size();
    ASSERT_TRUE(M::FX_ValueChanged(ChainRef{33}, 2, 5, -3));
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.received().size() >= before + 7; }));
    EXPECT_EQ(sentSince(before),
              QStringLiteral("B0 6E 07, B0 6F 01, B0 70 04, B0 71 02, B0 72 05, B0 76 3F, B0 77 7D"));
    EXPECT_EQ(D::EditChain(33)->BoxValue(2, 5), -3) << "rack edits are kept in the box block";
}

// A box change resets the row's parameter, adjust and depth, sends them, and
// reads the chain again once, under the transfer window; a press or choice
// that changes nothing reads nothing.
TEST_F(EffectModulation, ABoxChangeReadsTheChainAgainOnce) {
    FXMODWin& w = openModulation();
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    settle();
    NRPN_Module::Reset_NRPNs();
    const size_t before = synth.received().size();
    M::VTXFXM(3)->PutValue(0, 0, 2); // row 4 onto box 3 (Stereo Chorus, six parameters)
    EXPECT_EQ(M::MOD_BoxNum[3], 2);
    EXPECT_EQ(M::VTXFXM(33)->Max, 5);
    EXPECT_TRUE(M::VTXFXM(33)->Visible);
    EXPECT_TRUE(M::VTXFXM(63)->Visible);
    // The transfer window runs inside the timer's call: waiting for the read ends with it.
    EXPECT_TRUE(MidiRig::waitFor([&] { return chainRequestsSince(before) > 0 && !M::RereadPending(); }));
    settle();
    EXPECT_TRUE(sentSince(before).startsWith(
        QStringLiteral("B0 6E 07, B0 6F 03, B0 70 03, B0 71 03, B0 72 00, B0 76 40, "
                       "B0 77 03, B0 72 01, B0 76 40, B0 77 00, B0 72 02, B0 76 40, "
                       "B0 77 00, B0 72 04, B0 76 40, B0 77 00, "
                       "F0 07 46 03 00 0D 00 00 00 00 23 00 F7")))
        << "box 3 counted from 1, then the parameter, adjust and depth reset, then the chain asked";
    EXPECT_EQ(chainRequestsSince(before), 1) << "sent: " << sentSince(before).toStdString();
    EXPECT_EQ(instrumentBlock().uint16BE(80), 2) << "the instrument holds the row's box from 0";
    EXPECT_EQ(chain().ModExists[3], 2) << "the chain read back";
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('\n').toStdString();

    // The same choice again sends the field again, and resets and reads nothing.
    NRPN_Module::Reset_NRPNs();
    const size_t after = synth.received().size();
    ScopedValue runner{MenuTree::Runner, [](const MenuTree&, QPoint) -> std::optional<int> { return 2; }};
    M::VTXFXM(3)->CEXE_Show_Menu(0, 0, 3, 2, 0, 0);
    settleLog();
    EXPECT_EQ(sentSince(after),
              QStringLiteral("B0 6E 07, B0 6F 03, B0 70 03, B0 71 03, B0 72 00, B0 76 40, B0 77 03"));
    EXPECT_FALSE(M::RereadPending());
    (void)w;
}

// While "FX Mods" is open a chain read asks for no box; closing it reads
// the chain again, so the racks mark what the changed routings modulate.
TEST_F(EffectModulation, ClosingReadsTheChainAgainAndTheRacksFollowTheRoutings) {
    Commands::Run(Commands::Names::EffectChainChooser, 503, 0, 0, int64_t(0));
    ASSERT_TRUE(FXSelect::exists());
    emit FXSelect::instance().ButEDIT().Click();
    ASSERT_TRUE(FXWin::exists());
    FXWin& editor = FXWin::instance();
    ASSERT_TRUE(MidiRig::waitFor([&] { return chain().NoOfBoxes == 6 && editor.FXRack(5).RACKID == 600; }));
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    const auto boxRequestsSince = [&](size_t from) {
        int n = 0;
        for (size_t i = from; i < synth.received().size(); ++i)
            for (int b = 0; b < 16; ++b)
                n += hex(synth.received()[i]) == QStringLiteral("F0 07 46 03 00 0D 00 00 00 %1 23 00 F7")
                                                     .arg(16 + b, 2, 16)
                                                     .toUpper()
                                                     .toLatin1();
        return n;
    };
    const size_t opened = synth.received().size();
    emit editor.ButC(6).Click();
    ASSERT_TRUE(FXMODWin::exists());
    FXMODWin& w = FXMODWin::instance();
    ASSERT_TRUE(
        MidiRig::waitFor([&] { return w.FXMOD().Rows().InfoON[1] && chainRequestsSince(opened) > 0; }));
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    // Row 4 onto box 5 (Slow Chorus), which no routing modulated.
    EXPECT_FALSE(M::VTXFXR(4, 0)->FXMoD);
    M::VTXFXM(3)->PutValue(0, 0, 4);
    ASSERT_TRUE(MidiRig::waitFor([&] { return chain().ModExists[3] == 4 && !M::RereadPending(); }));
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    EXPECT_EQ(boxRequestsSince(opened), 0) << sentSince(opened).toStdString();
    EXPECT_FALSE(M::VTXFXR(4, 0)->FXMoD) << "the racks are not set up again while the window is open";

    const size_t closing = synth.received().size();
    w.close();
    ASSERT_TRUE(MidiRig::waitFor([&] { return chainRequestsSince(closing) > 0; }));
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running() && M::VTXFXR(4, 0)->FXMoD; }));
    EXPECT_GT(boxRequestsSince(closing), 0) << "the racks ask for their boxes again";
}

// A box change whose chain reply never comes ends in the transfer window's
// time-out, and the user is told what did not arrive.
TEST_F(EffectModulation, ABoxChangeWithTheChainReplyDroppedEndsInTheTimeOut) {
    openModulation();
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    TestSupport::TestClock clock;
    synth.dropPart(DumpInstrument::Key(0, 13, 0, 0, kChain));
    synth.answerMissing = false;
    const size_t before = synth.received().size();
    // The silence passes once the chain has been asked for.
    clock.PassSilenceWhen([&] { return RecFX::Running() && chainRequestsSince(before) > 0; });
    M::VTXFXM(2)->PutValue(0, 0, 0);
    ASSERT_TRUE(MidiRig::waitFor([&] { return !user.messages.isEmpty(); }));
    EXPECT_EQ(user.messages.last(),
              QStringLiteral("Effect chain 35 was not read again. The chain did not arrive from the "
                             "instrument. Nothing was done yet."));
}

// A chain reply refreshes every page, the hidden panels too.
TEST_F(EffectModulation, AChainReplyRefreshesAllFourPages) {
    FXMODWin& w = openModulation();
    w.Arrange(1);
    EXPECT_EQ(M::VTXFXF(8)->getValue(0, 0), 3);
    MemoryBlock block = instrumentBlock();
    block.setByte(8, 7);    // LFO 1 shape
    block.setByte(25, 249); // ASR 1 release
    block.setByte(36, 9);   // function 1 input a
    synth.setPart(DumpInstrument::Key(0, 13, 0, 0, kChain), ChainFixture::PayloadOf("Big Hall Chain", block));
    emit w.Button(4).Click(); // Receive
    ASSERT_TRUE(MidiRig::waitFor([&] { return M::VTX_FXF[25] == 249; }));
    EXPECT_EQ(M::VTXFXF(8)->getValue(0, 0), 7);
    EXPECT_EQ(M::VTXFXF(112)->getValue(0, 0), 9);
    EXPECT_EQ(w.FX_ASR().EnvASR(0).ValueX[3], 249) << "the hidden ASR page follows the reply";
}

// The ASR graph places its three points one after another: delay, attack
// and release of 249 each reach 63, 126 and 189 pixels.
TEST_F(EffectModulation, TheAsrGraphPlacesItsPointsByTheStoredTimes) {
    FXMODWin& w = openModulation();
    w.Arrange(3);
    for (int slot : {22, 23, 25})
        M::VTXFXF(slot)->PutValue(0, 0, 249);
    const EnvASRClass& g = w.FX_ASR().EnvASR(0);
    EXPECT_EQ(g.XX[1], 63);
    EXPECT_EQ(g.XX[2], 126);
    EXPECT_EQ(g.XX[3], 189);
    EXPECT_EQ(chain().DAT_C.byteAt(25), 249);
}

// The rows scroll by whole rows: a 405-pixel page scrolls 0..26, and at
// position 3 row 5's box is drawn at 224 and a press there reaches it.
TEST_F(EffectModulation, RowsScrollByWholeRows) {
    FXMODWin& w = openModulation();
    FXMODCon& page = w.FXMOD();
    page.ResizeMe(716, 22 + 405);
    EXPECT_EQ(page.ScrollMe().Max, 26);
    page.ResizeMe(716, 22 + 770);
    EXPECT_EQ(page.ScrollMe().Max, 23);
    page.ResizeMe(716, 22 + 405);
    page.MP_Click(0);
    ASSERT_TRUE(page.RenameCon().isVisible());
    page.SetTop(3);
    EXPECT_TRUE(page.RenameCon().isVisible()) << "scrolling keeps an unfinished rename";
    page.RenameCon().hide();
    const VtXVirFXMCont* box = M::VTXFXM(5);
    EXPECT_EQ(page.Rows().mapTo(&page, QPoint(0, int(box->Top))).y(), 224);
    EXPECT_EQ(page.Rows().HitTest(20, 230 - page.TopCnt()), 5);
    EXPECT_EQ(page.Rows().HitTest(int(box->Left), int(box->Top) + 5), -1) << "the edge is outside";
}

// Renaming an information text sends the page under "Sending FX Mod Info "
// and ends on the instrument's acknowledgement.
TEST_F(EffectModulation, ARenamedInformationTextIsSent) {
    FXMODWin& w = openModulation();
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    QString status;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (OperationWindow* r = RecFX::Running())
            status = r->Stat()->text();
    });
    probe.start(5);
    w.FXMOD().MP_Click(0);
    RenameContainer& rename = w.FXMOD().RenameCon();
    rename.EditF()->setText(QStringLiteral("Mix"));
    emit rename.RenameObj(QStringLiteral("FXMod"), 0, QStringLiteral("Mix"));
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('\n').toStdString();
    const auto page = synth.part(DumpInstrument::Key(0, 13, 0, 4, kChain));
    ASSERT_TRUE(page.has_value());
    FXVPClass sent;
    ASSERT_TRUE(sent.Decode_FX(MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(*page))));
    EXPECT_EQ(sent.FX_String[0], QByteArray("Mix"));
    EXPECT_EQ(sent.FX_String[1], QByteArray("Foot Swell"));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Sending FX Mod Info")) || status.startsWith("Base: "))
        << status.toStdString();
}

// A row shows the information of the controllers that feed it (its own
// source, or a function's inputs); its knob plays controllers 0 to 119 only.
TEST_F(EffectModulation, RowsShowTheInformationOfWhatFeedsThemAndKnobsPlayControllersOnly) {
    FXMODWin& w = openModulation();
    FXMODCon& page = w.FXMOD();
    M::VTX_FXF[116] = 9; // function 1's input b
    struct Case {
        const char* what;
        int source;
        int controller; // the page's one item
        bool shown;
        bool knob;
    };
    const Case cases[] = {
        {"the source itself", 7, 7, true, true},
        {"function 1 fed by controller 9", 112, 9, true, true},
        {"source 113 is compared as a controller", 113, 113, true, true},
        {"a channel-mode controller has no knob", 121, 121, true, false},
        {"source 0 shows nothing", 0, 0, false, false},
        {"another controller", 7, 8, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M::VTX_FXM[90] = c.source;
        page.UpdateMeVP(ChainFixture::InfoPage({{c.controller, "Item"}}));
        EXPECT_EQ(page.Rows().InfoON[0], c.shown);
        EXPECT_EQ(page.Rows().CC_Cnt(0).Visible, c.knob);
    }
    // A refused page changes nothing.
    M::VTX_FXM[90] = 7;
    page.UpdateMeVP(ChainFixture::InfoPage({{7, "Kept"}}));
    page.UpdateMeVP(MemoryBlock{1, 0, 0, 5, 0, 0});
    EXPECT_TRUE(page.Rows().InfoON[0]);
    EXPECT_EQ(page.INFOFX.FX_String[0], QByteArray("Kept"));
}

// The information page codec: the 20-byte example round trip, byte-identical
// write-back of what it cannot show, and malformed pages refused whole.
TEST(FXVPClassTest, DecodesEncodesAndRefusesMalformedPages) {
    const MemoryBlock example{1, 2, 0, 2, 0, 0, 0, 1, 0, 5, 0, 0, 0, 0, 0, 7, 0xFF, 0xFF, 0, 0};
    FXVPClass page;
    ASSERT_TRUE(page.Decode_FX(example));
    EXPECT_EQ(page.FX_Version_Mj, 1);
    EXPECT_EQ(page.FX_Version_Mn, 2);
    EXPECT_EQ(page.FX_Item_Count, 2);
    EXPECT_EQ(page.FX_Cnt_No[0], 1);
    EXPECT_EQ(page.FX_Cnt_Val[0], 5);
    EXPECT_EQ(page.FX_Cnt_No[1], 7);
    EXPECT_EQ(page.FX_Cnt_Val[1], -1);
    EXPECT_EQ(page.Encode_FX(), example);

    // A value above 127 and a name ending in a zero byte read as none and six
    // letters, and are written back as they came.
    const MemoryBlock raw{1, 0, 0, 1, 0, 0, 0, 4, 0, 0x80, 0, 7, 'S', 'w', 'e', 'l', 'l', 's', 0};
    ASSERT_TRUE(page.Decode_FX(raw));
    EXPECT_EQ(page.FX_Cnt_Val[0], -1);
    EXPECT_EQ(page.FX_String[0], QByteArray("Swells"));
    EXPECT_EQ(page.Encode_FX(), raw) << "a one-item page of 19 bytes is read and kept";
    page.FX_String[0] = "Swell";
    const MemoryBlock renamed = page.Encode_FX();
    EXPECT_EQ(renamed.uint16BE(10), 5);
    EXPECT_EQ(renamed.size(), 17);

    EXPECT_EQ(FXVPClass().Encode_FX(), (MemoryBlock{0, 0, 0, 0}));

    struct Bad {
        const char* what;
        MemoryBlock record;
    };
    MemoryBlock tooMany(4 + 8 * 62);
    tooMany.setUInt16BE(2, 62);
    const Bad bad[] = {
        {"62 items", tooMany},
        {"a count beyond the bytes", MemoryBlock{1, 0, 0, 3, 0, 0, 0, 1, 0, 5, 0, 0}},
        {"a name beyond the bytes", MemoryBlock{1, 0, 0, 1, 0, 0, 0, 1, 0, 5, 0, 9, 'A', 'B'}},
        {"an item head cut off", MemoryBlock{1, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        FXVPClass kept;
        ASSERT_TRUE(kept.Decode_FX(example));
        EXPECT_FALSE(kept.Decode_FX(b.record));
        EXPECT_EQ(kept.FX_Item_Count, 2) << "nothing of the refused page is taken";
        EXPECT_EQ(kept.Encode_FX(), example);
    }
}

// A stored box index beyond the 16 boxes reads as no box.
TEST(FXChainClassRoutings, ABoxIndexBeyondSixteenReadsAsNoBox) {
    MemoryBlock block = ChainFixture::ChainBlock(ChainFixture::SixBoxes());
    ChainFixture::SetRouting(block, {0, 3, 1, 0, 998, 0});
    ChainFixture::SetRouting(block, {1, 20, 1, 0, 1, 0});
    FXChainClass c;
    ASSERT_TRUE(c.SetChain(ChainFixture::PayloadOf("Routed", block), 0));
    EXPECT_EQ(c.ModExists[0], 3);
    EXPECT_EQ(c.ModSrc[0], 998) << "a source above 255 survives";
    EXPECT_EQ(c.ModExists[1], -1);
}

// "FX Mods" on each of its four pages, with the fixture chain's routings and information.
TEST_F(EffectModulation, Gallery) {
    FXMODWin& w = openModulation();
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    settle();
    Gallery::Render(w, QStringLiteral("FXMods"));
    ExpectNoTextCut(&w);
    const struct {
        int page;
        const char* name;
    } pages[] = {{3, "FXModsASR"}, {1, "FXModsLFO"}, {2, "FXModsFunctions"}};
    for (const auto& p : pages) {
        w.Arrange(p.page);
        settleLog();
        Gallery::Render(w, QString::fromLatin1(p.name));
        ExpectNoTextCut(&w);
    }
}

// One click on a row's box, parameter or source field opens its menu, with
// no pointer move over the field before it (the first thing a user does
// after the window opens), at any scroll position.
TEST_F(EffectModulation, AFirstClickOnAFieldOpensItsMenu) {
    FXMODWin& w = openModulation();
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    FXModRows& rows = w.FXMOD().Rows();
    std::vector<QPoint> asked;
    ScopedValue runner{MenuTree::Runner, [&](const MenuTree&, QPoint at) -> std::optional<int> {
                           asked.push_back(at);
                           return 999;
                       }};
    for (int slot : {1, 31, 91}) {
        const VtXVirFXMCont& c = *M::VTXFXM(slot);
        SCOPED_TRACE(testing::Message() << "slot " << slot << " at " << c.Left << "," << c.Top << " "
                                        << c.width << "x" << c.Height << " type " << c.CntType);
        asked.clear();
        QTest::mouseClick(&rows, Qt::LeftButton, Qt::NoModifier, QPoint(int(c.Left + 8), int(c.Top + c.Height - 6)));
        EXPECT_EQ(asked.size(), 1u);
    }
}

// A press on a box or parameter field of the routings, or on a box of the
// function, LFO and ASR pages, asks for the chain again a moment later, once
// per press, whether or not a value was chosen; a press on a source field
// asks nothing.
TEST_F(EffectModulation, APressOnABoxFieldAsksForTheChainOncePerPress) {
    FXMODWin& w = openModulation();
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    ScopedValue pause{FXMODWin::ModChangedMs, 0};
    ScopedValue runner{MenuTree::Runner, [](const MenuTree&, QPoint) -> std::optional<int> { return 999; }};
    const auto click = [](QWidget& on, const VtXVirPRGCont& c) {
        QTest::mouseClick(&on, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(c.Left + 8), int(c.Top + c.Height - 6)));
    };
    FXModRows& rows = w.FXMOD().Rows();
    size_t before = synth.received().size();
    // The source press comes first: had it asked, its request would come before the box's.
    click(rows, *M::VTXFXM(91));
    click(rows, *M::VTXFXM(1));
    ASSERT_TRUE(MidiRig::waitFor([&] { return chainRequestsSince(before) > 0; })) << "a box field";
    EXPECT_EQ(chainRequestsSince(before), 1) << "sent: " << sentSince(before).toStdString();
    before = synth.received().size();
    click(rows, *M::VTXFXM(31));
    ASSERT_TRUE(MidiRig::waitFor([&] { return chainRequestsSince(before) > 0; })) << "a parameter field";
    EXPECT_EQ(chainRequestsSince(before), 1);
    emit w.Button(3).Click(); // "Functions"
    FXFieldPanel& functions = w.FXFUN();
    const VtXVirPRGCont* box = nullptr;
    for (const VtXVirPRGCont* c : functions.Controls())
        if (c->CntType == 0 && c->Visible) {
            box = c;
            break;
        }
    ASSERT_NE(box, nullptr);
    before = synth.received().size();
    click(functions, *box);
    ASSERT_TRUE(MidiRig::waitFor([&] { return chainRequestsSince(before) > 0; })) << "a function box";
    EXPECT_EQ(chainRequestsSince(before), 1);
}

// The wheel over the rows is always taken and never scrolls them: over the
// adjust or depth knob under the pointer it steps that field (stored and
// sent), over a choice field, a controller knob or an empty place it
// changes nothing.
TEST_F(EffectModulation, TheWheelOverTheRowsStepsOnlyTheKnobFieldUnderThePointer) {
    FXMODWin& w = openModulation();
    ASSERT_TRUE(MidiRig::waitFor([&] { return !RecFX::Running(); }));
    settle();
    FXModRows& rows = w.FXMOD().Rows();
    w.FXMOD().SetTop(1);
    const int top = w.FXMOD().TopCnt();
    const auto centre = [](const VtXVirPRGCont& c) {
        return QPoint(int(c.Left + c.width / 2), int(c.Top + c.Height / 2));
    };
    const auto fieldsAndKnobs = [&] {
        std::vector<int64_t> v(M::VTX_FXM.begin(), M::VTX_FXM.begin() + 150);
        for (int r = 0; r < 30; ++r)
            v.push_back(rows.CC_Cnt(r).mValue);
        return v;
    };
    ASSERT_TRUE(rows.CC_Cnt(1).Visible);
    const QPoint still[] = {centre(*M::VTXFXM(1)),  centre(*M::VTXFXM(31)), centre(*M::VTXFXM(91)),
                            QPoint(FXModRows::kKnobLeft + 35, 100 + 50), QPoint(200, 100 + 5)};
    for (const QPoint& at : still) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        const auto before = fieldsAndKnobs();
        const size_t sent = synth.received().size();
        moveTo(rows, at);
        EXPECT_TRUE(CanvasEvents::wheel(rows, false));
        settleLog();
        EXPECT_EQ(fieldsAndKnobs(), before);
        EXPECT_EQ(sentSince(sent), QString());
        EXPECT_EQ(w.FXMOD().TopCnt(), top) << "the wheel does not scroll";
    }
    for (int slot : {61, 121}) {
        SCOPED_TRACE(slot);
        const int64_t before = M::VTX_FXM[size_t(slot)];
        const size_t sent = synth.received().size();
        moveTo(rows, centre(*M::VTXFXM(slot)));
        EXPECT_TRUE(CanvasEvents::wheel(rows, true));
        EXPECT_NE(M::VTX_FXM[size_t(slot)], before);
        EXPECT_TRUE(MidiRig::waitFor([&] { return synth.received().size() > sent; }));
        EXPECT_EQ(w.FXMOD().TopCnt(), top);
    }
}

// Each row lies on the skinned strip, repeated row under row, also where a
// routing not in use hides its fields (no plain patches, no seams).
TEST_F(EffectModulation, RowsLieOnTheSkinnedStrip) {
    FXMODWin& w = openModulation();
    FXModRows& rows = w.FXMOD().Rows();
    Picture strip(rows.width(), FXModRows::kRowPitch);
    strip.graphics().setForeColor(0xFF2A2D31);
    strip.graphics().fillRect(0, 0, strip.width(), strip.height());
    Graphics_Module::PunchGroupSkin(strip);
    const QImage page = CanvasEvents::render(rows);
    ASSERT_FALSE(M::VTXFXM(32)->Visible) << "row 3 uses no box";
    const QPoint inRow[] = {{20, 60}, {150, 70}, {560, 90}, {699, 50}, {3, 99}, {300, 0}};
    for (int r : {2, 3, 29})
        for (const QPoint& at : inRow) {
            SCOPED_TRACE(testing::Message() << "row " << r << " at " << at.x() << "," << at.y());
            EXPECT_EQ(page.pixel(at.x(), at.y() + FXModRows::kRowPitch * r), strip.image().pixel(at));
        }
    EXPECT_NE(strip.image().pixel(560, 90), 0xFF2A2D31u) << "the skin is not a plain colour";
}
