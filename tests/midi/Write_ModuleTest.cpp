/*
 * Checks the sending side of the transfer code: the bytes of single store commands, which objects
 * a bank send queues and in what order, and how a cancelled send is picked up by the next one. The
 * byte tests capture outgoing SysEx and compare it with fixed strings. The queue tests run a send
 * against a fake window whose WhileShown callback reads Write_Module::SendSpool, so the queue can
 * be compared as a list of labels. The last test runs a send against a fake instrument. SendSpool,
 * TransmitDialog and NQ1OBJ are static, so a test sets them before a send and clears the dialog
 * hook before its window goes away.
 */
#include "midi/Write_Module.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/IOClass.h"
#include "midi/Model_Module.h"
#include "midi/ObjectModule.h"
#include "midi/SpoolClass.h"
#include "platform/Progress.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/RecordingPrompt.h"
#include "support/SentMidi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Upper-case pairs split by spaces are the form of the expected strings, so a name can be spliced
// into them: "Hall" gives 48 61 6C 6C.
QByteArray hex(const QByteArray& bytes) {
    return bytes.toHex(' ').toUpper();
}

// Pads with zero bytes up to 20, so "Hall" becomes 4 letters and 16 zeros. A longer name is kept
// whole, because leftJustified does not cut unless told to.
QByteArray named(const char* name) {
    return QByteArray(name).leftJustified(20, '\0');
}

// A stored program of one layer named name.
std::shared_ptr<ObjProgramClass> program(const char* name) {
    auto p = std::make_shared<ObjProgramClass>();
    // The programs start from the same image, so two of them differ by their name until a test
    // changes more.
    p->CopyFrom(ObjProgramClass::DefaultImage());
    p->ReName(name);
    return p;
}

std::shared_ptr<ObjFXChainClass> chain(const char* name) {
    auto c = std::make_shared<ObjFXChainClass>();
    // PUT takes the data and the name as two blocks. The content of the 40 data bytes plays no
    // part here, as the expected lists show only the number and the name.
    c->PUT(MemoryBlock(40), MemoryBlock::fromByteArray(named(name)));
    return c;
}

std::shared_ptr<ObjAlgClass> algorithm(int marker) {
    auto a = std::make_shared<ObjAlgClass>();
    MemoryBlock record(24);
    // Algorithms are listed by number alone, as in "Alg 4097", so there is no name to pass. The
    // marker gives the record a content of its own.
    record.setByte(0, marker);
    a->CopyFrom(record);
    return a;
}

// The transfer side without an instrument: every queue that starts is read
// and closed at once, its objects' labels kept in order.
class QueueFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Model_Module::Set_Model_NQE();
        // Sends of only what changed compare with this store, so objects left from an earlier test
        // would drop entries from the expected lists.
        Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
        ObjectModule::I_O_I = std::make_shared<IOClass>();
        ObjectModule::Chunk_Size_OUT = 1024;
        // Stands in for the time the window is open. Returning ends the send with nothing saved,
        // so the main store stays as it was and one test can run several sends from the same
        // state.
        window.WhileShown = [this] {
            auto spool = Write_Module::SendSpool;
            // A type above 0 marks the prepare message. The label is read from the entry behind
            // it, i + 1, so each object adds one line to the list.
            for (int i = 0; i < spool->Count; ++i)
                if (spool->itemType[i] > 0) // a prepare message opens each object
                    queued << spool->ItemDesc[i + 1];
        };
        SpoolClass::TransmitDialog = [this](bool) { return &window; };
    }
    // Runs before the members are destroyed, so the hook, which reaches window through this, is
    // gone before window is. The queue and the store are static and would otherwise carry over
    // into the next test.
    void TearDown() override {
        SpoolClass::TransmitDialog = nullptr;
        Write_Module::SendSpool.reset();
        Write_Module::SendSpoolON = false;
        Declaration_Module::NQ1OBJ.reset();
    }

    TestSupport::RealOutbound outbound; // the stored objects queue their writes through it
    FakeTransferWindow window;
    QStringList queued;
};

// Programs 5 and 6 share algorithm 4097; program 5 names chain 300 twice and
// program 6 a chain the store does not hold; multi 2 plays program 6 twice.
NQ1Class dependentStore() {
    NQ1Class source;
    auto piano = program("Piano");
    piano->Change_Insert(300);
    piano->Change_AUX1(300);
    piano->Change_LayAlg(0, 4097);
    source.Program[5] = piano;
    auto organ = program("Organ");
    organ->Change_Insert(301);
    // Chain 301 is never put into FXXChain, so a walk has to pass over it without an entry.
    organ->Change_LayAlg(0, 4097);
    source.Program[6] = organ;
    source.FXXChain[300] = chain("Hall");
    source.Alg[4097] = algorithm(9);
    MultiFixture::ZoneSpec spec;
    MemoryBlock zone = MultiFixture::buildZone(spec);
    // Bytes 250 and 251 of a zone hold the number of the program it plays, high byte first. The
    // same zone goes into the image twice, which is how a walk reaches program 6 two times.
    zone.setUInt16BE(250, 6);
    source.Multi[2]->CopyFrom(MultiFixture::buildImage({zone, zone}, "Split"));
    return source;
}

} // namespace

// The table pairs each call with the message it must send; an empty list means that nothing goes
// out. Object numbers travel as two 7-bit halves: 4200 = 32 * 128 + 104 gives 20 68, and 130 = 1 *
// 128 + 2 gives 01 02. A name and its zeros take 18 bytes whatever its length: 12 + 6 for "Warm
// Strings", 16 + 2 for the name that is cut.
TEST(WriteModule, StoreCommandsAndZeroPartsToTheByte) {
    TestSupport::SentMidi sent;
    RecordingPrompt user;
    const QByteArray twelve = "Warm Strings";
    const std::vector<TestSupport::SysexCase> cases = {
        {"store program", [&] { Write_Module::Write_Prog_Obj(twelve, 2, 4200); },
         "F0 07 46 03 00 02 20 68 02 00 00 11 " + hex(twelve) + " 00 00 00 00 00 00 F7"},
        {"a long name is cut to 16 bytes", [] { Write_Module::Write_Setup_Obj("ABCDEFGHIJKLMNOPQRST", 5); },
         "F0 07 46 03 00 0B 00 05 00 00 00 11 " + hex("ABCDEFGHIJKLMNOP") + " 00 00 F7"},
        {"store multi to slot 0", [] { Write_Module::Write_Setup_Obj("X", 0); }, {}},
        {"empty common to slot 0", [] { Write_Module::Write_ProgCom(0, {}, false); }, {}},
        {"common to slot 0", [] { Write_Module::Write_ProgCom(0, "\x01\xF7", false); }, {}},
        {"common", [] { Write_Module::Write_ProgCom(130, QByteArray("\x01\x02\xF7"), false); },
         "F0 07 46 03 00 02 01 02 20 00 00 01 01 02 F7"},
        {"info",
         [] {
             // The payload brings its own F7, which ends the message; no second one is added.
             Write_Module::Write_Prog_Info(3, MemoryBlock{0x05, 0xF7}, false);
         },
         "F0 07 46 03 00 02 00 03 20 04 00 03 05 F7"},
        {"control map",
         [] {
             Write_Module::Write_Prog_VPS(3, MemoryBlock{0x06, 0xF7}, false);
         },
         "F0 07 46 03 00 02 00 03 20 05 00 03 06 F7"},
        {"algorithm save to slot 0", [] { Write_Module::Write_Alg_As(1, 2, 0); }, {}},
    };
    TestSupport::ExpectSysex(sent, cases);
    // Every refusal but the empty common part told the user.
    EXPECT_EQ(user.messages, QStringList(3, "Cannot save object with ID# 0!"));

    // 12 header bytes, 364 zeros and the closing F7 make 377. The number 4097 = 32 * 128 + 1 shows
    // as 20 01.
    const QByteArray layer = Write_Module::Print_ZeroLayer(4097, 3);
    EXPECT_EQ(layer.size(), 377);
    EXPECT_EQ(hex(layer.left(12)), "F0 07 46 03 00 02 20 01 20 01 03 03");
    EXPECT_EQ(layer.mid(12, 364), QByteArray(364, '\0'));
    EXPECT_EQ(hex(layer.right(1)), "F7");
    const QByteArray organ = Write_Module::Print_Edit_ZeroRQ8(5, 3);
    EXPECT_EQ(hex(organ.left(12)), "F0 07 46 03 00 02 00 00 05 02 00 03");
    // Comparing everything from byte 12 to the end also fixes the length, 12 + 106 + 1 = 119.
    EXPECT_EQ(organ.mid(12), QByteArray(106, '\0') + char(0xF7));
    // The header is the size of the block in four bytes, high byte first: 300 = 1 * 256 + 44 gives
    // 01 2C.
    EXPECT_EQ(Write_Module::IPVP_Header(MemoryBlock(300)), (MemoryBlock{0, 0, 1, 0x2C}));
    EXPECT_EQ(Write_Module::IPVP_Header(MemoryBlock()), (MemoryBlock{0, 0, 0, 0}));
}

// The store command is followed by a second message that carries the current channel and the
// current chain, here 04 02. The two globals get different values so that swapped bytes would
// show. Chain 300 = 2 * 128 + 44 appears as 02 2C in the first message.
TEST(WriteModule, ChainStoreLeavesBoxMode) {
    TestSupport::SentMidi sent;
    ObjectModule::Cur_Chain = 2;
    Declaration_Module::CUR_CHANNEL = 4;
    Write_Module::Write_FXChain_Obj("Hall", 300, 5);
    const auto out = sent.sysex();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "F0 07 46 03 00 0D 02 2C 00 00 05 11 " + hex("Hall") +
                          " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F7");
    EXPECT_EQ(out[1], "F0 07 46 03 00 13 04 02 F7");
    ObjectModule::Cur_Chain = 0;
    Declaration_Module::CUR_CHANNEL = 0;
}

// A walk puts each user ahead of what it uses: a program, its chains, then its algorithm; a multi,
// then the program of each zone with its own followers. Listing does not merge repeats, so program
// 5 gives chain 300 twice.
TEST_F(QueueFixture, DependentObjectsFollowWhatUsesThemInWalkOrder) {
    NQ1Class source = dependentStore();
    EXPECT_EQ(Write_Module::DisplayProgram_ALL_obj(source, nullptr),
              (QStringList{"PRG 0005 Piano", "FXC 0300 Hall", "FXC 0300 Hall", "Alg ID# 4097",
                           "PRG 0006 Organ", "Alg ID# 4097"}));
    EXPECT_EQ(
        Write_Module::DisplaylSetup_ALL_obj(source, nullptr),
        (QStringList{"SET 0002 Split", "PRG 0006 Organ", "Alg ID# 4097", "PRG 0006 Organ", "Alg ID# 4097"}));

    // Every reach is queued when all is sent...
    Write_Module::SpoolProgram_ALL_obj(source, nullptr, false);
    EXPECT_EQ(queued, (QStringList{"Program: 0005 Piano", "FX Chain: 0300 Hall", "FX Chain: 0300 Hall",
                                   "Alg 4097", "Program: 0006 Organ", "Alg 4097"}));
    // ...and each object once when only changes are.
    queued.clear();
    // The second zone leads to program 6 and algorithm 4097 again, but both are already queued and
    // add nothing. The main store is still empty, so nothing is held back as unchanged.
    Write_Module::SpoolSetup_ALL_obj(source, nullptr, true);
    EXPECT_EQ(queued, (QStringList{"Multi: 0002 Split", "Program: 0006 Organ", "Alg 4097"}));

    // A program the main store already holds is passed over, what it uses is not.
    queued.clear();
    // Equal DATA is what makes program 5 count as held. Algorithm 4097 is queued on its behalf, so
    // it stands ahead of program 6 and is not repeated behind it. Program 6 is queued although the
    // last send listed it too, because closing the window saved nothing.
    Declaration_Module::NQ1OBJ->Program[5]->CopyFrom(source.Program[5]->DATA);
    Write_Module::SpoolProgram_ALL_obj(source, nullptr, true);
    EXPECT_EQ(queued, (QStringList{"FX Chain: 0300 Hall", "Alg 4097", "Program: 0006 Organ"}));
}

// A walk shows its progress while it runs, one step per stored id in order.
TEST_F(QueueFixture, DependentWalksStepTheirProgress) {
    // Both overrides only append, so the order of the calls can be checked after the walk.
    struct Recorded : Platform::StepProgress {
        std::vector<bool> shown;
        std::vector<int64_t> steps;
        void showProgress(bool s) override { shown.push_back(s); }
        void stepTo(int64_t step) override { steps.push_back(step); }
    };
    NQ1Class source = dependentStore();
    for (bool send : {false, true}) {
        SCOPED_TRACE(send ? "spooled" : "listed");
        Recorded progress;
        if (send)
            Write_Module::SpoolSetup_ALL_obj(source, &progress, false);
        else
            Write_Module::DisplayProgram_ALL_obj(source, &progress);
        EXPECT_EQ(progress.shown, (std::vector<bool>{true, false}));
        // There is a step for every number up to kLastNumber, empty ones included. Sorted order
        // alone would allow repeats, but with the count and both ends fixed a repeated number
        // would need a skipped one.
        ASSERT_EQ(progress.steps.size(), size_t(NQ1Class::kLastNumber));
        EXPECT_TRUE(std::is_sorted(progress.steps.begin(), progress.steps.end()));
        EXPECT_EQ(progress.steps.front(), 1);
        EXPECT_EQ(progress.steps.back(), NQ1Class::kLastNumber);
    }
}

TEST_F(QueueFixture, BankRangesKindsAndUserObjects) {
    NQ1Class source = dependentStore();
    source.KeyMap[7]->PUT(MemoryBlock(30), MemoryBlock::fromByteArray(named("Keys")));
    source.Patt_Int[133]->PUT(MemoryBlock(30), MemoryBlock::fromByteArray(named("Far")));
    source.Sample[9]->PUT(MemoryBlock(30), MemoryBlock::fromByteArray(named("Wave")));

    Write_Module::Spool_ALL(source, false);
    // Multis, programs, chains, keymaps ... algorithms last; no samples, intonation tables up to 132.
    EXPECT_EQ(queued, (QStringList{"Multi: 0002 Split", "Program: 0005 Piano", "Program: 0006 Organ",
                                   "FX Chain: 0300 Hall", "Keymap: 0007 Keys", "Alg 4097"}));
    queued.clear();
    // Both ends of the range count, so 6 to 6 sends one program. Unlike SpoolProgram_ALL_obj, this
    // send does not follow what the program uses, and algorithm 4097 stays out.
    Write_Module::SpoolProgram_ALL(source, 6, 6, false);
    EXPECT_EQ(queued, QStringList{"Program: 0006 Organ"});

    // Factory objects stay behind; the user objects go, recorded as second images.
    queued.clear();
    // Only program 5 is marked, so it drops out while the chain and the algorithm it uses still
    // go.
    source.Program[5]->ROM = true;
    bool hidden = false;
    SpoolClass::TransmitDialog = [&](bool hideRange) {
        hidden = hideRange;
        return &window;
    };
    Write_Module::Spool_USER_ALL(source);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(queued,
              (QStringList{"Multi: 0002 Split", "Program: 0006 Organ", "FX Chain: 0300 Hall", "Alg 4097"}));

    // Nothing to send: no window at all.
    queued.clear();
    // Leaves a mark if the window is ever shown, so an empty list proves that it was not.
    window.WhileShown = [this] { queued << "shown"; };
    NQ1Class empty;
    Write_Module::SpoolKeyMap_ALL(empty, 1, 8191, false);
    EXPECT_TRUE(queued.isEmpty());
}

// The main store takes over a program only after its save has gone through, and the next
// only-changed send relies on that: what the cancelled run left unsaved still differs from the
// main store and is queued again.
TEST(WriteModuleTransfer, CancelledBankSendIsCompletedByTheNextOnlyChangedSend) {
    InstrumentRig rig;
    Model_Module::Set_Model_NQE();
    NQ1Class source;
    for (int id : {1, 2, 3})
        source.Program[id] = program(QByteArray("Prog ").append(QByteArray::number(id)).constData());
    // Refers to the object NQ1OBJ holds now, so it is good only as long as that object is not
    // replaced.
    auto& main = *Declaration_Module::NQ1OBJ;
    FakeTransferWindow window;
    SpoolClass::TransmitDialog = [&](bool) { return &window; };

    // The instrument never answers the save of program 2; the user gives up.
    rig.Objects().Faults.push_back({0x21, 2, FakeObjectProtocol::FaultKind::Drop});
    window.WhileShown = [&] {
        // Returning from the callback is the cancel, so it waits until the save request for
        // program 2 is out. By then program 1 is saved, 2 is under way and 3 has not begun;
        // returning earlier could leave program 1 unsaved too. 138 is the type number of programs
        // in these requests.
        ASSERT_TRUE(InstrumentRig::WaitFor([&] {
            const auto& r = rig.Requests();
            return std::find(r.begin(), r.end(), IOClass::SAVE_OBJECT(138, 2)) != r.end();
        }));
    };
    Write_Module::SpoolProgram_ALL(source, 1, 3, true);
    EXPECT_EQ(main.Program[1]->DATA, source.Program[1]->DATA);
    EXPECT_FALSE(main.Program[2]->OK());
    EXPECT_FALSE(main.Program[3]->OK());

    // The next only-changed send queues what the instrument has not saved.
    QStringList queued;
    // The same window serves both sends. Without the reset, the wait for Closed below could end at
    // once on the mark of the first run.
    window.Closed = false;
    window.WhileShown = [&] {
        auto spool = Write_Module::SendSpool;
        for (int i = 0; i < spool->Count; ++i)
            if (spool->itemType[i] > 0)
                queued << spool->ItemDesc[i + 1];
        // This time the callback stays until the send itself closes the window, which lets the
        // queue run to its end. A failed ASSERT leaves only the callback, not the test.
        ASSERT_TRUE(InstrumentRig::WaitFor([&] { return window.Closed; }));
    };
    Write_Module::SpoolProgram_ALL(source, 1, 3, true);
    EXPECT_EQ(queued, (QStringList{"Program: 0002 Prog 2", "Program: 0003 Prog 3"}));
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(main.Program[id]->DATA, source.Program[id]->DATA);
        const auto* held = rig.Objects().Find(138, id);
        ASSERT_NE(held, nullptr);
        // The store keeps 20 bytes ahead of the part the instrument holds, so the comparison
        // starts behind them.
        EXPECT_EQ(held->data,
                  source.Program[id]->DATA.mid(20, source.Program[id]->DATA.size() - 20).toByteArray());
    }
    // The hook captures the local window by reference and must not outlive it.
    SpoolClass::TransmitDialog = nullptr;
}
