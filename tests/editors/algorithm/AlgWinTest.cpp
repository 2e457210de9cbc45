#include "editors/algorithm/AlgWin.h"

#include "state/Declaration_Module.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "files/NQ1Class.h"
#include "librarian/WriteAlg.h"
#include "files/Resource_Data_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/MidiOutbound.h"
#include "midi/NRPN_Module.h"
#include "model/LayerIntClass.h"
#include "model/ModBoxRows.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ResourcesIn.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "ui/widgets/canvas/AlgClass.h"
#include "ui/widgets/values/ButtonInOutClass.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Sender = ModelOutbound::Sender;
using Part = ModelOutbound::Part;

constexpr int kChannel = 3;
constexpr int kLayer = 2;

struct Step {
    int a3, a4;
    int64_t value;
};

std::vector<Step> steps(const TestSupport::OutboundRecorder& out) {
    std::vector<Step> s;
    for (const auto& e : out.edits) {
        EXPECT_EQ(e.sender, Sender::Any);
        EXPECT_EQ(e.cls, 11);
        EXPECT_EQ(e.channel, kChannel);
        EXPECT_EQ(e.a1, kLayer);
        EXPECT_EQ(e.a2, 0);
        s.push_back({e.a3, e.a4, e.value});
    }
    return s;
}
bool operator==(const Step& a, const Step& b) {
    return a.a3 == b.a3 && a.a4 == b.a4 && a.value == b.value;
}
void PrintTo(const Step& s, std::ostream* os) {
    *os << "{" << s.a3 << ", " << s.a4 << ", " << s.value << "}";
}

int algorithmRequests(const TestSupport::OutboundRecorder& out) {
    int n = 0;
    for (const auto& a : out.asked)
        n += a.part == Part::Algorithm && a.channel == kChannel && a.index == kLayer;
    return n;
}

class AlgorithmEditor : public ::testing::Test {
protected:
    void SetUp() override {
        auto alg = std::make_shared<AlgControl>();
        alg->Constructor();
        alg->SetAlg();
        Alg_Fun_Module::AlgCnt = alg;
    }
    void TearDown() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    AlgWin& open() {
        AlgWin::ShowMe();
        window = AlgWin::ifOpen();
        return *window;
    }
    AlgControl& alg() { return *Alg_Fun_Module::AlgCnt; }
    // The diagram as a received algorithm leaves it.
    void receive(int64_t layout, std::array<int64_t, 4> outs, std::array<int64_t, 5> ins = {}) {
        auto a = std::make_shared<AlgControl>();
        a->Constructor();
        a->AlgTypeNo = layout;
        a->NoOuts = outs;
        a->NoIns = ins;
        a->SetAlg();
        Alg_Fun_Module::AlgCnt = a;
        // As the reply path announces it; no edit layer to rebuild from here.
        emit ModelNotifications::instance().algorithmChanged(kChannel, kLayer);
    }

    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{Declaration_Module::CUR_LAYER, kLayer};
    ScopedValue<std::shared_ptr<AlgControl>> diagram{Alg_Fun_Module::AlgCnt};
    QPointer<AlgWin> window;
};

} // namespace

// Opening enters algorithm editing for the layer and asks for its algorithm;
// a second opening only brings the window forward; closing leaves.
TEST_F(AlgorithmEditor, OpeningEntersAndAsksClosingLeaves) {
    TestSupport::OutboundRecorder out;
    AlgWin& w = open();
    EXPECT_EQ(Declaration_Module::ALG_Win, 1);
    EXPECT_EQ(w.size(), QSize(AlgWin::kWidth, AlgWin::kHeight));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Algorithm Edit"));
    EXPECT_EQ(steps(out), (std::vector<Step>{{0, 6, 0}}));
    AlgWin::ShowMe();
    EXPECT_EQ(AlgWin::ifOpen(), &w);
    EXPECT_EQ(steps(out).size(), 1u) << "no second enter";
    out.edits.clear();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &escape);
    EXPECT_EQ(steps(out), (std::vector<Step>{{0, 8, 0}}));
    EXPECT_EQ(Declaration_Module::ALG_Win, 0);
}

// With sending suppressed, opening and closing go through the edit path's
// rule like every edit: neither command goes out.
TEST_F(AlgorithmEditor, EnterAndLeaveAreHeldBackWhileSendingIsSuppressed) {
    TestSupport::OutboundRecorder out;
    ScopedValue<bool> gonot{Declaration_Module::GONOT, true};
    AlgWin& w = open();
    EXPECT_EQ(Declaration_Module::ALG_Win, 1);
    w.close();
    EXPECT_EQ(Declaration_Module::ALG_Win, 0);
    EXPECT_TRUE(out.edits.empty());
}

// The enter and leave commands on the wire.
TEST_F(AlgorithmEditor, EnterAndLeaveGoOutAsClassElevenEdits) {
    TestSupport::SentMidi sent;
    ModelOutbound::Scope bound(MidiOutbound::instance());
    NRPN_Module::NRPN_1 = 0;
    AlgWin& w = open();
    const auto cc = [](std::vector<std::pair<int, int>> ccs) {
        std::vector<NRPN_Module::Controller> v;
        for (auto [n, x] : ccs)
            v.push_back({uint8_t(0xB0 + kChannel), uint8_t(n), uint8_t(x)});
        return v;
    };
    EXPECT_EQ(sent.take(), cc({{110, 11}, {111, kLayer}, {112, 0}, {113, 0}, {114, 6}, {118, 64}, {119, 0}}));
    NRPN_Module::NRPN_1 = 0;
    w.close();
    EXPECT_EQ(sent.take(), cc({{110, 11}, {111, kLayer}, {112, 0}, {113, 0}, {114, 8}, {118, 64}, {119, 0}}));
}

// Inputs, outputs and the output mode: the model, a step or the value, and
// a request of the algorithm; each marks the algorithm edited.
TEST_F(AlgorithmEditor, InOutButtonsSendStepsOrTheModeAndAskAgain) {
    AlgWin& w = open();
    TestSupport::OutboundRecorder out;
    QTest::mouseClick(&w.INNO(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(alg().NoIns[2], 1);
    EXPECT_TRUE(w.CSS_1(2).isVisibleTo(&w));
    EXPECT_TRUE(w.Edited);
    QTest::mouseClick(&w.INNO(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(w.CSS_1(2).isVisibleTo(&w));
    QTest::mouseClick(&w.OUTNO(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(alg().NoOuts[1], 1);
    QTest::mouseClick(&w.INNO(4), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w.CSS_1(4).isVisibleTo(&w));
    QTest::mouseClick(&w.INNO(4), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(w.CSS_1(4).isVisibleTo(&w));
    EXPECT_EQ(steps(out), (std::vector<Step>{{3, 1, 1}, {3, 1, -1}, {2, 3, 1}, {0, 4, 1}, {0, 4, 0}}));
    EXPECT_EQ(algorithmRequests(out), 5);

    // An output change alone marks the algorithm edited too.
    w.close();
    AlgWin& again = open();
    EXPECT_FALSE(again.Edited) << "a new window starts afresh";
    QTest::mouseClick(&again.OUTNO(0), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(again.Edited);
}

// Stage i's bars range over the outputs of the blocks left of it.
TEST_F(AlgorithmEditor, BarMaximaFollowTheLayout) {
    struct Case {
        int64_t layout;
        std::array<int64_t, 4> outs;
        std::array<int, 4> maxima; // stages 1, 2, 3, output
        std::array<bool, 3> shown; // slots 1..3
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0}, {2, 3, 4, 5}, {true, true, true}},
        {0, {1, 1, 1, 1}, {3, 5, 7, 9}, {true, true, true}},
        {5, {0, 1, 1, 1}, {2, 2, 4, 4}, {false, true, false}},
        {7, {1, 1, 1, 1}, {3, 3, 3, 3}, {false, false, false}},
    };
    AlgWin& w = open();
    for (const Case& c : cases) {
        receive(c.layout, c.outs);
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(w.CSS_0(s).maximum(), c.maxima[size_t(s - 1)]) << c.layout << " stage " << s;
            EXPECT_EQ(w.CSS_1(s).maximum(), c.maxima[size_t(s - 1)]);
        }
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(w.INNO(s).isVisibleTo(&w), c.shown[size_t(s - 1)]) << c.layout << " slot " << s;
            EXPECT_EQ(w.CSS_0(s).isVisibleTo(&w), c.shown[size_t(s - 1)]);
        }
        EXPECT_EQ(w.CSS_1(0).maximum(), 1);
    }
}

// A bar moved n places sends n steps on its connection, then asks; a bar a
// range update pulls down, inside another bar's handler too, sends nothing.
TEST_F(AlgorithmEditor, BarsSendOneStepPerPlaceAndNestedChangesSendNothing) {
    AlgWin& w = open();
    receive(0, {1, 1, 1, 1}, {0, 0, 0, 1, 0});
    TestSupport::OutboundRecorder out;
    w.CSS_0(3).setValue(3);
    EXPECT_EQ(alg().ConnectIN[3][0], 3);
    EXPECT_EQ(steps(out), (std::vector<Step>{{4, 5, 1}, {4, 5, 1}, {4, 5, 1}}));
    EXPECT_EQ(algorithmRequests(out), 1);
    out.edits.clear();
    w.CSS_1(3).setValue(5);
    w.CSS_1(3).setValue(4);
    EXPECT_EQ(steps(out),
              (std::vector<Step>{{9, 5, 1}, {9, 5, 1}, {9, 5, 1}, {9, 5, 1}, {9, 5, 1}, {9, 5, -1}}));
    EXPECT_TRUE(w.Edited);

    // Fewer outputs lower the maxima: the bars follow, nothing is sent.
    out.edits.clear();
    out.asked.clear();
    for (int slot : {0, 1, 2})
        QTest::mouseClick(&w.OUTNO(slot), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.CSS_0(3).maximum(), 4);
    EXPECT_EQ(w.CSS_1(3).value(), 4);
    EXPECT_EQ(alg().ConnectIN[3][1], 4);
    EXPECT_EQ(steps(out), (std::vector<Step>{{1, 3, -1}, {2, 3, -1}, {3, 3, -1}}));
    EXPECT_EQ(algorithmRequests(out), 3);
    EXPECT_FALSE(w.GON);
}

// The bars show a received algorithm's connections, and the next move is
// measured from them; showing them sends nothing.
TEST_F(AlgorithmEditor, BarsFollowAReceivedAlgorithmSilently) {
    AlgWin& w = open();
    TestSupport::OutboundRecorder out;
    auto a = std::make_shared<AlgControl>();
    a->Constructor();
    a->ConnectIN[2] = {2, 0};
    a->SetAlg();
    Alg_Fun_Module::AlgCnt = a;
    // What the reply path announces; no edit layer to rebuild from here.
    emit ModelNotifications::instance().algorithmChanged(kChannel, kLayer);
    EXPECT_EQ(w.CSS_0(2).value(), 2);
    EXPECT_TRUE(out.edits.empty());
    w.CSS_0(2).setValue(1);
    EXPECT_EQ(steps(out), (std::vector<Step>{{3, 5, -1}}));
}

// A layout button sends the template of the output mode's set, fed back as a
// reply, and asks for the algorithm; a release outside sends nothing.
TEST_F(AlgorithmEditor, LayoutButtonsSendTheirTemplate) {
    AlgWin& w = open();
    TestSupport::OutboundRecorder out;
    CanvasEvents::press(w.AlgB(5), 10, 8);
    EXPECT_TRUE(w.bDown);
    CanvasEvents::release(w.AlgB(5), 60, 8);
    EXPECT_FALSE(w.bDown);
    EXPECT_TRUE(w.Edited);
    EXPECT_TRUE(out.parts.empty());

    for (bool splitOutput : {false, true}) {
        alg().NoIns[4] = splitOutput ? 1 : 0;
        out.parts.clear();
        out.asked.clear();
        CanvasEvents::press(w.AlgB(3), 10, 8);
        CanvasEvents::release(w.AlgB(3), 50, 16); // the edges count as on the button
        ASSERT_EQ(out.parts.size(), 1u);
        const ModelOutbound::PartSend& p = out.parts[0];
        EXPECT_EQ(p.part, ModelOutbound::EditPart::Algorithm);
        EXPECT_EQ(p.channel, kChannel);
        EXPECT_EQ(p.layer, kLayer);
        EXPECT_EQ(p.flag, 1);
        EXPECT_TRUE(p.apply);
        const QByteArray file = Resource_Data_Module::AlgTemplate(splitOutput, 3);
        ASSERT_EQ(file.size(), 10 + 33 + 10);
        EXPECT_EQ(p.data, file.mid(14, 29));
        EXPECT_EQ(algorithmRequests(out), 1);
    }
}

// A missing or damaged template is refused by name; nothing goes out.
TEST_F(AlgorithmEditor, AMissingOrDamagedTemplateIsRefusedByName) {
    QTemporaryDir dir;
    {
        QFile bad(dir.filePath("algtempN2.nag"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray("Alg**Data>0001") + QByteArray(28, '\x90') + QByteArray(1, '\xF7') +
                  "<Alg**Data");
    }
    ResourcesIn resources(dir.path());
    RecordingPrompt user;
    AlgWin& w = open();
    TestSupport::OutboundRecorder out;
    for (int k : {1, 2}) {
        CanvasEvents::press(w.AlgB(k), 10, 8);
        CanvasEvents::release(w.AlgB(k), 10, 8);
    }
    EXPECT_TRUE(out.parts.empty());
    EXPECT_TRUE(out.asked.empty());
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_TRUE(user.messages[0].contains("algtempN1.nag"));
    EXPECT_TRUE(user.messages[1].contains("algtempN2.nag"));
}

// A press on a block opens its function menu; the layer and algorithm are
// asked for again. A press beside every block does nothing.
TEST_F(AlgorithmEditor, ABlockPressOpensItsFunctionMenu) {
    AlgWin& w = open();
    TestSupport::OutboundRecorder out;
    int menus = 0;
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree&, QPoint) {
        ++menus;
        return 999;
    });
    CanvasEvents::press(w.AlgC(), 4 + 110, 3 + 45);
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(out.asked.empty());
    CanvasEvents::press(w.AlgC(), 4 + 60, 3 + 45);
    EXPECT_EQ(menus, 1);
    ASSERT_EQ(out.asked.size(), 2u);
    EXPECT_EQ(out.asked[0].part, Part::ProgramLayer);
    EXPECT_EQ(out.asked[1].part, Part::Algorithm);
}

// Closing an edited window offers the layer's algorithm for writing first.
TEST_F(AlgorithmEditor, ClosingAnEditedWindowOffersTheLayersAlgorithm) {
    std::vector<std::pair<int, int>> offered;
    ScopedCommand write(Commands::Names::AlgorithmWriteDialog,
                        [&](int c, int l) { offered.emplace_back(c, l); });
    TestSupport::OutboundRecorder out;
    AlgWin& w = open();
    w.close();
    EXPECT_TRUE(offered.empty());
    AlgWin& edited = open();
    QTest::mouseClick(&edited.INNO(0), Qt::LeftButton, {}, QPoint(5, 5));
    out.edits.clear();
    edited.close();
    EXPECT_EQ(offered, (std::vector<std::pair<int, int>>{{kChannel, kLayer}}));
    EXPECT_EQ(steps(out), (std::vector<Step>{{0, 8, 0}}));
}

// The window goes while the write dialog its closing offers is up: the
// closing touches nothing of it after, and editing was left once.
TEST_F(AlgorithmEditor, AWindowThatWentUnderItsClosingWriteDialogIsNotTouched) {
    TestSupport::OutboundRecorder out;
    AlgWin& edited = open();
    QTest::mouseClick(&edited.INNO(0), Qt::LeftButton, {}, QPoint(5, 5));
    out.edits.clear();
    ScopedCommand write(Commands::Names::AlgorithmWriteDialog, [&](int, int) {
        if (!window)
            return;
        window->close();
        delete window.data();
    });
    edited.close();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(steps(out), (std::vector<Step>{{0, 8, 0}}));
}

// Against the fake instrument: the window shows the algorithm it answers
// with, its steps reach the instrument's edit buffer, and a layout button
// stores the template there.
TEST_F(AlgorithmEditor, WorksAgainstTheFakeInstrument) {
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    ModelOutbound::Scope bound(MidiOutbound::instance());
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(kChannel);
    ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(3));
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    Program_Banks_Module::NQ1EDIT[kChannel] = program;
    // The instrument's algorithm of the layer: layout 5, output mode S.
    QByteArray record(24, '\0');
    record[1] = 2;
    record[3] = 2;
    record[5] = 10;
    record[9] = 4;
    record[13] = 8;
    record[14] = 8;
    record[19] = 1;
    std::vector<int> values(record.begin(), record.end());
    values.resize(51, 0);
    const auto key = DumpInstrument::Key(0, 5, kChannel, 1, kLayer);
    synth.setPart(key, MIDI_codec_Module::Data_EnCode(values, 28));

    AlgWin& w = open();
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return Alg_Fun_Module::AlgCnt->AlgTypeNo == 5; }));
    EXPECT_EQ(w.INNO(4).Value, 1);
    EXPECT_FALSE(w.INNO(1).isVisibleTo(&w));
    EXPECT_TRUE(w.INNO(2).isVisibleTo(&w));
    EXPECT_TRUE(w.CSS_1(4).isVisibleTo(&w));

    const int before = synth.editsApplied();
    QTest::mouseClick(&w.INNO(2), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.editsApplied() > before; }));
    EXPECT_EQ(synth.editValue({kChannel, 11, kLayer, 0, 3, 1}), 1);

    CanvasEvents::press(w.AlgB(7), 10, 8);
    CanvasEvents::release(w.AlgB(7), 10, 8);
    const QByteArray sent = Resource_Data_Module::AlgTemplate(true, 7).mid(14, 29);
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.part(key) == sent; }));
    EXPECT_EQ(synth.flagOf(key), 1);
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return Alg_Fun_Module::AlgCnt->AlgTypeNo == 7; }));
    EXPECT_FALSE(w.INNO(2).isVisibleTo(&w));
}

// Against the fake instrument: an algorithm that arrives for another layer
// leaves the window and the diagram it shows as they were; the window's edit
// stays on its own layer, the edit before the request for its algorithm.
TEST_F(AlgorithmEditor, AReplyForAnotherLayerLeavesTheWindowAsItWas) {
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    ModelOutbound::Scope bound(MidiOutbound::instance());
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(kChannel);
    ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(3));
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    Program_Banks_Module::NQ1EDIT[kChannel] = program;
    // The window's layer: layout 5, output mode S; layer 1: layout 7, output mode N.
    const auto record = [](int layout, bool setS) {
        QByteArray r(24, '\0');
        for (int k = 1; k <= 3; ++k)
            r[k] = char(((layout >> (k - 1)) & 1) ? 2 : 0);
        r[19] = setS ? 1 : 0;
        std::vector<int> values(r.begin(), r.end());
        values.resize(51, 0);
        return MIDI_codec_Module::Data_EnCode(values, 28);
    };
    synth.setPart(DumpInstrument::Key(0, 5, kChannel, 1, kLayer), record(5, true));
    synth.setPart(DumpInstrument::Key(0, 5, kChannel, 1, 1), record(7, false));

    AlgWin& w = open();
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return Alg_Fun_Module::AlgCnt->AlgTypeNo == 5; }));
    const std::shared_ptr<AlgControl> shown = Alg_Fun_Module::AlgCnt;
    ModelOutbound::current().askPart(Part::Algorithm, 0, kChannel, 1);
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return program->LAY_X[1]->AlgType == 7; }));
    EXPECT_EQ(Alg_Fun_Module::AlgCnt, shown);
    EXPECT_EQ(w.INNO(4).Value, 1);
    EXPECT_TRUE(w.INNO(2).isVisibleTo(&w));
    EXPECT_EQ(w.Ref(), (LayerRef{kChannel, kLayer}));

    const size_t from = synth.received().size();
    QTest::mouseClick(&w.INNO(2), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.editValue({kChannel, 11, kLayer, 0, 3, 1}) == 1; }));
    EXPECT_EQ(program->LAY_X[kLayer]->NoIns[2], 1);
    EXPECT_EQ(program->LAY_X[1]->NoIns[2], 0);
    EXPECT_FALSE(synth.editValue({kChannel, 11, 1, 0, 3, 1}));
    const auto& got = synth.received();
    const auto isRequest = [&](size_t i) {
        return got[i].size() > 10 && Bytes::at(got[i], 0) == 0xF0 && Bytes::at(got[i], 5) == 5;
    };
    size_t request = 0;
    ASSERT_TRUE(InstrumentRig::WaitFor([&] {
        for (request = from; request < got.size() && !isRequest(request); ++request) {
        }
        return request < got.size();
    }));
    size_t edit = from;
    while (edit < got.size() && got[edit].size() != 3)
        ++edit;
    EXPECT_LT(edit, request);
}

// Edit > Copy keeps the layer's algorithm with its four modulation boxes, in
// the form of an algorithm file; Paste sends the algorithm alone to the
// layer, fed back as a reply, and asks for the algorithm again. An algorithm
// never received copies nothing; a copied text whose algorithm is not whole
// (not 29 bytes) pastes nothing.
TEST_F(AlgorithmEditor, CopyAndPasteCarryTheLayersAlgorithm) {
    ScopedValue<QByteArray> buffer{Copy_Module::Copy_Alg};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(kChannel);
    ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(3));
    Program_Banks_Module::NQ1EDIT[kChannel] = program;
    ScopedValue<ModToVP_module::BoxTable> boxA{ModToVP_module::Mod_A_Box};
    ScopedValue<ModToVP_module::BoxTable> boxD{ModToVP_module::Mod_D_Box};
    ModToVP_module::Mod_A_Box[kChannel][kLayer].fill(0);
    ModToVP_module::Mod_A_Box[kChannel][kLayer][0] = 7;
    ModToVP_module::Mod_D_Box[kChannel][kLayer].fill(0);
    ModToVP_module::Mod_D_Box[kChannel][kLayer][14] = 98;
    ScopedValue<ModToVP_module::BoxTable> boxB{ModToVP_module::Mod_B_Box};
    ScopedValue<ModToVP_module::BoxTable> boxC{ModToVP_module::Mod_C_Box};
    ModToVP_module::Mod_B_Box[kChannel][kLayer].fill(0);
    ModToVP_module::Mod_C_Box[kChannel][kLayer].fill(0);
    QByteArray boxes(60, '\0');
    boxes[0] = 7;
    boxes[59] = 98;
    const auto asFile = [&](const QByteArray& algorithm) {
        return "Alg**Data>0000" + algorithm + "<Alg**Data0000AlgFnData>" + boxes + "<AlgFnData";
    };
    TestSupport::OutboundRecorder out;
    const Win_Manage_Module::EditOps ops = AlgWin::AlgorithmEditOps([] {
        return LayerRef{kChannel, kLayer};
    });
    const auto other = AlgWin::AlgorithmEditOps([] { return LayerRef{kChannel, 0}; });

    ops.paste(); // nothing copied yet
    EXPECT_TRUE(out.parts.empty());
    ops.copy(); // nothing of the layer's algorithm came yet
    EXPECT_TRUE(Copy_Module::Copy_Alg.isEmpty());

    // The layer's algorithm as its tables hold it (the shared diagram shows no layer).
    program->Alg_Data[kLayer] = QByteArray(28, '\x01') + QByteArray(1, '\xF7');
    program->LAY_X[kLayer]->NoIns = {1, 0, 1, 0, 1};
    LayerIntClass scratch = *program->LAY_X[kLayer];
    const QByteArray current = scratch.MakeAlg(scratch.Tables());
    ops.copy();
    EXPECT_EQ(Copy_Module::Copy_Alg, asFile(current));
    EXPECT_EQ(program->LAY_X[kLayer]->NoIns, (std::array<int64_t, 5>{1, 0, 1, 0, 1}))
        << "copying changes nothing";
    other.paste();
    ASSERT_EQ(out.parts.size(), 1u);
    EXPECT_EQ(out.parts[0].part, ModelOutbound::EditPart::Algorithm);
    EXPECT_EQ(out.parts[0].layer, 0);
    EXPECT_EQ(out.parts[0].data, current) << "the algorithm alone, without the boxes";
    EXPECT_TRUE(out.parts[0].apply);
    ASSERT_FALSE(out.asked.empty());
    EXPECT_EQ(out.asked.back().part, Part::Algorithm);
    EXPECT_EQ(out.asked.back().index, 0);

    Copy_Module::Copy_Alg = asFile(current.left(10));
    other.paste();
    EXPECT_EQ(out.parts.size(), 1u) << "a cut algorithm is not pasted";
}

// Against the fake instrument: after a stage's Inputs edit whose answer has
// not come, Copy holds the algorithm the diagram shows (two inputs), not the
// last one received (one), and Paste onto layer 2 sends that record.
TEST_F(AlgorithmEditor, CopyTakesTheAlgorithmTheDiagramShows) {
    ScopedValue<QByteArray> buffer{Copy_Module::Copy_Alg};
    ScopedValue<int> onLayer1{Declaration_Module::CUR_LAYER, 0};
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    ModelOutbound::Scope bound(MidiOutbound::instance());
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(kChannel);
    ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(3));
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    Program_Banks_Module::NQ1EDIT[kChannel] = program;
    // Layout 5 (blocks 0-1 and 2-3), stage 2 fed by block 0-1, one input.
    QByteArray record(24, '\0');
    record[1] = 2;
    record[3] = 2;
    for (int i = 5; i <= 14; ++i)
        record[i] = 10;
    record[9] = 4;
    record[13] = 8;
    const auto sysex = [](const QByteArray& r) {
        std::vector<int> values(r.begin(), r.end());
        values.resize(51, 0);
        return MIDI_codec_Module::Data_EnCode(values, 28);
    };
    synth.setPart(DumpInstrument::Key(0, 5, kChannel, 1, 0), sysex(record));

    AlgWin& w = open();
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return Alg_Fun_Module::AlgCnt->AlgTypeNo == 5; }));
    ASSERT_EQ(program->Alg_Data[0], sysex(record));
    {
        // From here nothing answers: the edit and its request go out unanswered.
        TestSupport::OutboundRecorder unanswered;
        QTest::mouseClick(&w.INNO(2), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(Alg_Fun_Module::AlgCnt->NoIns[2], 1) << "the diagram shows two inputs";
        EXPECT_EQ(unanswered.edits.size(), 1u) << "the stage's step went out";
        const Win_Manage_Module::EditOps* ops = nullptr;
        if (auto it = Win_Manage_Module::EditorEditOps.find(Win_Manage_Module::kEditAlgorithm);
            it != Win_Manage_Module::EditorEditOps.end())
            ops = &it->second;
        ASSERT_NE(ops, nullptr);
        ops->copy();
        AlgWin::AlgorithmEditOps([] { return LayerRef{kChannel, 1}; }).paste();
        ASSERT_EQ(unanswered.parts.size(), 1u);
        EXPECT_EQ(unanswered.parts[0].layer, 1);
        QByteArray shown = record;
        shown[17] = 1; // stage 2: inputs A and B
        EXPECT_EQ(unanswered.parts[0].data, sysex(shown));
        EXPECT_EQ(program->Alg_Data[0], sysex(record)) << "what was received stays as it came";
    }
}

// Against the fake instrument: after an edit the instrument did not take,
// Write stores what the diagram shows: the diagram's algorithm goes to the
// layer's edit buffer before the save command.
TEST_F(AlgorithmEditor, WriteStoresTheAlgorithmTheDiagramShows) {
    ScopedValue<int> onLayer1{Declaration_Module::CUR_LAYER, 0};
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    ModelOutbound::Scope bound(MidiOutbound::instance());
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(kChannel);
    ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(3));
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    Program_Banks_Module::NQ1EDIT[kChannel] = program;
    ScopedValue<std::shared_ptr<NQ1Class>> store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    // Layout 5 (blocks 0-1 and 2-3), stage 2 fed by block 0-1, one input.
    QByteArray record(24, '\0');
    record[1] = 2;
    record[3] = 2;
    for (int i = 5; i <= 14; ++i)
        record[i] = 10;
    record[9] = 4;
    record[13] = 8;
    const auto sysex = [](const QByteArray& r) {
        std::vector<int> values(r.begin(), r.end());
        values.resize(51, 0);
        return MIDI_codec_Module::Data_EnCode(values, 28);
    };
    const auto key = DumpInstrument::Key(0, 5, kChannel, 1, 0);
    synth.setPart(key, sysex(record));

    AlgWin& w = open();
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return Alg_Fun_Module::AlgCnt->AlgTypeNo == 5; }));
    {
        // The edit goes out unanswered: the instrument keeps its algorithm.
        TestSupport::OutboundRecorder unanswered;
        QTest::mouseClick(&w.INNO(2), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(Alg_Fun_Module::AlgCnt->NoIns[2], 1);
    }
    ASSERT_EQ(synth.part(key), sysex(record));

    ScopedCommand<void(int, int)> dialog{Commands::Names::AlgorithmWriteDialog, &WriteAlg::OpenForLayer};
    auto* press = new QTimer;
    press->setInterval(2);
    QObject::connect(press, &QTimer::timeout, [press] {
        auto* d = dynamic_cast<WriteAlg*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        press->stop();
        QTest::mouseClick(d->WriteB, Qt::LeftButton);
    });
    press->start();
    Commands::Run(Commands::Names::AlgorithmWriteDialog, kChannel, 0);
    delete press;
    QByteArray shown = record;
    shown[17] = 1; // stage 2: inputs A and B
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.editValue({kChannel, 11, 0, 0, 0, 7}).has_value(); }));
    EXPECT_EQ(synth.editValue({kChannel, 11, 0, 0, 0, 7}), 4096) << "saved under the first free id";
    EXPECT_EQ(synth.part(key), sysex(shown)) << "the edit buffer held what the diagram shows";
}

// Escape closes; the arrows do nothing; every other key plays the
// computer-keyboard piano.
TEST_F(AlgorithmEditor, KeysCloseOrPlayThePiano) {
    QStringList played;
    ScopedCommand piano(Commands::Names::PianoPlayKey, [&](const QString& key) { played << key; });
    AlgWin& w = open();
    QTest::keyClick(&w, Qt::Key_Left);
    QTest::keyClick(&w, Qt::Key_Down);
    QTest::keyClick(&w, Qt::Key_Z);
    QTest::keyClick(&w, Qt::Key_Space);
    EXPECT_EQ(played, (QStringList{QStringLiteral("z"), QStringLiteral(" ")}));
    EXPECT_NE(AlgWin::ifOpen(), nullptr);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(Declaration_Module::ALG_Win, 0);
}
