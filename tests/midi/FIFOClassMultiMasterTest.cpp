// Multi and master replies through the real dispatcher: what is stored, what
// is asked next, and the progress of a whole-multi receive.
#include "midi/FIFOClass.h"

#include "state/Declaration_Module.h"
#include "state/NewMLTModule.h"
#include "support/ScopedValue.h"
#include "editors/multi/MultiStatusPresenter.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/Model_Module.h"
#include "midi/ReplyHooks.h"
#include "model/MasterClass.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "support/FakeTransferWindow.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/RecordingPrompt.h"
#include "support/RequestLog.h"
#include "ui/widgets/Global_Module.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QStringList>

namespace {

using MultiFixture::buildImage;
using MultiFixture::buildZone;
using MultiFixture::ZoneSpec;
using MultiMasterParts::packed;

// Builds a data reply for object number 0 with status 1. The payload is appended as it is and no
// closing F7 is added, so the caller decides how the message ends. Slot 0 means the edit buffer;
// pass 32 for a stored multi.
MemoryBlock message(int area, int part, int index, const QByteArray& payload, int slot = 0) {
    QByteArray m = QByteArray::fromHex("F007460300");
    for (int b : {area, 0, 0, slot, part, index, 1})
        m.append(char(b));
    m += payload;
    return MemoryBlock::fromByteArray(m);
}

// Three zones of different lengths.
std::vector<MemoryBlock> threeZones() {
    // The differing lengths matter: a zone written at a wrong offset would shift the bytes after
    // it and fail the image comparison.
    ZoneSpec items;
    items.controls = {true, false};
    items.switches = {true};
    ZoneSpec longList;
    longList.entryCount = 12;
    return {buildZone(ZoneSpec{}), buildZone(items), buildZone(longList)};
}

// The dispatcher's follow-up requests of the multi and master blocks.
QString describe(const TestSupport::RequestLog::Request& r) {
    // Turns a logged request into a short text, so a test can compare the whole sequence of
    // follow-ups with a list of strings. Requests that have no text of their own still show up by
    // area and part.
    if (r.area == 11 && r.part == 1)
        return QString("fx %1").arg(r.id);
    if (r.area == 11 && r.part == 2)
        return QString("zone %1 %2").arg(r.id).arg(r.index);
    if (r.area == 4 && r.part == 2)
        return "master edit";
    if (r.area == 4 && r.part == 3)
        return "master volp";
    return QString("area %1 part %2").arg(r.area).arg(r.part);
}

// Drives a real FIFOClass with hand-made replies and watches its effects from four sides: the
// stored multi and master objects, the logged follow-up requests, the fake progress window and the
// hub's notifications. The models and several mode flags are globals, so SetUp creates fresh
// models and TearDown puts the flags back.
class MultiMasterReplies : public ::testing::Test {
protected:
    void SetUp() override {
        Model_Module::Set_Model_NQE();
        Program_Banks_Module::NQ1SET = std::make_shared<MultiClass>();
        Declaration_Module::NQ1MASTER = std::make_shared<MasterClass>();
        using N = ModelNotifications;
        auto& hub = N::instance();
        // The lambdas are tied to the followers object, so the hub, which outlives the test, stops
        // calling them once that object is destroyed.
        QObject::connect(
            &hub, &N::transferStatus, &followers,
            [this](N::StatusLine, const N::TransferStep& s) { shown << MultiStatusPresenter::Text(s); });
        QObject::connect(&hub, &N::multiNoDump, &followers,
                         [this](bool b) { shown << QString("no dump %1").arg(b); });
        QObject::connect(&hub, &N::multiSummaryChanged, &followers, [this](const N::ZoneSummary& rows) {
            strips = rows;
            ++stripCalls;
        });
    }
    // The flags steer how the next reply is handled. A start-up step or a free channel left over
    // here would change what another test sees.
    void TearDown() override {
        Declaration_Module::Setup_Win = false;
        Declaration_Module::MasterTab_Win = 0;
        Declaration_Module::MSC_channel = 0;
        MIDI_Module::ON_START_Sequence = 0;
        Program_Banks_Module::NQ1SET.reset();
        Declaration_Module::NQ1MASTER.reset();
    }
    // Puts the receiver into the state of a running whole-multi receive: type 10, a window to
    // report progress to, and the timer flag set. Without it a base reply is stored but does not
    // start the chain of requests.
    void startWholeMulti() {
        fifo.RecType = 10;
        fifo.Controls = ProgressLink(&window);
        fifo.TIMR_ON = true;
    }
    MultiClass& multi() { return *Program_Banks_Module::NQ1SET; }

    FIFOClass fifo;
    FakeTransferWindow window;
    RecordingPrompt user;
    TestSupport::RequestLog asked{describe};
    QStringList shown;
    std::vector<std::array<int64_t, 5>> strips;
    int stripCalls = 0;
    QObject followers; // the windows' side of the hub, for this test only; goes first
};

TEST_F(MultiMasterReplies, WholeMultiReceiveAsksPartByPartAndEndsAfterTheLastZone) {
    const auto zones = threeZones();
    const MemoryBlock image = buildImage(zones, "THREE ZONES");
    startWholeMulti();

    fifo.Receive(message(11, 0, 0, MultiMasterParts::basePart(image)));
    // Five steps: the base, the effects and three zones. The base announces the zone count, so the
    // maximum can be set from the first reply.
    EXPECT_EQ(window.Maximum, 5);
    EXPECT_EQ(window.Value, 1);
    fifo.Receive(message(11, 1, 0, MultiMasterParts::fxPart(image)));
    EXPECT_EQ(window.Value, 2);
    // Zone k moves the bar to k + 2, so the last of three zones leaves it at 4 and not at the
    // maximum of 5. The end of the receive shows in CloseFired, which must still be 0 before the
    // last zone arrives.
    const int values[] = {2, 3, 4};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(window.CloseFired, 0);
        fifo.Receive(message(11, 2, k, packed(zones[size_t(k)])));
        EXPECT_EQ(window.Value, values[k]);
    }
    // Each reply triggers just the next request: the base asks for the effects, the effects for
    // zone 0, and each zone for the one after it until the count is reached.
    EXPECT_EQ(asked, QStringList({"fx 0", "zone 0 0", "zone 0 1", "zone 0 2"}));
    EXPECT_EQ(window.CloseFired, 1);
    EXPECT_EQ(multi().getName(), QByteArray("THREE ZONES"));
    // The comparison starts at byte 23, so what lies before it is covered only by the name check
    // above.
    EXPECT_EQ(multi().DATA.mid(23, image.size() - 23), image.mid(23, image.size() - 23));
    EXPECT_EQ(multi().DATA.size(), image.size());
}

TEST_F(MultiMasterReplies, BaseAndEffectRepliesOfTheWrongSizeAreReportedAndStopTheReceive) {
    const MemoryBlock image = buildImage(threeZones());
    startWholeMulti();
    QByteArray base = MultiMasterParts::basePart(image);
    // Six extra bytes bring the size to 90, so by the same count an intact base is 84.
    base.insert(25, QByteArray(6, 0x01)); // reply size 90
    fifo.Receive(message(11, 0, 0, base));
    QByteArray fx = MultiMasterParts::fxPart(image);
    fx.remove(10, 5); // reply size 458
    fifo.Receive(message(11, 1, 0, fx));
    // Neither reply may lead to a request, since going on would build on a part that was not
    // stored. Only the base leaves a message; the effects reply is dropped without one, and the
    // zone count stays 0.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(user.messages, QStringList({"Expected size : 63 Received: 90"}));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(multi().read_ZONE_COUNT(), 0);
}

TEST_F(MultiMasterReplies, BaseAnnouncingNoZonesStillAsksZoneZeroWhoseReplyEndsTheReceive) {
    const MemoryBlock image = buildImage({});
    startWholeMulti();
    fifo.Receive(message(11, 0, 0, MultiMasterParts::basePart(image)));
    // With no zones the maximum is just the base and the effects. Zone 0 is asked for all the
    // same, because it is the zone reply that closes the window.
    EXPECT_EQ(window.Maximum, 2);
    fifo.Receive(message(11, 1, 0, MultiMasterParts::fxPart(image)));
    fifo.Receive(message(11, 2, 0, packed(buildZone(ZoneSpec{}))));
    EXPECT_EQ(asked, QStringList({"fx 0", "zone 0 0"}));
    EXPECT_EQ(window.CloseFired, 1);
}

TEST_F(MultiMasterReplies, ARefusedZoneStopsTheReceiveWithAFailureInsteadOfFinishing) {
    const auto zones = threeZones();
    const MemoryBlock image = buildImage(zones);
    startWholeMulti();
    fifo.Receive(message(11, 0, 0, MultiMasterParts::basePart(image)));
    fifo.Receive(message(11, 1, 0, MultiMasterParts::fxPart(image)));
    MemoryBlock broken = zones[0];
    broken.setByte(43, 0x7F); // a controller count the zone cannot hold
    fifo.Receive(message(11, 2, 0, packed(broken)));
    // Zone 0 is the last thing asked for: the refusal breaks the chain, the window stays open, and
    // the failure text counts zones from one.
    EXPECT_EQ(asked, QStringList({"fx 0", "zone 0 0"}));
    EXPECT_EQ(window.CloseFired, 0);
    EXPECT_EQ(window.Failures, QStringList({"Zone 1 refused"}));
}

TEST_F(MultiMasterReplies, SingleZoneReceiveClosesAndOtherZoneRepliesOnlyStore) {
    const auto zones = threeZones();
    // The multi needs its three zones first, as a single zone reply replaces one of them.
    ASSERT_TRUE(multi().OBJ_Set_Multi_Data(buildImage(zones)));
    fifo.Controls = ProgressLink(&window);
    fifo.TIMR_ON = true;
    Declaration_Module::Setup_Win = true;
    // Type 2006 is a receive of one zone: the first zone reply closes the window and sets the type
    // back to 0.
    fifo.RecType = 2006;
    const QByteArray zonePayload = packed(zones[2]);
    fifo.Receive(message(11, 2, 1, zonePayload));
    EXPECT_EQ(window.CloseFired, 1);
    EXPECT_EQ(fifo.RecType, 0);
    EXPECT_EQ(multi().GET_ZONE(1), zones[2]);
    // With the type at 0 this reply is still stored and shown on the status line, but the close
    // count stays at 1.
    fifo.Receive(message(11, 2, 0, packed(zones[1])));
    EXPECT_EQ(window.CloseFired, 1);
    EXPECT_TRUE(asked.isEmpty());
    // The number in brackets is the size of the packed payload, without the 12 header bytes, and
    // the zone number counts from one.
    EXPECT_EQ(shown,
              QStringList({"Receiving Zone 2. . . (" + QString::number(zonePayload.size()) + ")",
                           "Receiving Zone 1. . . (" + QString::number(packed(zones[1]).size()) + ")"}));
}

// The zone a zone copy asks for is stored in the edit multi and announced
// like any zone reply: the copy takes it from the announcement, and no
// further part is asked for.
TEST_F(MultiMasterReplies, ZoneReplyIsStoredAndAnnouncedForTheCopy) {
    const auto zones = threeZones();
    ASSERT_TRUE(multi().OBJ_Set_Multi_Data(buildImage(zones)));
    MemoryBlock changed = zones[2];
    // One byte is altered so that the reply differs from the zone already loaded; otherwise the
    // comparison would pass even if nothing had been stored.
    changed.setByte(3, 9);
    QList<int> announced;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::multiZoneChanged, &followers,
                     [&](int z) { announced << z; });
    fifo.Receive(message(11, 2, 2, packed(changed)));
    EXPECT_EQ(announced, QList<int>({2}));
    EXPECT_EQ(multi().GET_ZONE(2), changed);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(stripCalls, 0);
}

// Joins rows of five values into one block, one byte per value. The fifth value is the zone's MIDI
// channel, counted from one, which the free-channel search looks at.
MemoryBlock records(std::initializer_list<std::array<int, 5>> rows) {
    MemoryBlock b;
    for (const auto& r : rows)
        for (int v : r)
            b.append(MemoryBlock::fromByteArray(QByteArray(1, char(v))));
    return b;
}

// While the multi receive pop-up waits, a whole-multi receive left running
// goes no further: the base, the effects and the zones are stored (the base
// told on the pop-up's line), the summary, the CC sequencer and the
// additional data are dropped, and nothing more is asked for.
TEST_F(MultiMasterReplies, MultiReceivePopUpTakesBaseEffectsAndZonesOnly) {
    const auto zones = threeZones();
    const MemoryBlock image = buildImage(zones, "THREE ZONES");
    startWholeMulti();
    ScopedValue<bool> waiting{NewMLTModule::RecMLT_ON, true};
    QStringList lines;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::transferStatus, &followers,
                     [&](ModelNotifications::StatusLine line, const ModelNotifications::TransferStep&) {
                         lines << QString::number(int(line));
                     });
    fifo.Receive(message(11, 0, 0, MultiMasterParts::basePart(image)));
    fifo.Receive(message(11, 1, 0, MultiMasterParts::fxPart(image)));
    fifo.Receive(message(11, 2, 2, packed(zones[2])));
    fifo.Receive(message(11, 3, 0, QByteArray(1, 1) + packed(records({{0, 5, 36, 96, 1}}))));
    EXPECT_TRUE(asked.isEmpty());
    // The progress window was never touched and the type is still 10, so the receive is held
    // rather than ended.
    EXPECT_EQ(window.Value, 0);
    EXPECT_EQ(window.CloseFired, 0);
    EXPECT_EQ(fifo.RecType, 10);
    EXPECT_EQ(multi().getName(), QByteArray("THREE ZONES"));
    EXPECT_EQ(multi().GET_ZONE(2), zones[2]);
    EXPECT_EQ(stripCalls, 0) << "the summary waits until the pop-up is down";
    EXPECT_EQ(shown, QStringList({"Received Multi Base..."}));
    EXPECT_EQ(lines, QStringList({QString::number(int(ModelNotifications::StatusLine::MultiReceive))}));

    // Down again: the same replies take the normal path.
    NewMLTModule::RecMLT_ON = false;
    fifo.Receive(message(11, 3, 0, QByteArray(1, 1) + packed(records({{0, 5, 36, 96, 1}}))));
    EXPECT_EQ(stripCalls, 1);
    // As the type is still 10, the same base reply now starts the chain again and asks for the
    // effects.
    fifo.Receive(message(11, 0, 0, MultiMasterParts::basePart(image)));
    EXPECT_EQ(asked, QStringList({"fx 0"}));
}

// What a multi or master reply stored is announced once; a refused part is not.
TEST_F(MultiMasterReplies, StoredBlocksAreAnnounced) {
    using N = ModelNotifications;
    const QMetaEnum blockName = QMetaEnum::fromType<N::MasterBlock>();
    QStringList announced;
    // Declared after the list it writes to, so it is destroyed first and its connections end while
    // the list still exists.
    QObject follower;
    auto& hub = N::instance();
    QObject::connect(&hub, &N::multiBaseChanged, &follower, [&] { announced << "base"; });
    QObject::connect(&hub, &N::multiEffectsChanged, &follower, [&] { announced << "effects"; });
    QObject::connect(&hub, &N::multiZoneChanged, &follower,
                     [&](int zone) { announced << QString("zone %1").arg(zone); });
    QObject::connect(&hub, &N::masterBlockChanged, &follower, [&](N::MasterBlock b) {
        announced << QString("master ") + blockName.valueToKey(int(b));
    });
    const auto zones = threeZones();
    const MemoryBlock image = buildImage(zones);
    QByteArray shortBase = MultiMasterParts::basePart(image);
    shortBase.insert(25, QByteArray(6, 0x01));
    struct Case {
        MemoryBlock message;
        const char* expected; // "" = nothing
    };
    // The cases run in order on one receiver and one multi, so each reply meets what the earlier
    // ones stored.
    const Case cases[] = {
        {message(11, 0, 0, MultiMasterParts::basePart(image)), "base"},
        {message(11, 1, 0, MultiMasterParts::fxPart(image)), "effects"},
        {message(11, 2, 1, packed(zones[1])), "zone 1"},
        {message(11, 0, 0, shortBase), ""},
        {message(4, 0, 0, packed(MemoryBlock(120))), "master Midi"},
        {message(4, 1, 0, packed(MemoryBlock(300))), "master Effects"},
        {message(4, 2, 0, packed(MemoryBlock(900))), "master Edit"},
        {message(4, 3, 0, packed(MultiMasterParts::MixerBlock({{4096, 1, -128, -1}}))), "master Mixer"},
        {message(4, 3, 0, packed(MemoryBlock(40))), ""}, // too short for 16 channels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        announced.clear();
        fifo.Receive(c.message);
        // The list is joined, so a block announced twice would read "base, base" and fail as
        // surely as a missing one.
        EXPECT_EQ(announced.join(", "), QString(c.expected));
    }
}

TEST_F(MultiMasterReplies, SummaryFillsTheStripsAndPicksTheFirstFreeChannel) {
    // The count byte goes in front unpacked; only the five-byte records behind it are packed.
    const QByteArray example =
        QByteArray(1, 3) + packed(records({{0, 5, 36, 96, 1}, {0, 64, 0, 127, 2}, {1, 2, 48, 72, 5}}));
    fifo.Receive(message(11, 3, 0, example));
    ASSERT_EQ(strips.size(), 3u);
    EXPECT_EQ(strips[2], (std::array<int64_t, 5>{1, 2, 48, 72, 5}));
    // Channels 1, 2 and 5 are taken, so 3 is the lowest one free.
    EXPECT_EQ(Declaration_Module::MSC_channel, 3);

    struct Case {
        std::vector<int> channels;
        int msc;
    };
    // A full set of 16 channels gives 0, meaning none is free. Channels 0 and 17 lie outside 1 to
    // 16 and take nothing, so with 2 in use the answer is 1.
    const Case cases[] = {
        {{1}, 2}, {{4}, 1}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 0}, {{0, 17, 2}, 1}};
    for (const Case& c : cases) {
        MemoryBlock rows;
        for (int ch : c.channels)
            rows.append(records({{0, 1, 0, 127, ch}}));
        fifo.Receive(message(11, 3, 0, QByteArray(1, char(c.channels.size())) + packed(rows)));
        EXPECT_EQ(Declaration_Module::MSC_channel, c.msc) << c.channels.size() << " zones";
    }
}

TEST_F(MultiMasterReplies, SummaryCountsAreCutToSixteenAndToTheRecordsThatCame) {
    MemoryBlock twenty;
    for (int k = 0; k < 20; ++k)
        twenty.append(records({{0, k, 0, 127, 1}}));
    fifo.Receive(message(11, 3, 0, QByteArray(1, 20) + packed(twenty), 32)); // a stored multi's summary
    EXPECT_EQ(strips.size(), 16u);
    // All twenty zones use channel 1, so a summary of the edit multi would have set 2 here.
    EXPECT_EQ(Declaration_Module::MSC_channel, 0); // left alone by a stored multi's summary
    // The count byte says four but only two records follow, so two rows are shown.
    fifo.Receive(
        message(11, 3, 0, QByteArray(1, 4) + packed(records({{0, 1, 0, 127, 1}, {0, 2, 0, 127, 2}}))));
    EXPECT_EQ(strips.size(), 2u);
    fifo.Receive(message(11, 3, 0, QByteArray(1, 0) + packed(records({{0, 9, 0, 127, 3}}))));
    EXPECT_EQ(strips.size(), 1u); // a count of 0 shows one zone
}

TEST_F(MultiMasterReplies, MasterRepliesStoreEachBlockAndMoveTheStartUpOnlyInOrder) {
    // The handler reads two settings from this block: the current multi from the 16-bit value at
    // byte 2, and the user type from byte 889.
    MemoryBlock edit(900);
    edit.setUInt16BE(2, 4100);
    edit.setByte(889, 2);
    Global_Module::USER_TYPE_ADV = 0;

    // Step 202 waits for the MIDI block, so an edit block arriving first must not push the
    // start-up on.
    MIDI_Module::ON_START_Sequence = 202;
    fifo.Receive(message(4, 2, 0, packed(edit))); // edit before MIDI: stored, nothing asked
    EXPECT_EQ(MIDI_Module::ON_START_Sequence, 202);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(Declaration_Module::CUR_MULTI, 4100);
    EXPECT_EQ(Global_Module::USER_TYPE_ADV, 2);

    fifo.Receive(message(4, 0, 0, packed(MemoryBlock(120))));
    // The MIDI block moves 202 to 303 and asks for the edit block, which in turn moves 303 to 404
    // and asks for the volumes. Each move needs its own step, so repeats at 404 ask for nothing.
    EXPECT_EQ(MIDI_Module::ON_START_Sequence, 303);
    fifo.Receive(message(4, 2, 0, packed(edit)));
    EXPECT_EQ(MIDI_Module::ON_START_Sequence, 404);
    fifo.Receive(message(4, 0, 0, packed(MemoryBlock(120)))); // later replies ask nothing
    EXPECT_EQ(asked, QStringList({"master edit", "master volp"}));

    const MasterClass& m = *Declaration_Module::NQ1MASTER;
    EXPECT_EQ(m.DAT_M.size(), 120);
    EXPECT_EQ(m.DAT_E.size(), 900);
    fifo.Receive(message(4, 1, 0, packed(MemoryBlock(300))));
    fifo.Receive(message(4, 5, 0, packed(MemoryBlock(80))));
    fifo.Receive(message(4, 4, 0, packed(MemoryBlock(40)))); // part 4: dropped
    EXPECT_EQ(m.DAT_F.size(), 300);
    EXPECT_EQ(m.DAT_MESS.size(), 80);
    fifo.Receive(message(4, 3, 0, packed(MultiMasterParts::MixerBlock({{4096, 1, -128, -1}}))));
    // The first mixer row belongs to channel index 0. The negative values check that pan and
    // volume keep their sign.
    EXPECT_EQ(Declaration_Module::CUR_Prg[0], 4096);
    EXPECT_EQ(m.MasterPan[0], -128);
    EXPECT_EQ(m.MasterVolume[0], -1);
    // TearDown does not touch this global, so it is put back here.
    Global_Module::USER_TYPE_ADV = 0;
}

} // namespace
