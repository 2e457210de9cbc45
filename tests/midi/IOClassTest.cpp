/*
 * Drives IOClass against a simulated instrument and compares what ends up in the local store, or
 * on the instrument, with what was put in. A receive starts with a REQUEST call, goes on as
 * replies and timers arrive, and is over once Receive_ON falls. A send is queued into the spool
 * held by Write_Module and runs inside Start, after which the outcome can be read. The requests
 * the instrument recorded show which messages went out and in what order. Engine, store, spool and
 * timer are reached through statics, so setup and teardown order matters.
 */
#include "midi/IOClass.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/ClockWin.h"
#include "midi/MIDI_Module.h"
#include "midi/ObjectModule.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedInterval.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <memory>

namespace {

// The seed moves the starting value by 7 per step, so neighbouring ids get different bytes: seed 1
// begins 7, 138, 13. Values above 127 occur as well, so the packing of top bits is exercised.
QByteArray objectData(int size, int seed) {
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 131 + seed * 7) & 0xFF);
    return data;
}

// Padded to 20 characters because a stored object begins with a name field of that width, followed
// by its data.
QByteArray nameOf(int id) {
    return ("Prog " + QByteArray::number(id)).leftJustified(20, ' ');
}

// A program bank on the instrument: every id but the multiples of 7.
void fillBank(FakeObjectProtocol& objects, int first, int last) {
    // The length varies with the id but stays between 600 and 1499 bytes, below the 2048 of a
    // single read. Id 4096, for example, gets 600 + 496 = 1096 bytes.
    for (int id = first; id <= last; ++id)
        if (id % 7 != 0)
            objects.Put(138, id, nameOf(id), objectData(600 + id % 900, id));
}

class IOClassFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<InstrumentRig>();
        // Fetched after the rig is built; a test that replaces the rig has to fetch the engine
        // again.
        engine = ObjectModule::I_O_I;
        engine->PREPARE_CONTROLS(&window);
    }
    void TearDown() override {
        // The tests that send install a lambda here that captures the fixture. It has to go before
        // the fixture does, or a later call would use a dangling pointer.
        SpoolClass::SmallWindow = nullptr;
        rig.reset();
    }

    NQ1Class& store() { return *Declaration_Module::NQ1OBJ; }
    bool WaitForEnd() {
        // Receive_ON also falls when a receive ends in failure, so a true result means finished,
        // not successful. Callers check the store or the failure list afterwards.
        return InstrumentRig::WaitFor([&] { return !engine->Receive_ON; });
    }
    // Counts the open requests (command 0x20 at byte 6) for one id, which shows how often an
    // object was asked for again. The id is in bytes 10 and 11, low group first: 4097 is 1 + 128 *
    // 32.
    int OpensOf(int64_t id) const {
        int n = 0;
        for (const QByteArray& r : rig->Requests())
            if (static_cast<unsigned char>(r[6]) == 0x20 && r[10] + 128 * r[11] == id)
                ++n;
        return n;
    }

    std::unique_ptr<InstrumentRig> rig;
    std::shared_ptr<IOClass> engine;
    FakeTransferWindow window;
    RecordingPrompt user;
    QStringList& asked = user.questions;
    // A silent object is asked again after this (a second for a user).
    ScopedInterval repeat{ClockWin::instance().TimerRR(), 150};
};

} // namespace

TEST_F(IOClassFixture, BankScanStoresEveryObjectAndSkipsMissingIds) {
    fillBank(rig->Objects(), 4096, 4395);
    // A stale local copy of a missing id is emptied, as the instrument has none.
    store().Program[4095 + 7]->PUT(MemoryBlock(5), MemoryBlock::fromByteArray(nameOf(0)));

    engine->REQUEST_ROM_BANK(138, 4096, 4395, 0, 0);
    // The maximum is last minus first, 4395 - 4096 = 299, one less than the number of ids scanned.
    EXPECT_EQ(window.Maximum, 299);
    ASSERT_TRUE(WaitForEnd());

    for (int id = 4096; id <= 4395; ++id) {
        SCOPED_TRACE(id);
        const auto& program = *store().Program[id];
        // The first such id is 4102 = 586 * 7, the slot given a stale copy above, so this branch
        // also proves that the copy was emptied.
        if (id % 7 == 0) {
            EXPECT_FALSE(program.OK());
        } else {
            EXPECT_EQ(program.DATA.toByteArray(), nameOf(id) + objectData(600 + id % 900, id));
        }
    }
    EXPECT_EQ(engine->MES, "Done");
    EXPECT_EQ(window.CloseFired, 1);
    EXPECT_TRUE(window.Failures.isEmpty());
    // A repeat still pending here could request an object again after the scan has ended.
    EXPECT_FALSE(engine->RepeatReq);
    EXPECT_FALSE(ClockWin::instance().TimerRR().isActive());
}

TEST_F(IOClassFixture, LargeObjectIsReadInChunksOfTheInputSize) {
    const QByteArray data = objectData(9000, 3);
    rig->Objects().Put(156, 4200, "Big chain", data);
    engine->REQUEST_ROM_ONE(156, 4200, 4200, 0, 0);
    ASSERT_TRUE(WaitForEnd());

    EXPECT_EQ(store().FXXChain[4200]->DATA.toByteArray(),
              QByteArray("Big chain").leftJustified(20, ' ') + data);
    // Offset and length are decoded from three seven-bit groups each, starting at bytes 12 and 15.
    // The last read's length 808 arrives as 40 + 128 * 6 + 16384 * 0.
    std::vector<std::pair<int64_t, int64_t>> reads;
    for (const QByteArray& r : rig->Requests())
        if (r[6] == 0x00)
            reads.push_back({r[12] + 128 * r[13] + 16384 * r[14], r[15] + 128 * r[16] + 16384 * r[17]});
    // 9000 bytes make four full reads of 2048 and a rest of 9000 - 8192 = 808. The 20-byte name is
    // not part of these offsets.
    const std::vector<std::pair<int64_t, int64_t>> expected = {
        {0, 2048}, {2048, 2048}, {4096, 2048}, {6144, 2048}, {8192, 808}};
    EXPECT_EQ(reads, expected);
    EXPECT_TRUE(window.Text.endsWith("----"));
    EXPECT_EQ(window.CloseFired, 1);
}

TEST_F(IOClassFixture, ObjectsOfExactChunkMultiplesAndSmallOnes) {
    // These sizes sit at the edges of the 2048-byte read: the smallest object, one byte short of a
    // read, exactly one read and exactly two. An error in detecting the end would lose a byte or
    // leave the receive waiting.
    for (int size : {1, 2047, 2048, 4096}) {
        SCOPED_TRACE(size);
        rig->Objects().Put(163, 4100, "Shift", objectData(size, size));
        engine->PREPARE_CONTROLS(&window);
        engine->REQUEST_ROM_ONE(163, 4100, 4100, 0, 0);
        ASSERT_TRUE(WaitForEnd());
        EXPECT_EQ(store().Patt_Shift[4100]->DATA.toByteArray(),
                  QByteArray("Shift").leftJustified(20, ' ') + objectData(size, size));
    }
}

TEST_F(IOClassFixture, NameScanRecordsNamesAndReadsNoData) {
    rig->Objects().Put(112, 1, "Song one", objectData(300, 1));
    // Id 2 is left out, so the scan has to get past a gap to reach this one.
    rig->Objects().Put(112, 3, "Song three", objectData(300, 3));
    engine->REQUEST_ROM_BANK_NAME(112, 1, 3, 0, 0);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(engine->oName[1], QByteArray("Song one").leftJustified(20, ' '));
    EXPECT_EQ(store().Song[3]->Name(), QByteArray("Song three").leftJustified(20, ' '));
    // The stored copy is just the 20-byte name field, with none of the 300 data bytes behind it.
    EXPECT_EQ(store().Song[3]->DATA.size(), 20);
    for (const QByteArray& r : rig->Requests())
        EXPECT_NE(r[6], 0x00) << "a data read during a name scan";
}

TEST_F(IOClassFixture, WrittenObjectGoesPrepareChunksSaveOnePerAcknowledgement) {
    SpoolClass::SmallWindow = [this] { return &window; };
    auto& program = *store().Program[4500];
    program.PUT(MemoryBlock::fromByteArray(objectData(2500, 9)), MemoryBlock::fromByteArray(nameOf(4500)));
    auto spool = std::make_shared<SpoolClass>();
    // SPOOL_OBJECT takes no spool argument and queues into this one, so it must be set first.
    Write_Module::SendSpool = spool;
    // The stored copy starts with the 20-byte name, which is skipped because the name travels
    // separately in the prepare message.
    ObjectModule::I_O_I->SPOOL_OBJECT(program.DATA.mid(20, 2500), "Prog 4500", 138, 4500, "Program: 4500");
    spool->Start(1);

    EXPECT_EQ(spool->Outcome(), SpoolClass::Result::Done);
    const auto* written = rig->Objects().Find(138, 4500);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->data, objectData(2500, 9));
    EXPECT_TRUE(written->name.startsWith("Prog 4500"));
    std::vector<int> commands;
    for (const QByteArray& r : rig->Requests())
        commands.push_back(static_cast<unsigned char>(r[6]));
    // One prepare (0x06), three data chunks (0x01) for the 2500 bytes, then the save (0x21).
    EXPECT_EQ(commands, (std::vector<int>{0x06, 0x01, 0x01, 0x01, 0x21}));
}

TEST_F(IOClassFixture, SendingWaitsForEachAcknowledgementAndNeverClaimsSuccessWithoutTheLast) {
    SpoolClass::SmallWindow = [this] { return &window; };
    // The instrument takes the second chunk but its acknowledgement is lost.
    rig->Objects().Faults.push_back({0x01, 4501, FakeObjectProtocol::FaultKind::Drop, 0, 1});
    auto spool = std::make_shared<SpoolClass>();
    Write_Module::SendSpool = spool;
    engine->SPOOL_OBJECT(MemoryBlock::fromByteArray(objectData(3000, 1)), "P", 138, 4501, "Program: 4501");
    // Start returns only when the transfer is over, so the user's action has to come from a timer
    // set going beforehand.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (rig->Requests().size() >= 2)
            window.CloseNow(); // the user gives up
    });
    // The 300 ms between ticks also give a message wrongly sent past the missing acknowledgement
    // time to appear among the requests.
    poll.start(300);
    spool->Start(1);

    // The two requests are the prepare and the first data chunk, whose acknowledgement is dropped.
    EXPECT_EQ(rig->Requests().size(), 2u) << "sent past a missing acknowledgement";
    EXPECT_EQ(spool->Outcome(), SpoolClass::Result::Cancelled);
    EXPECT_FALSE(Write_Module::SendSpoolON);
}

TEST_F(IOClassFixture, RefusedWriteFailsAndSaysWhy) {
    SpoolClass::SmallWindow = [this] { return &window; };
    // The refusal hits the save, after the prepare and the data were accepted. That is the last
    // point at which a send can fail, and the object must still not exist on the instrument.
    rig->Objects().Faults.push_back({0x21, 4502, FakeObjectProtocol::FaultKind::Refuse, 8, 1});
    auto spool = std::make_shared<SpoolClass>();
    Write_Module::SendSpool = spool;
    engine->SPOOL_OBJECT(MemoryBlock::fromByteArray(objectData(100, 1)), "P", 138, 4502, "Program: 4502");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.Failures.isEmpty())
            window.CloseNow();
    });
    poll.start(50);
    spool->Start(1);
    // The window is closed after the failure has been shown, and that must not turn the outcome
    // into Cancelled.
    EXPECT_EQ(spool->Outcome(), SpoolClass::Result::Failed);
    ASSERT_EQ(window.Failures.size(), 1);
    EXPECT_TRUE(window.Failures[0].contains("no memory to process"));
    EXPECT_EQ(rig->Objects().Find(138, 4502), nullptr);
}

TEST_F(IOClassFixture, DeleteRemovesTheObjectAndAnInformationReplyRereadsTheSlot) {
    rig->Objects().Put(138, 4100, "Doomed", objectData(100, 1));
    store().Program[4100]->PUT(MemoryBlock::fromByteArray(objectData(100, 1)),
                               MemoryBlock::fromByteArray(nameOf(4100)));
    // DELETE_OBJECT builds the message and marks the engine but sends nothing, so the caller
    // passes the result on.
    MIDI_Module::Send_sysex(engine->DELETE_OBJECT(138, 4100));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return rig->Objects().Find(138, 4100) == nullptr; }));
    EXPECT_EQ(engine->Action_Type, IOClass::kActionDeleted);

    // The instrument's information reply makes the program read the slot
    // again; the instrument no longer has it, so the local copy goes too.
    rig->Inject(FakeObjectProtocol::Info(138, 4100, 100, "Doomed"));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !store().Program[4100]->OK(); }));
}

// The faults a damaged or refusing instrument can cause: the object counts as
// failed, the local copy stays as it was and the scan goes on.
TEST_F(IOClassFixture, DamagedOrRefusedObjectsFailWithoutTouchingTheLocalCopy) {
    struct Case {
        const char* what;
        FakeObjectProtocol::Fault fault;
        const char* shown;
    };
    // Faults on 0x20 strike when the object is opened, those on 0x00 when its data is read. The
    // numbers 8 and 9 are refusal codes that must reach the user as text.
    const Case cases[] = {
        {"bad checksum", {0x00, 4102, FakeObjectProtocol::FaultKind::CorruptChecksum}, "bad checksum"},
        {"wrong offset", {0x00, 4102, FakeObjectProtocol::FaultKind::WrongOffset}, "offset"},
        {"short chunk", {0x00, 4102, FakeObjectProtocol::FaultKind::ShortChunk}, "carries"},
        {"refused open", {0x20, 4102, FakeObjectProtocol::FaultKind::Refuse, 9}, "object being edited"},
        {"refused read", {0x00, 4102, FakeObjectProtocol::FaultKind::Refuse, 8}, "no memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old rig is destroyed first. A plain assignment would build the new one while the old
        // still existed, and the old one's teardown would then run after the new setup.
        rig.reset();
        rig = std::make_unique<InstrumentRig>();
        engine = ObjectModule::I_O_I;
        FakeTransferWindow shown;
        engine->PREPARE_CONTROLS(&shown);
        fillBank(rig->Objects(), 4100, 4104);
        // fillBank leaves 4102 out as a multiple of 7, so it is added here. Its 5000 bytes need
        // three reads: 2048, 2048 and 904.
        rig->Objects().Put(138, 4102, "Big", objectData(5000, 2)); // several chunks
        rig->Objects().Faults.push_back(c.fault);
        const QByteArray old = nameOf(1) + "old copy";
        store().Program[4102]->CopyFrom(MemoryBlock::fromByteArray(old));

        engine->REQUEST_ROM_BANK(138, 4100, 4104, 0, 0);
        ASSERT_TRUE(WaitForEnd());
        EXPECT_EQ(store().Program[4102]->DATA.toByteArray(), old);
        ASSERT_EQ(shown.Failures.size(), 1);
        EXPECT_TRUE(shown.Failures[0].startsWith("4102: "));
        EXPECT_TRUE(shown.Failures[0].contains(c.shown)) << shown.Failures[0].toStdString();
        // Ids 4103 and 4104 come after the faulty one, so finding them stored shows that the scan
        // went on.
        EXPECT_TRUE(store().Program[4104]->OK()) << "the scan stopped";
        EXPECT_TRUE(store().Program[4103]->OK());
        EXPECT_TRUE(asked.isEmpty());
    }
}

TEST_F(IOClassFixture, LostReplyIsRequestedAgainAndAskedAboutTheSecondTime) {
    ScopedInterval soon{ClockWin::instance().TimerRR(), 40}; // still far longer than a reply takes
    rig->Objects().Put(138, 4097, "Late", objectData(200, 1));
    // The first two opens go unanswered. The first silence leads to a repeat without a question,
    // the second to the question, and after the yes the third open is answered, which makes three
    // opens and one question.
    rig->Objects().Faults.push_back({0x20, 4097, FakeObjectProtocol::FaultKind::Drop, 0, 2});
    // ClockWin is a single shared instance, so this id is reset to keep an earlier test from
    // influencing when the user is asked.
    ClockWin::instance().nOb_ID = 0;
    user.answer = true;
    engine->REQUEST_ROM_ONE(138, 4097, 4097, 0, 0);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(OpensOf(4097), 3);
    EXPECT_EQ(asked, QStringList({"Request object ID# 4097 again?"}));
    EXPECT_TRUE(store().Program[4097]->OK());
}

TEST_F(IOClassFixture, UserCanGiveUpAnUnansweredReceiveAndItSaysSo) {
    ScopedInterval soon{ClockWin::instance().TimerRR(), 10}; // no reply comes
    rig->Objects().Put(138, 4098, "Never", objectData(200, 1));
    rig->Objects().Faults.push_back({0x20, 4098, FakeObjectProtocol::FaultKind::Drop, 0, 100});
    ClockWin::instance().nOb_ID = 0;
    engine->REQUEST_ROM_ONE(138, 4098, 4098, 0, 0);
    // The last condition reads as "RepeatReq is true": the open has gone out a second time and the
    // engine is still waiting for an answer.
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return OpensOf(4098) == 2 && !engine->RepeatReq == false; }));
    // The user's No to asking again ends the receive, naming the silent object.
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !engine->Receive_ON; }));
    EXPECT_EQ(engine->Failures, QStringList{"4098: no reply from the instrument"});
    // Giving up on a silent object is recorded as a failure of that object, not as a cancelled
    // transfer.
    EXPECT_FALSE(engine->Cancelled);
    EXPECT_FALSE(ClockWin::instance().TimerRR().isActive());
    EXPECT_FALSE(store().Program[4098]->OK());
}

TEST_F(IOClassFixture, RepliesForOtherObjectsOrTooShortAreDropped) {
    rig->Objects().Put(138, 4097, "Mine", objectData(200, 1));
    engine->REQUEST_ROM_ONE(138, 4097, 4097, 0, 0);
    // Stale or malformed replies in between change nothing.
    rig->Inject(FakeObjectProtocol::Nack(138, 5000, 4));
    // Cut to 20 bytes and closed with F7 again, so it is a complete message for the right object
    // that is too short to use.
    rig->Inject(FakeObjectProtocol::Info(138, 4097, 200, "x").left(20) + QByteArray(1, char(0xF7)));
    rig->Inject(FakeObjectProtocol::DataChunk(138, 6000, 0, objectData(10, 1)));
    // Slot 5000 is the one the stray refusal names, and its copy has to outlast the receive.
    store().Program[5000]->CopyFrom(MemoryBlock(40));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(store().Program[5000]->OK());
    EXPECT_FALSE(store().Program[6000]->OK());
    // The 20-byte name plus the 200 data bytes, so nothing from the stray replies was added.
    EXPECT_EQ(store().Program[4097]->DATA.size(), 220);
}
