/*
 * Checks that an edit handed to EditPath::Apply is validated, stored, sent and announced in that
 * order, kind by kind, against a program, multi or master placed in the global state. A fixture
 * installs a fresh program on one channel and runs the edit while three observers write into one
 * trace: the callback Apply makes after storing, a recorder for outgoing messages, and handlers on
 * the notification hub. Tables of cases name the stored value, the message and the announcements
 * to expect; tables of refused edits expect a trace holding nothing but the refusal. One test
 * binds the real MIDI sender and compares control-change bytes, and the last checks the parameter
 * descriptors without the fixture.
 */
#include "model/EditPath.h"

#include "midi/MidiOutbound.h"
#include "model/ArpBlock.h"
#include "model/CCS_Class.h"
#include "model/InstrumentPresence.h"
#include "model/LayerIntClass.h"
#include "model/MasterClass.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ParameterFacts.h"
#include "model/Program_Banks_Module.h"
#include "params/ModToVP_module.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/ArrivedObjects.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"

#include <QObject>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using EditPath::Edit;
using EditPath::Kind;
using Sender = ModelOutbound::Sender;

namespace {

// Channels count from 0, so 5 is the sixth one and 16 is the first number the checks refuse.
constexpr int kChannel = 5;

// What an edit left behind, step by step.
struct Trace {
    // An accepted edit should read "stored" and then one announcement entry per notification; the
    // wording of those entries tells whether a message had gone out by then. "not stored" and
    // "sent before the store" appear only when the order is broken, so comparing the whole list
    // catches a wrong order as well as a missing step.
    std::vector<std::string> steps;
    // layer: channel, layer, parameter; common: channel, -1, parameter; organ: channel, -2, parameter;
    // a whole layer: channel, layer, kLayer; its algorithm: channel, layer, kAlgorithm;
    // the multi: kMultiZone and the zone, kMultiEffects, kMultiBase; a global setting: kMaster, 0,
    // number; an arpeggiator parameter: channel, kArp, parameter; a CC-sequencer setting or step:
    // channel, parameter, 100 lane + step
    std::vector<std::array<int, 3>> announced;
};
// Negative and distinct from each other and from the -1 and -2 used for common and organ, so a
// marker cannot be mistaken for a layer, zone or parameter number when announcements of different
// kinds share one list of triples.
constexpr int kLayer = -10, kAlgorithm = -11, kMultiZone = -12, kMultiEffects = -13, kMultiBase = -14,
              kMaster = -15, kArp = -16;

// The tests go through process-wide state (edit programs, organ mode, suppression flag,
// notification hub), so the fixture wraps the globals it changes in ScopedValue members and gives
// each run its own set of hub connections.
class EditPathRows : public ::testing::Test {
protected:
    // Builds a program from a received image and puts it on kChannel. The returned reference lives
    // as long as that slot of NQ1EDIT holds the program: the next Bring replaces it, so code that
    // outlives one case has to look the program up again.
    NQ1ProgClass& Bring(int layers, bool organ = false) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        // Layers 0 asks for the organ program (its organ part and layers).
        ProgramFixtures::Receive(*program, layers == 0 ? ProgramFixtures::OrganProgram()
                                                       : ProgramFixtures::LayerProgram(layers));
        // The slot shares ownership, which is what keeps the returned reference valid after the
        // local pointer goes.
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        // Written on each call, also when false, so organ mode from an earlier case cannot leak
        // into the next one.
        Declaration_Module::RQ8_MODE[kChannel] = organ;
        return *program;
    }

    // Applies the edit and records the order of its steps: the store is seen
    // by the `stored` step, the send by the recorder, the announcement by the hub.
    Trace Run(const Edit& e, const std::function<bool()>& storedNow) {
        // The trace and the other two pointers go into statics because the callback given to Apply
        // captures nothing and can reach the current run in no other way. They point at locals and
        // arguments of this call, so runs must not be nested.
        Trace t;
        s_trace = &t;
        s_storedNow = &storedNow;
        s_out = &out;
        // Receiver of the connections below. Its destruction at the end of Run disconnects them;
        // otherwise the handlers, which capture this call's trace by reference, would still be
        // called by later edits with that reference gone.
        QObject context;
        auto& hub = ModelNotifications::instance();
        // The label is decided at the moment of the announcement: an empty recorder gives
        // "announce", a recorder that already holds a message gives "announce after send". That is
        // how the trace proves the send came first without the recorder writing to it.
        const auto announced = [&](int ch, int layer, int n) {
            t.steps.push_back(out.edits.empty() ? "announce" : "announce after send");
            t.announced.push_back({ch, layer, n});
        };
        QObject::connect(&hub, &ModelNotifications::layerParameterChanged, &context, announced);
        QObject::connect(&hub, &ModelNotifications::commonParameterChanged, &context,
                         [&](int ch, int n) { announced(ch, -1, n); });
        QObject::connect(&hub, &ModelNotifications::organParameterChanged, &context,
                         [&](int ch, int n) { announced(ch, -2, n); });
        QObject::connect(&hub, &ModelNotifications::layerChanged, &context,
                         [&](int ch, int layer) { announced(ch, layer, kLayer); });
        QObject::connect(&hub, &ModelNotifications::algorithmChanged, &context,
                         [&](int ch, int layer) { announced(ch, layer, kAlgorithm); });
        QObject::connect(&hub, &ModelNotifications::multiZoneChanged, &context,
                         [&](int zone) { announced(kMultiZone, zone, 0); });
        QObject::connect(&hub, &ModelNotifications::multiEffectsChanged, &context,
                         [&] { announced(kMultiEffects, 0, 0); });
        QObject::connect(&hub, &ModelNotifications::multiBaseChanged, &context,
                         [&] { announced(kMultiBase, 0, 0); });
        QObject::connect(&hub, &ModelNotifications::masterParameterChanged, &context,
                         [&](int n) { announced(kMaster, 0, n); });
        QObject::connect(&hub, &ModelNotifications::arpParameterChanged, &context,
                         [&](int ch, int n) { announced(ch, kArp, n); });
        QObject::connect(&hub, &ModelNotifications::ccsParameterChanged, &context,
                         [&](int ch, int n, int lane, int step) { announced(ch, n, 100 * lane + step); });
        // Must happen before Apply. A message left from an earlier run would make the callback
        // report "sent before the store" and turn a plain "announce" into "announce after send".
        out.edits.clear();
        out.asked.clear();
        // The callback asks the test's predicate whether the value is already in its place, so a
        // callback made too early shows up as "not stored". Looking at the recorder at the same
        // moment catches a message that went out ahead of the store.
        const EditPath::Result r = EditPath::Apply(e, [](const Edit&) {
            s_trace->steps.push_back((*s_storedNow)() ? "stored" : "not stored");
            if (!s_out->edits.empty())
                s_trace->steps.push_back("sent before the store");
        });
        // Appended after Apply has returned, so a trace of exactly {"refused"} also proves that
        // neither the callback nor an announcement handler ran.
        if (!r.accepted)
            t.steps.push_back("refused");
        s_trace = nullptr;
        return t;
    }

    // Set at the start of Run and meaningful just while its Apply call is in progress.
    static inline Trace* s_trace = nullptr;
    static inline const std::function<bool()>* s_storedNow = nullptr;
    static inline TestSupport::OutboundRecorder* s_out = nullptr;

    ScopedValue<std::array<bool, 16>> modes{Declaration_Module::RQ8_MODE};
    // Sending is suppressed while this flag is true, so the tests start with it false and raise it
    // for the stretches that need silence.
    ScopedValue<bool> gonot{Declaration_Module::GONOT, false};
    // The cursor elsewhere: the path goes by where the edit says the windows stand.
    ScopedValue<int> current{Declaration_Module::CUR_CHANNEL, kChannel + 1};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    TestSupport::OutboundRecorder out;
};

} // namespace

// Each kind's row: what its check refuses, where the value is stored, the
// sender it names, what is announced, and the order check, store, send, announce.
TEST_F(EditPathRows, EachKindChecksStoresSendsAndAnnouncesInThatOrder) {
    // One accepted edit with what it should leave behind. The predicates get the program as an
    // argument, or read the message, because a new program is brought for each case after the
    // table has been built.
    struct Case {
        const char* what;
        bool organ; // the channel in organ mode (with an organ program for the organ kind)
        Edit edit;
        std::function<bool(NQ1ProgClass&)> stored; // the value where the kind keeps it
        Sender sender;
        std::function<bool(const ModelOutbound::EditMessage&)> address;
        std::vector<std::array<int, 3>> announced;
    };
    // Organ edits go out on the channel being edited.
    const auto organEdit = [](int n, int64_t v) {
        Edit e{Kind::Organ, kChannel, 0, n, v};
        e.editChannel = kChannel;
        return e;
    };
    // The raw array and the accessor must agree on the stored form. For the organ transposition
    // this means that both give -5 plus kOrganTransposeOffset, although the message carries the
    // plain -5.
    const auto layerValue = [](int layer, int n, int64_t v) {
        return [=](NQ1ProgClass& p) {
            const LayerIntClass& l = *p.LAY_X[size_t(layer)];
            return l.DAT_L[size_t(n)] == v && l.ParameterValue(n) == v;
        };
    };
    // Looks at the value in place and again after a pack and unpack into a second program, so it
    // fails if the kept form does not survive being packed. Bend down shows the difference between
    // the forms: an edit of -12 is kept as 12 in both programs, while the message still says -12.
    const auto commonValue = [](int n, int64_t kept) {
        return [=](NQ1ProgClass& p) {
            NQ1ProgClass copy;
            return p.CMN_E[size_t(n)] == kept && copy.Unpack_Common(p.PackCommon()) &&
                   copy.CMN_E[size_t(n)] == kept;
        };
    };
    // Stored and sent forms may differ, so each row states both. Organ parameter 24 set to -6 is
    // kept as the byte 250, which is 256 - 6, and is sent as -6; organ parameter 5 set to 0 is
    // both kept and sent as 255. The timbre shift expects two announcements for one message, since
    // coarse pitch depends on it.
    const Case cases[] = {
        {"layer level",
         false,
         {Kind::Layer, kChannel, 1, 76, -12},
         layerValue(1, 76, -12),
         Sender::Layer,
         [](const auto& m) { return m.a1 == 1 && m.number == 76 && m.value == -12; },
         {{kChannel, 1, 76}}},
        {"layer pedal, kept apart too",
         false,
         {Kind::Layer, kChannel, 0, 23, 1},
         [](NQ1ProgClass& p) { return p.LAY_X[0]->PED_VALUE[23] == 1 && p.LAY_X[0]->DAT_L[23] == 1; },
         Sender::Layer,
         [](const auto& m) { return m.a1 == 0 && m.number == 23; },
         {{kChannel, 0, 23}}},
        {"timbre shift, coarse pitch follows",
         false,
         {Kind::Layer, kChannel, 1, 7, 10},
         layerValue(1, 7, 10),
         Sender::Layer,
         [](const auto& m) { return m.number == 7 && m.value == 10; },
         {{kChannel, 1, 7}, {kChannel, 1, ParameterFacts::kCoarsePitch}}},
        {"organ layer transposition",
         true,
         {Kind::Layer, kChannel, 0, 2, -5},
         layerValue(0, 2, -5 + ParameterFacts::kOrganTransposeOffset),
         Sender::LayerRQ8,
         [](const auto& m) { return m.number == 2 && m.value == -5; },
         {{kChannel, 0, 2}}},
        {"common",
         false,
         {Kind::Common, kChannel, 0, 37, 24},
         commonValue(37, 24),
         Sender::Program,
         [](const auto& m) { return m.number == 37 && m.value == 24; },
         {{kChannel, -1, 37}}},
        {"common bend down, kept positive",
         false,
         {Kind::Common, kChannel, 0, 53, -12},
         commonValue(53, 12),
         Sender::Program,
         [](const auto& m) { return m.number == 53 && m.value == -12; },
         {{kChannel, -1, 53}}},
        {"common extra row",
         false,
         {Kind::CommonExtra, kChannel, 0, 401, 3},
         [](NQ1ProgClass& p) { return p.CMN_E[401] == 3; },
         Sender::Any,
         [](const auto& m) {
             // An extra row is identified by its address fields rather than by the message's
             // number, so the whole address is compared.
             return m.cls == 1 && m.a1 == 0 && m.a2 == 10 && m.a3 == 0 && m.a4 == 1 && m.value == 3;
         },
         {{kChannel, -1, 401}}},
        {"organ, signed byte",
         true,
         organEdit(24, -6),
         [](NQ1ProgClass& p) { return p.DAT_K.byteAt(24) == 250; },
         Sender::RQ8,
         [](const auto& m) { return m.number == 24 && m.value == -6; },
         {{kChannel, -2, 24}}},
        {"organ, kept inverted",
         true,
         organEdit(5, 0),
         [](NQ1ProgClass& p) { return p.DAT_K.byteAt(5) == 255; },
         Sender::RQ8,
         [](const auto& m) { return m.number == 5 && m.value == 255; },
         {{kChannel, -2, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An organ edit needs a program with an organ part, which Bring gives for 0 layers. The
        // organ transposition row is a layer edit, so it takes the three-layer program with organ
        // mode switched on.
        NQ1ProgClass& p = Bring(c.edit.kind == Kind::Organ ? 0 : 3, c.organ);
        const Trace t = Run(c.edit, [&] { return c.stored(p); });
        std::vector<std::string> order{"stored"};
        // One entry per expected announcement: the timbre shift, for example, gives "stored"
        // followed by "announce after send" twice.
        order.insert(order.end(), c.announced.size(), "announce after send");
        EXPECT_EQ(t.steps, order);
        // Asked again after the run, since the first answer came from the callback: sending and
        // announcing must not disturb what was stored.
        EXPECT_TRUE(c.stored(p));
        // Stops the test here if the count is wrong, because the lines below index the first
        // message.
        ASSERT_EQ(out.edits.size(), 1u);
        EXPECT_EQ(out.edits[0].sender, c.sender);
        EXPECT_EQ(out.edits[0].channel, kChannel);
        EXPECT_TRUE(c.address(out.edits[0]));
        // The layer sender reads the layer the path stored into.
        EXPECT_EQ(out.edits[0].layer,
                  c.edit.kind == Kind::Layer ? p.LAY_X[size_t(c.edit.index)].get() : nullptr);
        EXPECT_EQ(t.announced, c.announced);
        // Guards the lookup from kind to row: a row placed under another kind's position would
        // apply the wrong check and store.
        EXPECT_EQ(EditPath::RowOf(c.edit.kind).kind, c.edit.kind);
    }
}

// The checks: a refused edit stores, sends and announces nothing.
// A send that throws (the output port has gone) leaves the edit stored and
// announced, so every window shows the value; the caller still hears of it.
TEST_F(EditPathRows, AnEditWhoseSendThrowsIsStillStoredAndAnnounced) {
    NQ1ProgClass& program = Bring(2);
    // Run would be left by the exception before it could return its trace, so this test collects
    // the announcements itself.
    std::vector<std::array<int, 3>> announced;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::layerParameterChanged, &context,
                     [&](int ch, int layer, int n) { announced.push_back({ch, layer, n}); });
    out.editSendThrows = true;
    // The exception must reach the caller, and the checks after it show that storing and
    // announcing are complete by then. An implementation that announces just after a successful
    // send would pass this line and fail the one comparing the announcements.
    EXPECT_THROW(EditPath::Apply({Kind::Layer, kChannel, 1, 76, -12}), std::runtime_error);
    EXPECT_EQ(program.LAY_X[1]->DAT_L[76], -12);
    EXPECT_EQ(announced, (std::vector<std::array<int, 3>>{{kChannel, 1, 76}}));
    // A send that throws leaves no recorded message, so the announcement cannot be explained by a
    // message that got through.
    EXPECT_TRUE(out.edits.empty());
}

TEST_F(EditPathRows, RefusedEditsLeaveEverythingAsItWas) {
    // The numbers sit at or just past a limit where there is one: layer 3 of a program whose
    // layers are 0 to 2, channel 16 after the last channel 15, and 399 just below the extra rows,
    // of which 400 is accepted elsewhere.
    const Edit refused[] = {
        {Kind::Layer, kChannel, 3, 76, 1},        // the program has three layers
        {Kind::Layer, kChannel, 0, 501, 1},       // no such layer parameter
        {Kind::Layer, 16, 0, 76, 1},              // no such channel
        {Kind::Common, 16, 0, 37, 1},             // no such channel
        {Kind::Common, kChannel, 0, 403, 1},      // no such common parameter
        {Kind::CommonExtra, kChannel, 0, 399, 1}, // not an extra row
        {Kind::Organ, kChannel, 0, 24, 1},        // a program without its organ part
    };
    for (const Edit& e : refused) {
        SCOPED_TRACE(testing::Message()
                     << int(e.kind) << " " << e.channel << " " << e.index << " " << e.number);
        NQ1ProgClass& p = Bring(3);
        // Copies, not references, so the comparison after the run is with the contents from before
        // it.
        const auto common = p.CMN_E;
        const auto layer = p.LAY_X[0]->DAT_L;
        // The predicate can answer true at once because it should not be asked: if the edit got as
        // far as the callback, "stored" would appear and spoil the expected list.
        const Trace t = Run(e, [] { return true; });
        EXPECT_EQ(t.steps, (std::vector<std::string>{"refused"}));
        EXPECT_TRUE(out.edits.empty());
        EXPECT_TRUE(t.announced.empty());
        EXPECT_EQ(p.CMN_E, common);
        EXPECT_EQ(p.LAY_X[0]->DAT_L, layer);
    }
}

// Suppressed sending: stored and announced, nothing sent, no block waiting.
TEST_F(EditPathRows, SuppressedSendingStoresAndAnnounces) {
    for (Kind kind : {Kind::Layer, Kind::Common, Kind::CommonExtra}) {
        // (The organ kind's held drag steps are the same case: Edit::send false.)
        SCOPED_TRACE(int(kind));
        NQ1ProgClass& p = Bring(2);
        Declaration_Module::GONOT = true;
        // Each kind gets a number from its own range; 400 belongs to the extra rows. The two
        // common kinds share the array CMN_E, which is why one predicate serves both.
        const int n = kind == Kind::Layer ? 76 : kind == Kind::Common ? 37 : 400;
        const Trace t = Run({kind, kChannel, 1, n, 7}, [&] {
            return kind == Kind::Layer ? p.LAY_X[1]->DAT_L[76] == 7 : p.CMN_E[size_t(n)] == 7;
        });
        Declaration_Module::GONOT = false;
        // A plain "announce" is expected here, since the recorder is still empty when the handlers
        // run. Suppression must hold back the message without holding back the store or the
        // windows' news of it.
        EXPECT_EQ(t.steps, (std::vector<std::string>{"stored", "announce"}));
        EXPECT_TRUE(out.edits.empty());
        // Suppressed means dropped rather than postponed: no block send may be left waiting to go
        // out once the flag is lowered.
        EXPECT_FALSE(EditPath::BlockSendPending(kChannel));
    }
}

// The multi, a DSP block of a layer and the pads: check, store, message and
// announcement of each row, and what each check refuses.
TEST_F(EditPathRows, MultiBlockAndPadRowsChecksStoresSendsAndAnnounces) {
    // The multi is built once for the whole test and not per case, so values stored by earlier
    // rows stay in it. A new row should therefore expect a value that no earlier row has put in
    // the same place.
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET,
                                                   std::make_shared<MultiClass>()};
    MultiFixture::ZoneSpec spec;
    spec.controls = std::vector<bool>(28, true);
    spec.entryCount = 1;
    std::vector<MemoryBlock> zones;
    for (int z = 0; z < 3; ++z)
        zones.push_back(MultiFixture::buildZone(spec));
    // Refers into the object held by NQ1SET and is valid until the reset near the end of the test;
    // the predicates that use it run before that.
    MultiClass& m = *Program_Banks_Module::NQ1SET;
    ASSERT_TRUE(m.OBJ_Set_Multi_Data(MultiFixture::buildImage(zones)));
    // Marks the multi as modified. It is lowered before each case so that a rise can be laid to
    // that case's edit.
    ScopedValue<bool> changed{Win_Manage_Module::SetupHasChanged, false};
    // The block cases write into these two boxes as well as into the program, and Bring does not
    // renew them.
    ScopedValue box1{ModToVP_module::Box(1)};
    ScopedValue box3{ModToVP_module::Box(3)};
    // The zone travels as the edit's index. The address defaults to zeros for the rows whose
    // message is found from the number alone.
    const auto multiEdit = [](int group, int zone, int number, int64_t value,
                              std::array<int, 3> address = {}) {
        Edit e{Kind::Multi, 0, zone, number, value};
        e.group = group;
        e.address = address;
        return e;
    };
    // The layer argument is the one being edited, while the layer shown stays at 1. Comparing the
    // two decides about the announcement: editing layer 2 with layer 1 shown stores and sends but
    // announces nothing.
    const auto blockEdit = [](int block, int slot, int layer, int number, int64_t value) {
        Edit e{Kind::LayerBlock, kChannel, layer, number, value};
        e.group = block;
        e.slot = slot;
        e.layer = 1; // the layer shown
        return e;
    };
    // The slot and the address both end up in the message: it is expected with a3 = 3 and a4 = 19.
    Edit pad{Kind::Pad, kChannel, 2, 106, 90};
    pad.slot = 3;
    pad.address = {0, 3, 19};
    using Message = ModelOutbound::EditMessage;
    // Either predicate may be null, which changes what the loop expects: without a stored
    // predicate the store check is passed over, and without a sent predicate no message may go
    // out.
    struct Case {
        const char* what;
        Edit edit;
        std::function<bool()> stored;             // null: the kind keeps nothing itself
        std::function<bool(const Message&)> sent; // null: nothing sent
        std::vector<std::array<int, 3>> announced;
    };
    // The message often renumbers or converts the value. Send level 3302 goes out as number 2 * 2
    // + 34 = 38, base command 1016 as 16, and a zone program stored as 0 is sent as 255. The
    // ribbon row is edited on zone 2 but its message has a1 = 0.
    const Case cases[] = {
        {"zone row at its address",
         multiEdit(43, 1, 31, -200, {1, 0, 0}),
         [&] { return m.r_MULTI_PAR_VALUE(43, 1, 31) == -200; },
         [](const Message& e) {
             return e.cls == 5 && e.a1 == 1 && e.a2 == 1 && e.a4 == 0 && e.number == 31 && e.value == -200;
         },
         {{kMultiZone, 1, 0}}},
        {"zone program, counted from 0 with 255 for none",
         multiEdit(43, 2, 12, 0, {0, 0, 9}),
         [&] { return m.r_MULTI_PAR_VALUE(43, 2, 12) == 0; },
         [](const Message& e) { return e.cls == 5 && e.a1 == 2 && e.a4 == 9 && e.value == 255; },
         {{kMultiZone, 2, 0}}},
        {"controller row",
         multiEdit(370, 1, 194, 100, {2, 19, 5}),
         [&] { return m.r_MULTI_PAR_VALUE(370, 1, 194) == 100; },
         [](const Message& e) { return e.cls == 5 && e.a1 == 1 && e.a2 == 2 && e.a3 == 19 && e.a4 == 5; },
         {{kMultiZone, 1, 0}}},
        {"effect send level entry",
         multiEdit(17, 0, 3302, 50),
         [&] { return m.read_FX_AUX_1_Lev(2) == 50; },
         [](const Message& e) { return e.number == 2 * 2 + 34 && e.value == 50; },
         {{kMultiEffects, 0, 0}}},
        {"effect channel output, kept beside the image",
         multiEdit(46, 0, 3702, 7),
         [&] { return m.BesideValue(46, 0, 3702) == 7; },
         [](const Message& e) {
             return e.sender == Sender::SetFX && e.cls == 6 && e.a2 == 1 && e.a3 == 2 && e.a4 == 6 &&
                    e.value == 7;
         },
         {{kMultiEffects, 0, 0}}},
        {"base command",
         multiEdit(3, 0, 1016, 1),
         [&] { return m.r_MULTI_PAR_VALUE_base(1016) == 1; },
         [](const Message& e) { return e.number == 16 && e.value == 1; },
         {{kMultiBase, 0, 0}}},
        {"ribbon row, as zone 0's message",
         multiEdit(372, 2, 120, 12, {2, 12, 0}),
         [&] { return m.r_MULTI_PAR_VALUE(372, 2, 120) == 12; },
         [](const Message& e) { return e.cls == 5 && e.a1 == 0 && e.a2 == 2 && e.a3 == 12 && e.value == 12; },
         {{kMultiBase, 0, 0}}},
        {"tempo, the owner's steps send",
         multiEdit(4, 0, 1027, 3),
         [&] { return m.r_MULTI_PAR_VALUE_base(1027) == 3; },
         nullptr,
         {{kMultiBase, 0, 0}}},
        {"DSP block setting of the current layer",
         blockEdit(1, 5, 1, 191, -20),
         [&] {
             // A block setting is kept twice, in the box and in the layer's bytes, and the two
             // must agree. Slot 5 lies at the function byte + 1 + 5, and -20 is kept there as 256
             // - 20 = 236.
             const LayerIntClass& l = *Program_Banks_Module::NQ1EDIT[kChannel]->LAY_X[1];
             return ModToVP_module::Box(1)[kChannel][1][5] == -20 &&
                    l.MLbL.byteAt(ModToVP_module::kBoxFunctionByte[1] + 1 + 5) == 236;
         },
         [](const Message& e) {
             return e.sender == Sender::Layer && e.channel == kChannel && e.a1 == 1 && e.number == 191 &&
                    e.value == -20 && e.layer == Program_Banks_Module::NQ1EDIT[kChannel]->LAY_X[1].get();
         },
         {{kChannel, 1, kLayer}}},
        {"new function of another layer: its settings cleared, nothing announced",
         blockEdit(3, 14, 2, 394, 72),
         [&] {
             // Slot 14 holds the block's function. Choosing a new one must clear the settings,
             // sampled here at slots 0 and 13, because they belonged to the old function. The
             // layer's function byte has to follow with the same 72.
             const auto& row = ModToVP_module::Box(3)[kChannel][2];
             return row[14] == 72 && row[0] == 0 && row[13] == 0 &&
                    Program_Banks_Module::NQ1EDIT[kChannel]->LAY_X[2]->MLbL.byteAt(
                        ModToVP_module::kBoxFunctionByte[3]) == 72;
         },
         [](const Message& e) { return e.a1 == 2 && e.number == 394 && e.value == 72; },
         {}},
        {"new function of the current layer",
         blockEdit(3, 14, 1, 394, 72),
         [&] { return ModToVP_module::Box(3)[kChannel][1][14] == 72; },
         [](const Message& e) { return e.a1 == 1 && e.number == 394; },
         {{kChannel, 1, kAlgorithm}}},
        {"pad note, stored by its owner's step",
         pad,
         nullptr,
         [](const Message& e) {
             return e.sender == Sender::Any && e.channel == kChannel && e.cls == 1 && e.a1 == 0 &&
                    e.a2 == 7 && e.a3 == 3 && e.a4 == 19 && e.value == 90;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bring(3);
        Win_Manage_Module::SetupHasChanged = false;
        // A kind that keeps nothing itself has no predicate; it counts as stored, so the callback
        // still leaves its "stored" entry in the trace.
        const Trace t = Run(c.edit, [&] { return !c.stored || c.stored(); });
        std::vector<std::string> order{"stored"};
        // The tempo row announces without a message of its own, so its entry is the plain
        // "announce".
        order.insert(order.end(), c.announced.size(), c.sent ? "announce after send" : "announce");
        EXPECT_EQ(t.steps, order);
        if (c.stored) {
            EXPECT_TRUE(c.stored());
        }
        ASSERT_EQ(out.edits.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_TRUE(c.sent(out.edits[0]));
        }
        EXPECT_EQ(t.announced, c.announced);
        // An edit of a program's block or pad must leave the multi's flag down, or the multi would
        // count as changed through work on a program.
        EXPECT_EQ(Win_Manage_Module::SetupHasChanged, c.edit.kind == Kind::Multi);
    }

    // The value limits are tried from both sides: 9000 is too high and -8193 too low for a
    // message, and INT64_MAX shows that the check looks at the full 64-bit value before any
    // narrowing. For layers, kLayers itself is the first index refused.
    const struct {
        const char* what;
        Edit edit;
    } refused[] = {
        {"the multi's equaliser", multiEdit(9, 0, 2001, 1)},
        {"a zone value its message cannot carry", multiEdit(35, 0, 291, 9000)},
        {"an effect send level its message cannot carry", multiEdit(17, 0, 3302, 9000)},
        {"an effect send level below what its message carries", multiEdit(17, 0, 3302, -8193)},
        {"an effect channel output its message cannot carry", multiEdit(46, 0, 3702, INT64_MAX)},
        {"no such block", blockEdit(4, 5, 1, 191, 1)},
        {"no such slot", blockEdit(1, 11, 1, 191, 1)},
        {"no such layer", blockEdit(1, 5, ModToVP_module::kLayers, 191, 1)},
        {"no such channel", Edit{Kind::Pad, 16, 0, 106, 1}},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        Bring(3);
        Win_Manage_Module::SetupHasChanged = false;
        const Trace t = Run(r.edit, [] { return true; });
        EXPECT_EQ(t.steps, (std::vector<std::string>{"refused"}));
        EXPECT_TRUE(out.edits.empty());
        EXPECT_FALSE(Win_Manage_Module::SetupHasChanged);
    }
    // Without an edit multi, nothing to store into.
    Program_Banks_Module::NQ1SET.reset();
    // Run, not a bare Apply, so that an access before the null check would also show as an
    // unexpected step.
    EXPECT_EQ(Run(multiEdit(43, 1, 31, 5, {1, 0, 0}), [] { return true; }).steps,
              (std::vector<std::string>{"refused"}));
    EXPECT_TRUE(out.edits.empty());
}

// Global settings, a layer's algorithm and the arpeggiator: check, store,
// messages in order and announcement of each row, and what each check refuses.
TEST_F(EditPathRows, MasterAlgorithmAndArpRowsCheckStoreSendAndAnnounce) {
    ScopedValue<std::shared_ptr<MasterClass>> master{Declaration_Module::NQ1MASTER,
                                                     std::make_shared<MasterClass>()};
    MasterClass& m = *Declaration_Module::NQ1MASTER;
    // Around channel 6's first send point: its word's high byte, and the next channel's.
    m.DAT_F.setByte(108, 1);
    m.DAT_F.setByte(110, 1);
    TestSupport::MasterArrived(m);
    // The group says which page or effect the control belongs to. Number and group are checked
    // together: 60 is accepted with group 33 and refused with group 13.
    const auto masterEdit = [](int group, int number, int64_t value) {
        Edit e{Kind::Master, 0, 0, number, value};
        e.group = group;
        return e;
    };
    using P = EditPath::AlgorithmPart;
    // The edit's general fields are reused: the part goes into the number and the place a
    // connection comes from goes into the group.
    const auto algorithmEdit = [](P part, int layer, int slot, int64_t value, int from = 0) {
        Edit e{Kind::Algorithm, kChannel, layer, int(part), value};
        e.slot = slot;
        e.group = from;
        return e;
    };
    Edit arp{Kind::Arp, kChannel, 0, 2, 50};
    arp.address = {6, 0, 2};
    // Looks the program up at each call, so the predicates in the table follow the program that
    // Bring installs for each case instead of holding on to a replaced one.
    const auto layerOf = [](int layer) -> LayerIntClass& {
        return *Program_Banks_Module::NQ1EDIT[kChannel]->LAY_X[size_t(layer)];
    };
    using Message = ModelOutbound::EditMessage;
    // An algorithm message of layer 1: a3, a4, value.
    const auto alg = [](int a3, int a4, int64_t value) {
        // Captures by value because the returned matcher outlives this call and is used later from
        // the table.
        return [=](const Message& e) {
            return e.sender == Sender::Any && e.channel == kChannel && e.cls == 11 && e.a1 == 1 && e.a2 == 0 &&
                   e.a3 == a3 && e.a4 == a4 && e.value == value;
        };
    };
    // One edit may need several messages, so they are listed in sending order, and asksEffects
    // tells whether a request for the effect block must follow.
    struct Case {
        const char* what;
        Edit edit;
        std::function<bool()> stored;
        std::vector<std::function<bool(const Message&)>> sent; // in order
        bool asksEffects;
        std::vector<std::array<int, 3>> announced;
    };
    // The sent value can be a step instead of the new state. Going back to one output stores 0 and
    // sends -1, and moving a connection from place 3 to place 1 stores 1 and sends -1 twice.
    const Case cases[] = {
        {"a MIDI setting",
         masterEdit(33, 60, 16),
         [&] { return m.read_Master(60) == 16; },
         {[](const Message& e) { return e.sender == Sender::MstMIDI && e.number == 60 && e.value == 16; }},
         false,
         {{kMaster, 0, 60}}},
        // The send point's value is the low byte of its channel's word; the
        // message names the word.
        {"a send point",
         masterEdit(13, 3105, 2),
         [&] {
             // Bytes 108 and 109 form one word with the high byte first. Storing 2 must clear the
             // 1 placed in the high byte beforehand, or the word would read 1 * 256 + 2 = 258, and
             // must leave the next channel's 1 at byte 110 alone.
             return m.DAT_F.byteAt(108) == 0 && m.DAT_F.byteAt(109) == 2 && m.DAT_F.byteAt(110) == 1 &&
                    m.read_Master(3105) == 2;
         },
         {[](const Message& e) {
             // The value lies at byte 109, but the message names the word's start, 108; a3 is the
             // channel, the 5 at the end of 3105.
             return e.sender == Sender::MstFX && e.number == 108 && e.a2 == 1 && e.a3 == 5 && e.a4 == 4 &&
                    e.value == 2;
         }},
         false,
         {{kMaster, 0, 3105}}},
        {"the second send point of channel 16",
         masterEdit(21, 3215, 1),
         [&] { return m.DAT_F.byteAt(161) == 1 && m.read_Master(3215) == 1; },
         {[](const Message& e) { return e.number == 160 && e.a3 == 15 && e.a4 == 5; }},
         false,
         {{kMaster, 0, 3215}}},
        {"an effect allocation, the effect block asked for after",
         masterEdit(7, 3003, 1),
         [&] { return m.DAT_F.byteAt(5) == 1; },
         {[](const Message& e) { return e.sender == Sender::MstFX && e.number == 5 && e.a3 == 3 && e.a4 == 0; }},
         true,
         {{kMaster, 0, 3003}}},
        {"stage inputs",
         algorithmEdit(P::StageInputs, 1, 2, 1),
         [&] { return layerOf(1).NoIns[2] == 1; },
         {alg(3, 1, 1)},
         false,
         {{kChannel, 1, kAlgorithm}}},
        {"one output again",
         algorithmEdit(P::Outputs, 1, 0, 0),
         [&] { return layerOf(1).NoOuts[0] == 0; },
         {alg(1, 3, -1)},
         false,
         {{kChannel, 1, kAlgorithm}}},
        {"output mode",
         algorithmEdit(P::OutputMode, 1, 0, 1),
         [&] { return layerOf(1).NoIns[4] == 1; },
         {alg(0, 4, 1)},
         false,
         {{kChannel, 1, kAlgorithm}}},
        {"a connection moved two places down, a step a message",
         algorithmEdit(P::Connection, 1, 8, 1, 3),
         [&] { return layerOf(1).ConnectIN[3][1] == 1; },
         {alg(9, 5, -1), alg(9, 5, -1)},
         false,
         {{kChannel, 1, kAlgorithm}}},
        {"an arpeggiator parameter",
         arp,
         [&] {
             // Reads the block back through its loader, so the edit has to leave bytes that still
             // load. The pointer is tested first because loading can yield nothing.
             const auto loaded = ArpBlock::Load(Program_Banks_Module::NQ1EDIT[kChannel]->DAT_ARP);
             return loaded && loaded->values[2] == 50;
         },
         {[](const Message& e) {
             return e.channel == kChannel && e.cls == 1 && e.a2 == 6 && e.a3 == 0 && e.a4 == 2 && e.value == 50;
         }},
         false,
         {{kChannel, kArp, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arpeggiator block is given to each new program, as the arpeggiator row needs one to
        // edit and its predicate one to load.
        Bring(3).DAT_ARP = ProgramFixtures::ClassicArpeggiator();
        const Trace t = Run(c.edit, c.stored);
        // One announcement is expected even when the edit takes two messages, as with the moved
        // connection.
        EXPECT_EQ(t.steps, (std::vector<std::string>{"stored", "announce after send"}));
        EXPECT_TRUE(c.stored());
        ASSERT_EQ(out.edits.size(), c.sent.size());
        for (size_t i = 0; i < c.sent.size(); ++i)
            EXPECT_TRUE(c.sent[i](out.edits[i])) << i;
        ASSERT_EQ(out.asked.size(), c.asksEffects ? 1u : 0u);
        if (c.asksEffects) {
            // Changing an allocation changes what the effect block contains, so the path asks the
            // instrument for that part; the other rows must not ask for anything.
            EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::MasterFX);
        }
        EXPECT_EQ(t.announced, c.announced);
    }

    // Stage 4 is refused as a stage input because NoIns[4] holds the output mode: accepting it
    // would overwrite one setting through another's control. P(2) is a part number without a
    // meaning, and 24 is the first arpeggiator parameter past the end.
    const struct {
        const char* what;
        Edit edit;
    } refused[] = {
        {"a blank control's group", masterEdit(0, 32, 5)},
        {"an effect number on a global page", masterEdit(31, 3105, 1)},
        {"a setting in an effect group", masterEdit(13, 60, 1)},
        {"an allocation outside the channels", masterEdit(7, 3016, 1)},
        {"a value its message cannot carry", masterEdit(33, 60, 9000)},
        {"two inputs for a stage past the last", algorithmEdit(P::StageInputs, 1, 4, 1)},
        {"an output neither one nor two", algorithmEdit(P::Outputs, 1, 0, 2)},
        {"a connection past the last place", algorithmEdit(P::Connection, 1, 3, 10)},
        {"a connection from nowhere", algorithmEdit(P::Connection, 1, 3, 1, -1)},
        {"no such algorithm part", algorithmEdit(P(2), 1, 0, 1)},
        {"no such layer", algorithmEdit(P::StageInputs, 32, 0, 1)},
        {"an arpeggiator parameter past the last", Edit{Kind::Arp, kChannel, 0, 24, 1}},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        Bring(3);
        // Snapshots of the places these edits would reach if their check let them through. The
        // master is shared by the cases, so the comparison has to be with its state just before
        // this run, not with a fresh one.
        const auto effects = m.DAT_F;
        const int64_t setting = m.read_Master(60);
        const auto ins = layerOf(1).NoIns;
        const auto outs = layerOf(1).NoOuts;
        const Trace t = Run(r.edit, [] { return true; });
        EXPECT_EQ(t.steps, (std::vector<std::string>{"refused"}));
        EXPECT_TRUE(out.edits.empty());
        EXPECT_TRUE(out.asked.empty());
        EXPECT_TRUE(t.announced.empty());
        EXPECT_EQ(m.DAT_F.toByteArray(), effects.toByteArray());
        EXPECT_EQ(m.read_Master(60), setting);
        EXPECT_EQ(layerOf(1).NoIns, ins);
        EXPECT_EQ(layerOf(1).NoOuts, outs);
    }
    // Without the master, nothing to store into.
    Declaration_Module::NQ1MASTER.reset();
    EXPECT_EQ(Run(masterEdit(33, 60, 16), [] { return true; }).steps, (std::vector<std::string>{"refused"}));
    EXPECT_TRUE(out.edits.empty());
}

// The CC sequencer's settings and steps, of a program and of a zone: check,
// store, send, announce in that order, the message at the setting's address;
// a refused edit stores, sends and announces nothing.
TEST_F(EditPathRows, CCSequencerRowsCheckStoreSendAndAnnounceInThatOrder) {
    // The group tells whose sequencer is meant, 713 for a zone's and 701 for a program's. The lane
    // goes into the index, and lane 4 is used for the settings shared by the lanes.
    const auto setting = [](int lane, int n, int64_t v, bool zone = false) {
        Edit e{Kind::CCSequencer, kChannel, lane, n, v};
        e.group = zone ? 713 : 701;
        return e;
    };
    // Steps have their own kind: the step goes into the slot, counted from 0, and the number stays
    // 0.
    const auto step = [](int lane, int s, int64_t v) {
        Edit e{Kind::CCSequencerStep, kChannel, lane, 0, v};
        e.group = 701;
        e.slot = s;
        return e;
    };
    // Puts a 16-step sequencer into the program. ApplyCCSData is given the sequencer's bytes
    // behind four leading ones, and its result tells whether the data was taken.
    const auto install = [](NQ1ProgClass& p) {
        MemoryBlock part(4);
        part.append(ProgramFixtures::CCSequencer(16));
        return p.CC_S->ApplyCCSData(part, kChannel);
    };
    using Message = ModelOutbound::EditMessage;
    // cls 1 at (a1, 11, a3, a4): the program's on its channel; a zone's on the zone's channel,
    // with the zone as a1 too.
    const auto at = [](int channel, int a1, int a3, int a4, int64_t value) {
        // The lane or step and the entry within it are a3 and a4; a2 is 11 for a program's and a
        // zone's sequencer alike.
        return [=](const Message& m) {
            return m.cls == 1 && m.channel == channel && m.a1 == a1 && m.a2 == 11 && m.a3 == a3 &&
                   m.a4 == a4 && m.value == value;
        };
    };
    struct Case {
        const char* what;
        Edit edit;
        std::function<bool(const CCS_Class&)> stored;
        std::function<bool(const Message&)> sent;
        std::array<int, 3> announced;
    };
    // Reads a step back through the lane's unpacked bytes. A skipped step, edited and sent as -1,
    // comes back as 255.
    const auto stepByte = [](const CCS_Class& b, int lane, int s) {
        MemoryBlock steps(65);
        b.get_ccSequencer(lane, steps);
        return steps.byteAt(s);
    };
    // The step count is edited counted from 0 but kept and sent as a real count: 7 becomes 8
    // steps. Announcements pack lane and step as 100 * lane + step, so step 5 of lane 3 is 305 and
    // a setting of lane 2 is 200. For steps, a4 is 14 + lane, giving 17 for lane 3.
    const Case cases[] = {
        {"scale of lane 2",
         setting(2, 67, 150),
         [](const CCS_Class& b) { return b.CCS_Value_get(67, 2) == 150; },
         at(kChannel, 0, 2, 8, 150),
         {kChannel, 67, 200}},
        {"add of lane 1, signed",
         setting(1, 71, -5),
         [](const CCS_Class& b) { return b.CCS_Value_get(71, 1) == -5; },
         at(kChannel, 0, 1, 10, -5),
         {kChannel, 71, 100}},
        {"a zone's step count: the lanes laid out again, the count sent",
         setting(4, 27, 7, true),
         [](const CCS_Class& b) { return b.get_StepNo() == 8; },
         at(kChannel, kChannel, 0, 2, 8),
         {kChannel, 27, 400}},
        {"step 5 of lane 3",
         step(3, 5, 64),
         [&](const CCS_Class& b) { return stepByte(b, 3, 5) == 64; },
         at(kChannel, 0, 5, 17, 64),
         {kChannel, 99, 305}},
        {"step 6 of lane 0 skipped",
         step(0, 6, -1),
         [&](const CCS_Class& b) { return stepByte(b, 0, 6) == 255; },
         at(kChannel, 0, 6, 14, -1),
         {kChannel, 99, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NQ1ProgClass& p = Bring(2);
        // Without an installed sequencer the edit would have nowhere to go, so the case stops here
        // instead of failing in a misleading way later.
        ASSERT_TRUE(install(p));
        const Trace t = Run(c.edit, [&] { return c.stored(*p.CC_S); });
        EXPECT_EQ(t.steps, (std::vector<std::string>{"stored", "announce after send"}));
        ASSERT_EQ(out.edits.size(), 1u);
        EXPECT_TRUE(c.sent(out.edits[0]));
        EXPECT_EQ(t.announced, (std::vector<std::array<int, 3>>{c.announced}));
    }

    // The limits are tried one past the last good value: 201 for a scale, -128 for an add, and
    // step 64 where the last is 63. A count value of 64 is refused because it would mean 65 steps.
    const struct {
        const char* what;
        Edit edit;
    } refused[] = {
        {"a setting without an edit address", setting(0, 83, 1)},
        {"a lane setting of the shared settings' lane", setting(4, 67, 100)},
        {"a scale above 200%", setting(2, 67, 201)},
        {"an add below -127", setting(1, 71, -128)},
        {"65 steps", setting(4, 27, 64)},
        {"a step value through the settings' row", setting(0, 99, 10)},
        {"a fifth lane's step", step(4, 0, 10)},
        {"a step past 64", step(0, 64, 10)},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        NQ1ProgClass& p = Bring(2);
        ASSERT_TRUE(install(p));
        // A copy of the whole data, so a change to another lane or setting would be noticed too.
        const MemoryBlock before = p.CC_S->Data;
        const Trace t = Run(r.edit, [] { return true; });
        EXPECT_EQ(t.steps, (std::vector<std::string>{"refused"}));
        EXPECT_TRUE(out.edits.empty());
        EXPECT_TRUE(t.announced.empty());
        EXPECT_TRUE(p.CC_S->Data == before) << "nothing stored";
    }
    // A channel without an edit program has no sequencer to edit.
    Program_Banks_Module::NQ1EDIT[kChannel].reset();
    EXPECT_EQ(Run(setting(2, 67, 100), [] { return true; }).steps, (std::vector<std::string>{"refused"}));
    EXPECT_TRUE(out.edits.empty());
}

// The control-map edits and the two commands: their messages on the wire,
// byte for byte as the windows built them before they went through the
// path; nothing while sending is suppressed; and only the control map, an
// edit of the program, is noted as kept while the instrument is away.
TEST_F(EditPathRows, ControlMapEditsAndCommandsFollowTheSendingRules) {
    TestSupport::SentMidi sent;
    // Puts the real MIDI sender in place of the fixture's recorder for this test, so what is
    // compared are control changes and not edit messages.
    ModelOutbound::Scope bound(MidiOutbound::instance());
    Edit controlMap{.kind = Kind::ControlMap, .channel = 2, .number = 3, .value = 100};
    controlMap.slot = 1;
    controlMap.address = {4, 0, 0};
    // Copied from the first edit, so it keeps channel 2; the other fields are set anew for the
    // second entry of the map.
    Edit cc = controlMap;
    cc.number = 5;
    cc.slot = 2;
    cc.value = 74;
    cc.address = {2, 0, 0};
    const Edit enter{.kind = Kind::AlgorithmCommand, .channel = 3, .index = 2, .number = 6};
    const Edit leave{.kind = Kind::AlgorithmCommand, .channel = 3, .index = 2, .number = 8};
    const Edit globalMode{.kind = Kind::InstrumentMode, .value = 3};
    const Edit programMode{.kind = Kind::InstrumentMode, .value = 1};
    using CC = std::vector<std::array<int, 3>>;
    // 0xB0 is the control-change status of channel 0, and adding the channel gives the others:
    // channel 2 sends 0xB2.
    const auto ccs = [](int channel, std::vector<std::pair<int, int>> pairs) {
        CC out;
        for (auto [n, v] : pairs)
            out.push_back({0xB0 + channel, n, v});
        return out;
    };
    // Controllers 110 to 114 carry the address, and 118 and 119 the value in two 7-bit halves,
    // raised by 8192: 100 becomes 8292 = 64 * 128 + 100, so 64 and 100 are expected. A value of 0
    // thus gives 64 and 0.
    const struct {
        const char* what;
        Edit edit;
        CC bytes;
        bool kept;
    } cases[] = {
        {"an entry's value", controlMap,
         ccs(2, {{110, 1}, {111, 4}, {112, 9}, {113, 3}, {114, 1}, {118, 64}, {119, 100}}),
         true},
        {"an entry's MIDI CC", cc,
         ccs(2, {{110, 1}, {111, 2}, {112, 9}, {113, 5}, {114, 2}, {118, 64}, {119, 74}}),
         true},
        {"entering algorithm editing", enter,
         ccs(3, {{110, 11}, {111, 2}, {112, 0}, {113, 0}, {114, 6}, {118, 64}, {119, 0}}),
         false},
        {"leaving it", leave,
         ccs(3, {{110, 11}, {111, 2}, {112, 0}, {113, 0}, {114, 8}, {118, 64}, {119, 0}}),
         false},
        {"the global mode", globalMode,
         ccs(0, {{110, 12}, {111, 0}, {112, 0}, {113, 0}, {114, 11}, {118, 64}, {119, 3}}),
         false},
        {"the program mode", programMode,
         ccs(0, {{110, 12}, {111, 0}, {112, 0}, {113, 0}, {114, 11}, {118, 64}, {119, 1}}),
         false},
    };
    // Empties the collected messages as it reads them, so each call returns what was sent since
    // the one before.
    const auto take = [&sent] {
        CC out;
        for (const auto& c : sent.take())
            out.push_back({c.status, c.number, c.data});
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every message with its whole address: nothing sent before it shortens it.
        ModelOutbound::current().forgetEditAddress();
        sent.clear();
        EXPECT_TRUE(EditPath::Apply(c.edit).sent);
        EXPECT_EQ(take(), c.bytes);

        // The same edit again with sending suppressed. It must be accepted yet not sent: the two
        // results are separate, and a caller that reads an unsent edit as refused would be wrong.
        Declaration_Module::GONOT = true;
        const EditPath::Result held = EditPath::Apply(c.edit);
        Declaration_Module::GONOT = false;
        EXPECT_TRUE(held.accepted);
        EXPECT_FALSE(held.sent);
        EXPECT_TRUE(take().empty()) << "nothing while sending is suppressed";

        // Declared inside the loop, so each case starts with no channel noted and the instrument
        // is away just for the third run.
        ScopedValue<bool> away{InstrumentPresence::Away, true};
        ScopedValue<std::bitset<16>> edited{InstrumentPresence::EditedWhileAway, std::bitset<16>{}};
        ScopedValue<bool> multiEdited{InstrumentPresence::MultiEditedWhileAway, false};
        int told = 0;
        QObject context;
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::editsKeptWhileAway, &context,
                         [&] { ++told; });
        EditPath::Apply(c.edit);
        // The two mode edits name no channel and are looked up under bit 0, which must stay clear.
        // For the control map, the bit of channel 2 is set and the windows are told once.
        EXPECT_EQ(InstrumentPresence::EditedWhileAway.test(size_t(c.edit.channel)), c.kept);
        EXPECT_EQ(told, c.kept ? 1 : 0);
        take();
    }

    // Command 7 lies between the two accepted ones, 6 and 8, so a simple range check would wrongly
    // let it through.
    const Edit refused[] = {
        {.kind = Kind::ControlMap, .channel = 16, .number = 3},
        {.kind = Kind::ControlMap, .channel = 2, .number = 3, .slot = 3},
        {.kind = Kind::AlgorithmCommand, .channel = 3, .index = 2, .number = 7},
        {.kind = Kind::InstrumentMode, .value = 4},
    };
    for (const Edit& e : refused) {
        SCOPED_TRACE(int(e.kind));
        EXPECT_FALSE(EditPath::Apply(e).accepted);
        EXPECT_TRUE(take().empty());
    }
}

// The facts the senders and stores read agree with each other.
TEST(ParameterFacts, DescriptorsOfTheDependentsAndRoutes) {
    using namespace ParameterFacts;
    // Parameters 22 to 27 have a pedal route whichever way the flag is set, while 12, 18 and 21
    // below have one just when it is false.
    for (int n = 22; n <= 27; ++n) {
        EXPECT_EQ(Layer(n).storage, Storage::Pedal) << n;
        EXPECT_TRUE(LayerPedalRoute(n, true)) << n;
        EXPECT_TRUE(LayerPedalRoute(n, false)) << n;
    }
    for (int n : {12, 18, 21}) {
        EXPECT_TRUE(LayerPedalRoute(n, false)) << n;
        EXPECT_FALSE(LayerPedalRoute(n, true)) << n;
        EXPECT_EQ(Layer(n).row(), 6) << n;
    }
    // The shift has two dependents, and the range they may use moves against it: with a shift of
    // 10 it runs from -128 - 10 = -138 to 127 - 10 = 117.
    EXPECT_EQ(Layer(7).follow, Follow::ShiftedRange);
    EXPECT_EQ(Layer(7).dependents, (std::array<int, 2>{2, kCoarsePitch}));
    EXPECT_EQ(ShiftedRange(10).min, -138);
    EXPECT_EQ(ShiftedRange(10).max, 117);
    // A value outside the moved range is pulled to the nearer end: 120 becomes 117 and -200
    // becomes -138.
    EXPECT_EQ(KeptInside(120, ShiftedRange(10)), 117);
    EXPECT_EQ(KeptInside(-200, ShiftedRange(10)), -138);
    EXPECT_EQ(Layer(450).storage, Storage::Block);
    EXPECT_EQ(Layer(136).sign, Sign::Byte);
    EXPECT_EQ(Common(53).sign, Sign::Negated);
    EXPECT_EQ(Common(176).dependents[0], 86);
    // Units 0 and 1 have fixed maxima; for another unit the second argument comes back as the
    // maximum.
    EXPECT_EQ(SendUnitMax(0, 5), kSendMaxDb);
    EXPECT_EQ(SendUnitMax(1, 5), kSendMaxPercent);
    EXPECT_EQ(SendUnitMax(2, 5), 5);
    // A number far outside the known parameters still gets a descriptor with that number as its
    // own row, so a lookup needs no separate check for unknown ones.
    EXPECT_EQ(Layer(5000).number, 5000);
    EXPECT_EQ(Layer(5000).row(), 5000);
}
