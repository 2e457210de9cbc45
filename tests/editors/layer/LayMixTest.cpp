/*
 * Drives the layer mixer window and its favourites organiser against a real program model,
 * comparing what the controls show with what the program holds and with the edits and requests
 * recorded on the way out. A fixture test brings a program into its channel's edit slot, may set
 * layer values silently and choose the five column parameters in G::PARAMLAY, and then opens the
 * window, which binds its columns from that state. Windows and model meet in such globals, so the
 * fixture holds them for one test. Windows go by deferred delete, so a test settles before
 * checking that one is gone.
 */
#include "editors/layer/LayMix.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/LFAVORG.h"
#include "editors/layer/LayMixColumns.h"
#include "editors/layer/Layer_Module.h"
#include "editors/program/PrgCOMM.h"
#include "midi/M_REC_SM.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/GEN_StrLayer_Module.h"
#include "params/LayerBoundsModule.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/New_ProgramModule.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/InstrumentRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "support/SentMidi.h"
#include "support/TextFits.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/LEDClass.h"
#include "ui/widgets/values/ParameterLAY.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <memory>
#include <vector>

namespace G = GEN_StrLayer_Module;
namespace D = Declaration_Module;
using Sender = ModelOutbound::Sender;

namespace {

// Counted from zero: the message in the receive test calls this channel 4. The same number indexes
// the edit programs and the mute and solo tables.
constexpr int kChannel = 3;

using Range = std::pair<int64_t, int64_t>;
Range RangeOf(const ParameterLAY& v) {
    return {v.Min, v.Max};
}

// sendEvent delivers the event before it returns, so a test can check the effect on its next line
// without running an event loop.
void Enter(QWidget& w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w.mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(&w, &e);
}

// Runs the windows' deferred deletes, so a closed window is gone.
void Settle() {
    // Passing no receiver covers the pending deletes of every object. A closed window would
    // otherwise still exist here, and checks such as m_mixer being null after close() would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The page tables with their owners, an edit program of `layers` layers on
// channel 3 and the mixer's columns as a test sets them; every window the
// test opened goes with it.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        LayerBoundsModule::MakeLayerBounds();
        New_ProgramModule::Initialize_VTXCOM();
        New_ProgramModule::Initialize_VTXLAY();
        New_ProgramModule::Initialize_VTXRQ8();
        New_ProgramModule::RegisterOwners();
        // The mixer reads its favourites from this file on first use, so a file left by an earlier
        // run would change the lists the tests count.
        QFile::remove(G::FavouritesPath());
    }
    void TearDown() override {
        // The organiser goes first because it works on the mixer's columns while browsing.
        // Deleting null does nothing, so tests without an organiser need no check.
        delete LFAVORG::ifOpen();
        // m_mixer is a QPointer and turns null when the window is destroyed, so a mixer that a
        // test has already closed and settled is not deleted twice.
        if (m_mixer)
            delete m_mixer.data();
        Settle();
        // Comes after the windows are gone, because a mixer that used its favourites writes them
        // back when it closes and would leave the file behind for the next test.
        QFile::remove(G::FavouritesPath());
    }

    NQ1ProgClass& Bring(int layers) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(layers));
        // The slot shares ownership and keeps the program alive after the local pointer ends. The
        // reference returned below is therefore valid only while this slot still holds the
        // program. Display_Common and Display_Layer follow once the program is in place.
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        program->Display_Common(kChannel);
        New_ProgramModule::PCMN_ValueChanged(kChannel, 100, 0); // the layers' own ASR 2 and LFO 2
        for (int i = 0; i < layers; ++i)
            program->Display_Layer(kChannel, i);
        return *program;
    }

    // Sets layer values as received, without sending.
    void Hold(int layer, int parameter, int64_t value) {
        // The flag is up only until Hold returns. Tests that count outbound edits rely on both
        // halves: the preparation adds none, and a later PutValue on a control is sent again.
        ScopedValue quiet(D::GONOT, true);
        ASSERT_TRUE(Layer_Module::LAY_Parameter(kChannel, layer, parameter, value));
    }

    // Opens the mixer for the channel in CUR_CHANNEL and keeps a guarded pointer for TearDown.
    // CCount is the index of the last used row, so three layers give 2. The check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    LayMix& Open(int layers) {
        LayMix& m = LayMix::OpenForCurrentChannel();
        m_mixer = &m;
        EXPECT_EQ(m.CCount, layers - 1);
        return m;
    }

    // Reads the stored value straight from the program, so tests compare a control with the model
    // and not with another control. Layer and parameter both count from zero, and the layer must
    // exist in the program.
    int64_t Value(int layer, int parameter) const {
        return Program_Banks_Module::NQ1EDIT[kChannel]->LAY_X[size_t(layer)]->DAT_L[size_t(parameter)];
    }

    // TearDown runs before any of these members is destroyed, so the windows go while the globals
    // still have the test's values and the recorder is alive. The members then end in reverse
    // order of declaration; keep the recorder and the model follower below the globals they work
    // with.
    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{D::CUR_LAYER, 0};
    ScopedValue<bool> gonot{D::GONOT, false};
    ScopedValue<std::array<int, 5>> columns{G::PARAMLAY};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::array<std::array<int, 32>, 17>> solo{Layer_Module::SoloL_ON,
                                                          std::array<std::array<int, 32>, 17>{}};
    ScopedValue<std::array<std::array<int, 32>, 17>> mute{Layer_Module::MuteL_ON,
                                                          std::array<std::array<int, 32>, 17>{}};
    TestSupport::OutboundRecorder out;
    std::unique_ptr<QObject> following = New_ProgramModule::FollowModel();
    QPointer<LayMix> m_mixer;
};

// Every row of a bound column carries the column's parameter and look; rows
// of existing layers show their layer's value and the rows beyond the
// program stay hidden; the fixed controls show stereo and keymaps, the second
// keymap only for stereo layers.
class MixerColumns : public Mixer, public ::testing::WithParamInterface<int> {};

TEST_P(MixerColumns, ColumnsAreBoundAndShownPerLayer) {
    const int layers = GetParam();
    Bring(layers);
    // The first layer is mono and the last one stereo, so the keymap check below meets both cases.
    // The last layer also gets a timbre shift of 12, which the range checks at the end need.
    Hold(0, 6, 0);
    Hold(layers - 1, 6, 1);
    Hold(layers - 1, 7, 12);
    G::PARAMLAY = {2, 76, 6, 218, 5};
    // Drops the requests made so far, so that the counts at the end cover the opening of the
    // window alone.
    out.asked.clear();
    LayMix& m = Open(layers);

    struct Look {
        int kind, width;
        bool bevel;
    };
    const Look looks[] = {{5, 60, true}, {3, 50, true}, {1, 120, false}, {5, 50, true}, {0, 120, false}};
    for (int c = 0; c < LayMix::kColumns; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(m.LabP(c)->Value(), G::PARAMLAY[size_t(c)]);
        EXPECT_EQ(m.LabP(c)->ValueLabel, G::Label(G::PARAMLAY[size_t(c)]));
        EXPECT_EQ(m.CTM[size_t(c)], looks[c].kind);
        EXPECT_EQ(m.LW[size_t(c)], looks[c].width);
        EXPECT_EQ(m.HB[size_t(c)], looks[c].bevel);
        for (int r = 0; r < LayMix::kRows; ++r) {
            SCOPED_TRACE(r);
            ParameterLAY* v = m.ParL(c, r);
            EXPECT_EQ(v->ParamType, G::PARAMLAY[size_t(c)]);
            EXPECT_EQ(v->CntType, looks[c].kind);
            // isHidden reports the control's own state. isVisible would also depend on whether the
            // window around it is shown.
            EXPECT_EQ(v->isHidden(), r >= layers);
            if (r < layers) {
                EXPECT_EQ(v->Value(), Value(r, G::PARAMLAY[size_t(c)]));
            }
        }
    }
    for (int r = 0; r < layers; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(m.ParS(r)->Value(), Value(r, 6));
        EXPECT_EQ(m.ParK1(r)->Value(), Value(r, 0));
        EXPECT_EQ(m.ParK2(r)->Value(), Value(r, 1));
        EXPECT_EQ(m.ParK2(r)->isHidden(), Value(r, 6) == 0);
        EXPECT_FALSE(m.MuteL(r)->isHidden());
    }
    for (int r = layers; r < LayMix::kRows; ++r)
        EXPECT_TRUE(m.MuteL(r)->isHidden() && m.ParK1(r)->isHidden()) << r;
    // The transposition follows the timbre shift, the coarse pitch runs against it.
    const int last = layers - 1;
    // Worked with the timbre shift of 12: the transposition range is -128 + 12 = -116 to 127 + 12
    // = 139, and the coarse pitch in column 3 has -128 - 12 = -140 to 127 - 12 = 115.
    EXPECT_EQ(RangeOf(*m.ParL(0, last)), Range(-116, 139));
    EXPECT_EQ(RangeOf(*m.ParL(3, last)), Range(-140, 115));
    // The whole program was asked for.
    ASSERT_FALSE(out.asked.empty());
    EXPECT_EQ(out.asked.front().part, ModelOutbound::Part::ProgramCommon);
    EXPECT_EQ(out.asked.front().channel, kChannel);
    // One request for the common part and one more per layer: 4 for three layers, 33 for
    // thirty-two.
    EXPECT_EQ(int(out.asked.size()), 1 + layers);
}

// Three layers leave rows beyond the program that must stay hidden; thirty-two is the most layers
// a program takes.
INSTANTIATE_TEST_SUITE_P(ThreeAndThirtyTwoLayers, MixerColumns, ::testing::Values(3, 32));

TEST(LayMixColumns, LooksComeFromTheTableAndSlidersBecomeKnobs) {
    struct Case {
        int parameter;
        std::optional<LayMixColumns::Look> look;
    };
    using L = LayMixColumns::Look;
    // An empty optional marks a parameter without a look of its own; -1 is among them, so the
    // lookup has to accept numbers that are no valid index.
    const Case cases[] = {
        {6, L{1, 120, false}}, {2, L{5, 60, true}},   {76, L{3, 50, true}},  {15, L{3, 60, true}},
        {100, L{3, 50, true}}, {105, L{3, 50, true}}, {106, L{0, 40, true}}, {107, L{0, 40, true}},
        {144, L{5, 55, true}}, {0, L{0, 170, false}}, {326, L{3, 40, true}}, {77, std::nullopt},
        {229, std::nullopt},   {275, std::nullopt},   {500, std::nullopt},   {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        const auto look = LayMixColumns::LookOf(c.parameter);
        // Has to stop the test on a mismatch, because the lines below dereference c.look after
        // testing only look.
        ASSERT_EQ(look.has_value(), c.look.has_value());
        if (look.has_value()) {
            EXPECT_EQ(look->kind, c.look->kind);
            EXPECT_EQ(look->width, c.look->width);
            EXPECT_EQ(look->bevel, c.look->bevel);
        }
    }
}

TEST_F(Mixer, BindingWithoutALookKeepsTheColumnsLookAndTouchesNoOtherColumn) {
    Bring(3);
    G::PARAMLAY = {2, 3, 4, 5, 7};
    LayMix& m = Open(3);
    // These are copies taken before the rebinding, not references, so the comparisons below really
    // set the old looks against the current ones.
    const auto ctm = m.CTM, lw = m.LW;
    const auto hb = m.HB;
    // The lookup has no look for these four. The column still takes the new parameter number, but
    // its kind, width and bevel stay as parameter 3 left them.
    for (int parameter : {77, 229, 275, 500}) {
        m.SetParLayControl(1, parameter);
        EXPECT_EQ(G::PARAMLAY[1], parameter);
        EXPECT_EQ(m.CTM, ctm);
        EXPECT_EQ(m.LW, lw);
        EXPECT_EQ(m.HB, hb);
    }
    // The opposite case: 280 has a look, so column 3 takes kind 0 and width 150 while the other
    // four columns keep their kinds.
    m.SetParLayControl(3, 280);
    EXPECT_EQ(m.CTM[3], 0);
    EXPECT_EQ(m.LW[3], 150);
    for (int c : {0, 1, 2, 4})
        EXPECT_EQ(m.CTM[size_t(c)], ctm[size_t(c)]) << c;
}

// A value set in a row lands as exactly that layer's edit, the program holds
// it, the other column on the same parameter follows and other rows keep theirs.
TEST_F(Mixer, RowEditLandsAsTheExactLayerEdit) {
    Bring(3);
    struct Case {
        int row, column, parameter;
        int64_t value;
    };
    // Columns 0 and 1 both carry parameter 76. The first case edits it through column 0 and the
    // second through column 1, so the following of the twin column is checked in both directions.
    const Case cases[] = {{0, 0, 76, -10}, {2, 1, 76, 3}, {1, 2, 2, 5}, {2, 3, 79, 20}, {1, 4, 4, 50}};
    G::PARAMLAY = {76, 76, 2, 79, 4};
    LayMix& m = Open(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " parameter " << c.parameter);
        out.edits.clear();
        // Picks a row that differs from the edited one: row 1 when row 0 is edited, otherwise row
        // 0.
        const int other = c.row == 0 ? 1 : 0;
        const int64_t otherBefore = Value(other, c.parameter);
        m.ParL(c.column, c.row)->PutValue(c.value);
        ASSERT_EQ(out.edits.size(), 1u);
        EXPECT_EQ(out.edits[0].sender, Sender::Layer);
        EXPECT_EQ(out.edits[0].channel, kChannel);
        EXPECT_EQ(out.edits[0].a1, c.row);
        EXPECT_EQ(out.edits[0].number, c.parameter);
        EXPECT_EQ(out.edits[0].value, c.value);
        EXPECT_EQ(Value(c.row, c.parameter), c.value);
        for (int k = 0; k < LayMix::kColumns; ++k) {
            if (G::PARAMLAY[size_t(k)] == c.parameter) {
                EXPECT_EQ(m.ParL(k, c.row)->Value(), c.value) << "column " << k;
            }
        }
        EXPECT_EQ(Value(other, c.parameter), otherBefore);
    }
}

// The stereo switch and the keymap pickers edit their own layer; the second
// keymap shows only while the layer is stereo.
TEST_F(Mixer, StereoAndKeymapsEditTheirLayer) {
    Bring(3);
    // Starts the layer as mono, so that switching it to stereo in the first case is a real change
    // and the second keymap has to appear.
    Hold(1, 6, 0);
    LayMix& m = Open(3);
    ASSERT_TRUE(m.ParK2(1)->isHidden());
    struct Case {
        ParameterLAY* control;
        int parameter;
        int64_t value;
        bool secondKeymapShown;
    };
    // The order matters, since each case builds on the state the one before left: stereo goes on,
    // both keymaps are set while the second one shows, and turning stereo off hides it again.
    const Case cases[] = {{m.ParS(1), 6, 1, true},
                          {m.ParK1(1), 0, 5, true},
                          {m.ParK2(1), 1, 7, true},
                          {m.ParS(1), 6, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.parameter << " value " << c.value);
        out.edits.clear();
        c.control->PutValue(c.value);
        ASSERT_EQ(out.edits.size(), 1u);
        EXPECT_EQ(out.edits[0].a1, 1);
        EXPECT_EQ(out.edits[0].number, c.parameter);
        EXPECT_EQ(out.edits[0].value, c.value);
        EXPECT_EQ(Value(1, c.parameter), c.value);
        EXPECT_EQ(c.control->Value(), c.value);
        EXPECT_EQ(!m.ParK2(1)->isHidden(), c.secondKeymapShown);
    }
}

// Dropped or refused edits leave the row showing what the program holds.
TEST_F(Mixer, DroppedEditsShowTheProgramsValue) {
    NQ1ProgClass& p = Bring(3);
    G::PARAMLAY = {301, 95, 76, 3, 4};
    LayMix& m = Open(3);
    // With this flag set the program drops edits of parameters 301 and 95, the ones in columns 0
    // and 1, which is why the loop visits just those two columns.
    p.GlobalsON = true;
    for (int c : {0, 1}) {
        out.edits.clear();
        ParameterLAY* v = m.ParL(c, 1);
        const int64_t held = Value(1, int(v->ParamType));
        // Chooses the end of the range that differs from the held value, for example Max when Min
        // is held. Putting the held value itself would pass even if the edit were not dropped.
        v->PutValue(held == v->Min ? v->Max : v->Min);
        EXPECT_TRUE(out.edits.empty()) << c;
        EXPECT_EQ(v->Value(), held) << c;
    }
}

// "Timbre Shift" moves the ranges of the row's transposition and coarse
// pitch columns only; "Layer FX Mode" shows the effect columns it selects.
TEST_F(Mixer, DependentColumnsFollowTimbreShiftAndFxMode) {
    Bring(3);
    Hold(1, 290, 1); // aux 1 in %
    Hold(1, 280, 0);
    G::PARAMLAY = {7, 2, 218, 2, 76};
    LayMix& m = Open(3);
    m.ParL(0, 1)->PutValue(12);
    EXPECT_EQ(RangeOf(*m.ParL(1, 1)), Range(-116, 139));
    EXPECT_EQ(RangeOf(*m.ParL(3, 1)), Range(-116, 139));
    EXPECT_EQ(RangeOf(*m.ParL(2, 1)), Range(-140, 115));
    EXPECT_EQ(m.ParL(1, 0)->Min, Value(0, 7) - 128) << "other rows keep theirs";

    G::PARAMLAY = {280, 278, 281, 277, 323};
    // The columns are rebound through their header labels, the way a choice in the window does it;
    // the array above serves as the list of numbers to put.
    for (int c = 0; c < LayMix::kColumns; ++c)
        m.LabP(c)->PutValue(G::PARAMLAY[size_t(c)]);
    struct Case {
        int mode;
        bool send, useFrom, chain, gain;
    };
    // Columns 1 to 4 carry 278, 281, 277 and 323. Mode 1 shows all of them but 281, mode 2 shows
    // 281 alone, and mode 0 shows none. The layer was held at 0, so every case changes the mode,
    // including the last one back to 0.
    const Case cases[] = {
        {1, true, false, true, true}, {2, false, true, false, false}, {0, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        m.ParL(0, 1)->PutValue(c.mode);
        EXPECT_EQ(Value(1, 280), c.mode);
        EXPECT_EQ(!m.ParL(1, 1)->isHidden(), c.send);
        EXPECT_EQ(!m.ParL(2, 1)->isHidden(), c.useFrom);
        EXPECT_EQ(!m.ParL(3, 1)->isHidden(), c.chain);
        EXPECT_EQ(!m.ParL(4, 1)->isHidden(), c.gain);
        if (c.send) {
            EXPECT_EQ(m.ParL(1, 1)->Max, 100) << "the send's range follows its type";
            EXPECT_EQ(m.ParL(1, 1)->Value(), Value(1, 278));
        }
        if (c.useFrom) {
            EXPECT_EQ(m.ParL(2, 1)->Value(), Value(1, 281));
        }
    }
    // The same rule holds when the mode changes elsewhere, and on rows the program lacks nothing shows.
    Hold(2, 280, 1);
    EXPECT_FALSE(m.ParL(1, 2)->isHidden());
    EXPECT_TRUE(m.ParL(1, 3)->isHidden());
}

// What the LEDs show is what was sent: mute by row, solo exclusive.
TEST_F(Mixer, MuteAndSoloRoundTrip) {
    TestSupport::SentMidi sent;
    Bring(6);
    LayMix& m = Open(6);
    // Reading takes the messages out, so this call discards what opening the window sent, and each
    // later read returns just what came since the one before.
    sent.sysex();
    CanvasEvents::click(*m.MuteL(4), 5, 5);
    // Ahead of the closing F7 come the channel 3, the layer 4 and then 02 for muting. The second
    // click sends the same message with 01, which unmutes.
    EXPECT_EQ(sent.sysex(), std::vector<QByteArray>{"F0 07 46 03 00 21 03 04 02 F7"});
    EXPECT_EQ(Layer_Module::MuteL_ON[kChannel][4], 1);
    EXPECT_EQ(m.MuteL(4)->Value, 1);
    CanvasEvents::click(*m.MuteL(4), 5, 5);
    EXPECT_EQ(sent.sysex(), std::vector<QByteArray>{"F0 07 46 03 00 21 03 04 01 F7"});
    EXPECT_EQ(m.MuteL(4)->Value, 0);

    CanvasEvents::click(*m.SoloL(1), 5, 5);
    CanvasEvents::click(*m.SoloL(3), 5, 5);
    // For solo the last data byte 01 means on, unlike mute, where 01 is off. Soloing layer 3 sends
    // a single message: layer 1 gets none of its own, although its LED must go out.
    EXPECT_EQ(sent.sysex(),
              (std::vector<QByteArray>{"F0 07 46 03 00 22 03 01 01 F7", "F0 07 46 03 00 22 03 03 01 F7"}));
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(m.SoloL(r)->Value, r == 3 ? 1 : 0) << r;
    // A switch set elsewhere shows here too.
    Layer_Module::MuteLayer(kChannel, 2, 2);
    // The value passed to MuteLayer is the one that is sent, where 2 mutes; the LED shows it as 1.
    EXPECT_EQ(m.MuteL(2)->Value, 1);
}

// Favourites: read on first use, chosen, added and organised, written back
// atomically on closing with every parameter number, also those above 255.
TEST_F(Mixer, FavouritesRoundTripThroughTheFileAndTheOrganiser) {
    ASSERT_TRUE(G::WriteFavourites(G::FavouritesPath(), {{2, 7, 218, 76, 96}, {277, 323, 300, 281, 280}}));
    Bring(3);
    G::PARAMLAY = {2, 3, 4, 5, 7};
    LayMix& m = Open(3);

    // The queue answers one menu per entry, and an empty queue acts like a dismissed menu. The
    // stored favourites have tags from 100 up, so 101 picks the second one, which starts with 277.
    std::vector<int> choices = {101};
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
        if (choices.empty())
            return std::nullopt;
        const int tag = choices.front();
        choices.erase(choices.begin());
        return tag;
    });
    m.ButC_Click(3);
    EXPECT_TRUE(m.ReadWriteLayF_ON);
    EXPECT_EQ(G::PARAMLAY, (std::array<int, 5>{277, 323, 300, 281, 280}));
    for (int c = 0; c < LayMix::kColumns; ++c)
        EXPECT_EQ(m.ParL(c, 0)->ParamType, G::PARAMLAY[size_t(c)]) << c;

    // The file is read once: a changed file is not read again while the window lives.
    QFile::remove(G::FavouritesPath());
    choices = {1}; // add the current columns
    m.ButC_Click(3);
    ASSERT_EQ(m.LFav.size(), 3u);

    // Organise: move the added one to the top and drop the first.
    choices = {2};
    m.ButC_Click(3);
    LFAVORG* organiser = LFAVORG::ifOpen();
    ASSERT_NE(organiser, nullptr);
    EXPECT_EQ(organiser->ListF()->count(), 3);
    // Browse is switched off so that selecting rows below does not rebind the mixer's columns.
    organiser->CheckB()->setChecked(false);
    // The list is now the one with 2, the one with 277 and the added copy of the latter. Moving
    // row 2 up twice puts the copy on top, and the selection moves with it, so the second click
    // needs no new selection. The one with 2 is then in row 1, where it is removed, leaving two
    // equal entries.
    organiser->ListF()->setCurrentRow(2);
    organiser->PushB(0)->click();
    organiser->PushB(0)->click();
    organiser->ListF()->setCurrentRow(1);
    organiser->PushB(2)->click();
    organiser->PushB(3)->click(); // OK
    Settle();
    EXPECT_EQ(LFAVORG::ifOpen(), nullptr);
    const G::Favourites expected = {{277, 323, 300, 281, 280}, {277, 323, 300, 281, 280}};
    EXPECT_EQ(m.LFav, expected);

    m.close();
    Settle();
    EXPECT_EQ(D::LayMix_Win, 0);
    const G::FavouritesRead read = G::ReadFavourites(G::FavouritesPath());
    EXPECT_FALSE(read.oldForm);
    EXPECT_EQ(read.favourites, expected);
}

// A window closed while its menu is up takes no choice from it.
TEST_F(Mixer, AMixerClosedUnderItsMenuTakesNoChoice) {
    ASSERT_TRUE(G::WriteFavourites(G::FavouritesPath(), {{2, 7, 218, 76, 96}}));
    Bring(3);
    G::PARAMLAY = {2, 3, 4, 5, 7};
    const std::array<int, 5> before = G::PARAMLAY;
    for (int menu = 0; menu < 2; ++menu) {
        SCOPED_TRACE(menu);
        LayMix& m = Open(3);
        // Destroys the mixer while ButC_Click or LabP_ShowMenu is still running and then returns a
        // valid choice: favourite 100 or parameter 76. The handler must find out that its window
        // is gone before it touches any member after the menu returns.
        ScopedValue runner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
            m_mixer->close();
            Settle();
            return menu == 0 ? 100 : 76;
        });
        if (menu == 0)
            m.ButC_Click(3);
        else
            m.LabP_ShowMenu(1);
        // The reference m dangles from here on; m_mixer is what may still be asked.
        EXPECT_EQ(m_mixer, nullptr);
        EXPECT_EQ(G::PARAMLAY, before);
    }
}

TEST_F(Mixer, AMixerWhoseFavouritesWereNeverUsedLeavesTheFileAlone) {
    const G::Favourites kept = {{2, 7, 218, 76, 96}};
    ASSERT_TRUE(G::WriteFavourites(G::FavouritesPath(), kept));
    Bring(3);
    LayMix& m = Open(3);
    // An empty list that was never read from the file does not mean that the user has no
    // favourites. Writing it on closing would wipe the stored ones.
    m.LFav.clear();
    m.close();
    Settle();
    EXPECT_EQ(G::ReadFavourites(G::FavouritesPath()).favourites, kept);
    // Announcements after the close create no window.
    emit ModelNotifications::instance().layerParameterChanged(kChannel, 0, 76);
    emit ModelNotifications::instance().layerChanged(kChannel, 0);
    EXPECT_EQ(LayMix::ifOpen(), nullptr);
    EXPECT_EQ(D::LayMix_Win, 0);
}

// Up, Down and Remove on the working list; Cancel keeps the mixer's list;
// Browse previews a favourite in the mixer's columns.
TEST_F(Mixer, OrganiserMovesRemovesAndBrowses) {
    Bring(3);
    G::PARAMLAY = {2, 3, 4, 5, 7};
    LayMix& m = Open(3);
    const G::Favourite A{1, 2, 3, 4, 5}, B{7, 2, 218, 76, 96}, C{6, 6, 6, 6, 6};
    m.LFav = {A, B, C};
    struct Case {
        int selected, button;
        G::Favourites after;
        int selectedAfter;
    };
    // Buttons 0, 1 and 2 are Up, Down and Remove. The selection follows a moved row. After a
    // removal it stays on the same index, here 1, or becomes -1 when the last row went. Up on the
    // first row, Down on the last one and Remove without a selection change nothing.
    const Case cases[] = {
        {1, 0, {B, A, C}, 0}, {1, 1, {A, C, B}, 2}, {1, 2, {A, C}, 1},      {2, 2, {A, B}, -1},
        {0, 0, {A, B, C}, 0}, {2, 1, {A, B, C}, 2}, {-1, 2, {A, B, C}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.selected << " button " << c.button);
        // Cancel and Settle destroyed the organiser of the round before, so this makes a new one,
        // with Browse on again and a fresh working copy of the mixer's list.
        LFAVORG& o = LFAVORG::instance();
        o.ShowMe(QStringLiteral("LF"), m.LFav);
        o.CheckB()->setChecked(false);
        o.ListF()->setCurrentRow(c.selected);
        o.PushB(c.button)->click();
        EXPECT_EQ(o.FAVOR, c.after);
        ASSERT_EQ(o.ListF()->count(), int(c.after.size()));
        for (int i = 0; i < o.ListF()->count(); ++i)
            EXPECT_EQ(o.ListF()->item(i)->text(), LFAVORG::RowText(c.after[size_t(i)]));
        EXPECT_EQ(o.ListF()->currentRow(), c.selectedAfter);
        o.PushB(4)->click(); // Cancel
        Settle();
        EXPECT_EQ(m.LFav, (G::Favourites{A, B, C}));
    }
    EXPECT_EQ(LFAVORG::RowText(A), QStringLiteral("%1 | %2 | %3 | %4 | %5")
                                       .arg(G::Label(1), G::Label(2), G::Label(3), G::Label(4), G::Label(5)));

    LFAVORG& o = LFAVORG::instance();
    o.ShowMe(QStringLiteral("LF"), m.LFav);
    o.ListF()->setCurrentRow(1); // Browse is on in a new organiser
    EXPECT_EQ(G::PARAMLAY, B);
    EXPECT_EQ(m.LabP(4)->Value(), 96);
    // With Browse off, selecting C must leave the columns on B, the favourite previewed last.
    o.CheckB()->setChecked(false);
    o.ListF()->setCurrentRow(2);
    EXPECT_EQ(G::PARAMLAY, B);

    // The layout keeps its distance from the right and bottom edges. At 250 by 250 the buttons
    // start at 250 - 90 = 160, the list is 250 - 108 = 142 wide and 250 - 15 = 235 high, and OK
    // and Cancel lie 40 and 70 above the bottom.
    o.resize(250, 250);
    EXPECT_EQ(o.CheckB()->x(), 160);
    EXPECT_EQ(o.PushB(0)->x(), 160);
    EXPECT_EQ(o.ListF()->size(), QSize(142, 235));
    EXPECT_EQ(o.PushB(3)->y(), 210);
    EXPECT_EQ(o.PushB(4)->y(), 180);
}

// The scroll bar puts its row at the top and parks the rows above it; the
// keys act on the control the pointer entered last, and only on it.
TEST_F(Mixer, ScrollingAndKeys) {
    Bring(6);
    G::PARAMLAY = {76, 2, 3, 4, 5};
    LayMix& m = Open(6);
    // Rows are 90 apart and the value controls start at 18, so row 1 lies at 18 + 90 = 108.
    EXPECT_EQ(m.ParL(0, 1)->y(), 108);
    m.ScrollB()->setValue(3);
    EXPECT_EQ(m.MostTop, 3);
    // Rows above the top one keep their spacing but start at -4000, far outside the window. Row 2
    // lies at -4000 + 2 * 90 = -3820, and the second keymap of row 0, which sits 54 below its
    // value controls, at -3946.
    EXPECT_EQ(m.ParL(0, 0)->y(), -4000);
    EXPECT_EQ(m.ParL(4, 2)->y(), -3820);
    EXPECT_EQ(m.ParK2(0)->y(), -3946);
    EXPECT_EQ(m.ParL(2, 3)->y(), 18);
    EXPECT_EQ(m.MuteL(3)->y(), 64);
    EXPECT_EQ(m.ParK1(4)->y(), 138);

    // Nothing entered yet: arrows are taken and change nothing, Return opens nothing.
    out.edits.clear();
    EXPECT_TRUE(m.Event_KeyDown(QString(QChar(29))));
    EXPECT_FALSE(m.Event_KeyDown(QString(QChar(13))));
    EXPECT_FALSE(m.Event_KeyDown(QString(QChar(9))));
    EXPECT_TRUE(out.edits.empty());

    Enter(*m.ParL(0, 4));
    // ActCnt packs the kind of control and its place into one number. A value control gives 1000 *
    // (column + 1) + row, so column 0, row 4 is 1004 and column 3, row 5 is 4005.
    EXPECT_EQ(m.ActCnt, 1004);
    Enter(*m.MuteL(2)); // the LEDs are not keyboard controls
    EXPECT_EQ(m.ActCnt, 1004);
    const int64_t before = Value(4, 76);
    const int64_t otherRow = Value(3, 76);
    CanvasEvents::key(m, Qt::Key_Up);
    ASSERT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(out.edits[0].a1, 4);
    EXPECT_EQ(out.edits[0].number, 76);
    EXPECT_EQ(Value(4, 76), before + 1);
    EXPECT_EQ(Value(3, 76), otherRow);

    // Leaving a control marks it as well. The second keymaps count from 200 and the column headers
    // from 400, so row 2 gives 202 and header 4 gives 404.
    CanvasEvents::leave(*m.ParK2(2));
    EXPECT_EQ(m.ActCnt, 202);
    Enter(*m.LabP(4));
    EXPECT_EQ(m.ActCnt, 404);
    Enter(*m.ParL(3, 5));
    EXPECT_EQ(m.ActCnt, 4005);
}

TEST_F(Mixer, OpeningWithoutAChosenLayoutTakesTheDefaults) {
    Bring(3);
    // A 0 in the first column stands for no layout chosen, so the other four numbers are replaced
    // by the defaults too.
    G::PARAMLAY = {0, 76, 76, 76, 76};
    LayMix& m = Open(3);
    EXPECT_EQ(G::PARAMLAY, (std::array<int, 5>{2, 3, 4, 5, 7}));
    EXPECT_EQ(D::LayMix_Win, 1);
    // A favourite with a number no column can show keeps that column.
    m.ApplyARR({76, 900, 218, 2, 7});
    // Unlike SetParLayControl, which stores a number without a look, applying a favourite leaves
    // out 900, and column 1 stays on parameter 3.
    EXPECT_EQ(G::PARAMLAY, (std::array<int, 5>{76, 3, 218, 2, 7}));
    EXPECT_EQ(m.ParL(1, 0)->ParamType, 3);
}

// The program common window's "Layer Mixer" command opens the mixer on its
// program's rows, and the mixer closes with that window.
TEST_F(Mixer, ProgramCommonWindowOpensAndClosesTheMixer) {
    // The two StartUp calls below bind commands into this global table; holding it here keeps
    // those bindings from reaching other tests.
    ScopedValue<decltype(Commands::Bound)> commands{Commands::Bound};
    PrgCOMM::StartUp();
    LayMix::StartUp();
    Bring(4);
    ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
    PrgCOMM* common = PrgCOMM::ifOpen();
    ASSERT_NE(common, nullptr);
    common->ButC_Click(8);
    // The program common window opened this mixer, not Open(), so the pointer is set by hand.
    // TearDown needs it to clean up if the test stops early, and the check after closing reads it.
    m_mixer = LayMix::ifOpen();
    ASSERT_NE(m_mixer, nullptr);
    EXPECT_EQ(m_mixer->CCount, 3);
    EXPECT_FALSE(m_mixer->MuteL(3)->isHidden());
    EXPECT_TRUE(m_mixer->MuteL(4)->isHidden());
    common->ButC_Click(8); // once more: the same window
    EXPECT_EQ(LayMix::ifOpen(), m_mixer.data());
    common->close();
    Settle();
    EXPECT_EQ(m_mixer, nullptr);
    EXPECT_EQ(D::LayMix_Win, 0);
}

TEST_F(Mixer, GalleryShowsTheMixerAndTheOrganiser) {
    using namespace Pictures;
    ScopedValue mutes(Visual_Par_Module::LedRdm,
                      decltype(Visual_Par_Module::LedRdm){iLedRm0(), iLedRm1(), iLedRm2()});
    ScopedValue solos(Visual_Par_Module::LedYem,
                      decltype(Visual_Par_Module::LedYem){iLedYm0(), iLedYm1(), iLedYm2()});
    Bring(3);
    G::PARAMLAY = {2, 76, 6, 5, 7};
    LayMix& m = Open(3);
    const QImage image = CanvasEvents::render(m);
    EXPECT_EQ(image.size(), QSize(LayMix::kWidth, LayMix::kHeight));
    EXPECT_EQ(m.ButC(0)->geometry(), QRect(5, 2, 58, 18));
    EXPECT_EQ(m.ButC(2)->geometry(), QRect(66, 2, 58, 18));
    EXPECT_EQ(m.ButC(3)->geometry(), QRect(127, 2, 58, 18));
    // The button numbers have a gap: 0, 2 and 3 exist, and asking for 1 gives null, as does a
    // header beyond the fifth column.
    EXPECT_EQ(m.ButC(1), nullptr);
    EXPECT_EQ(m.ButC(3)->Caption, QStringLiteral("Favorites"));
    EXPECT_EQ(m.LabP(0)->geometry(), QRect(241, 1, 130, 19));
    EXPECT_EQ(m.LabP(4)->geometry(), QRect(846, 1, 130, 19));
    EXPECT_EQ(m.LabP(5), nullptr);
    EXPECT_EQ(m.LabP(1)->ValueLabel, G::Label(76));
    EXPECT_EQ(m.ParL(0, 0)->geometry(), QRect(231, 18, 150, 78));
    // Value columns are 150 wide and 151 apart: 231 + 4 * 151 = 835. The free pixel between two of
    // them, 231 + 150 = 381 for the first pair, is where the separators are looked for below.
    EXPECT_EQ(m.ParL(4, 1)->geometry(), QRect(835, 108, 150, 78));
    EXPECT_EQ(m.MuteL(0)->geometry(), QRect(13, 64, 14, 10));
    EXPECT_EQ(m.SoloL(0)->geometry(), QRect(31, 64, 14, 10));
    EXPECT_EQ(m.ParS(0)->geometry(), QRect(142, 32, 81, 14));
    EXPECT_EQ(m.ParK1(0)->geometry(), QRect(52, 48, 171, 19));
    EXPECT_EQ(m.ParK2(0)->geometry(), QRect(52, 72, 171, 19));
    EXPECT_EQ(m.ParL(1, 2)->Value(), Value(2, 76));
    EXPECT_EQ(m.ScrollB()->x(), LayMix::kWidth - 16);
    // The row bands stop after the last layer: the window's own colour below.
    EXPECT_EQ(QColor(image.pixel(500, 20 + 3 * 90 + 40)), QColor(13, 23, 30));
    // The bands are 90 high and start at 20, so three layers end at 290. This pixel at 280 is
    // still inside the last band, while the one before it, at 330, lies below.
    EXPECT_NE(QColor(image.pixel(500, 20 + 2 * 90 + 80)), QColor(13, 23, 30));
    // The separators of the row band lie in the gaps between the value columns.
    for (int x : {381, 532, 683, 834})
        EXPECT_EQ(QColor(image.pixel(x, 20 + 40)), QColor(29, 39, 63)) << "separator at x " << x;

    m.LFav = {{1, 2, 3, 4, 5}, {2, 7, 218, 76, 96}};
    LFAVORG& o = LFAVORG::instance();
    o.ShowMe(QStringLiteral("LF"), m.LFav);
    const QImage organiser = Gallery::Render(o, QStringLiteral("LayerFavouritesOrganiser"));
    ExpectNoTextCut(&o);
    EXPECT_EQ(organiser.size(), QSize(LFAVORG::kWidth, LFAVORG::kHeight));
    EXPECT_EQ(o.ListF()->geometry(), QRect(6, 7, 365, 362));
    EXPECT_EQ(o.PushB(3)->geometry(), QRect(383, 337, 80, 20));
    EXPECT_EQ(o.PushB(4)->geometry(), QRect(383, 307, 80, 20));
    EXPECT_EQ(o.ListF()->item(1)->text(), LFAVORG::RowText(m.LFav[1]));
    EXPECT_TRUE(o.CheckB()->isChecked());
}

} // namespace

// Receive fetches the whole program of the mixer's channel behind the small
// receive window, which closes once the last layer is in and the routing
// columns are shown again; a program that does not come is said.
TEST_F(Mixer, ReceiveFetchesTheProgramBehindTheReceiveWindow) {
    Bring(2);
    LayMix& m = Open(2);
    // Puts a routing parameter in the first column, so that the receive also has such a column to
    // show again before its window may close.
    m.SetParLayControl(0, 277);
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    ProgramFixtures::Hold(synth, 0, kChannel, ProgramFixtures::LayerProgram(2));
    RecordingPrompt user;
    emit m.ButC(0)->Click();
    // The window must exist as soon as the click returns; the parts arrive later, while WaitFor
    // below lets events run.
    ASSERT_NE(M_REC_SM::ifExists(), nullptr);
    EXPECT_EQ(M_REC_SM::ifExists()->FunctionX, QStringLiteral("LMix"));
    EXPECT_EQ(M_REC_SM::ifExists()->ChanX, kChannel);
    ASSERT_TRUE(InstrumentRig::WaitFor([] { return M_REC_SM::ifExists() == nullptr; }, 5000));
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_EQ(Program_Banks_Module::NQ1EDIT[kChannel]->ProgramLayerNo, 2);

    // Created only for the second half. From here the silence is passed by hand through
    // PassSilence, so the test does not sit out a real time-out.
    TestSupport::TestClock clock;
    synth.answerMissing = false;
    const DumpInstrument::PartKey common = DumpInstrument::Key(0, 2, kChannel, 0, 0);
    // With answerMissing off and the common part dropped, the instrument stays silent on that
    // request instead of replying that it has no such part.
    synth.dropPart(common);
    const int asked = synth.asked(common);
    emit m.ButC(0)->Click();
    // Waits until the request has really gone out, by comparing with the count taken before the
    // click. Passing the silence earlier could run before there is anything to time out.
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.asked(common) > asked; }));
    EXPECT_TRUE(user.messages.isEmpty()) << "the window waits while the instrument is silent";
    clock.PassSilence();
    // Stops the test when no message came, because front() on an empty list is not allowed.
    ASSERT_FALSE(user.messages.isEmpty());
    EXPECT_EQ(user.messages.front(), QStringLiteral("The common part of the program of channel 4 did not arrive "
                                                    "from the instrument. Nothing was done yet."));
    EXPECT_EQ(M_REC_SM::ifExists(), nullptr);
}
