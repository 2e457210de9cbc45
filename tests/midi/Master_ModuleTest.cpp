/*
 * Checks the commands sent to the instrument byte by byte, together with what they leave in shared
 * state. Output is caught by SentMidi. A command that needs a follow-up notes it in the ACK_
 * variables of Opcode_Module, and ACK_ACTION carries it out once when the acknowledgement comes.
 * Deletes also empty the slot in NQ1OBJ and tell the windows through ModelNotifications. The last
 * test lets a delete, its acknowledgement and the read back run through InstrumentRig instead of
 * calling ACK_ACTION by hand.
 */
#include "midi/Master_Module.h"

#include "files/NQ1Class.h"
#include "midi/DumpReq_Module.h"
#include "midi/IOClass.h"
#include "midi/M_BAR_PN.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "midi/Opcode_Module.h"
#include "model/ModelNotifications.h"
#include "state/Declaration_Module.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "ui/widgets/Global_Module.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <vector>

using namespace Master_Module;

namespace {

class MasterCommands : public ::testing::Test {
protected:
    void SetUp() override {
        Declaration_Module::CUR_CHANNEL = 0;
        Opcode_Module::ACK_OPCODE = 0;
        Opcode_Module::ACK_LayerPlus = 0;
        Opcode_Module::ACK_BoxPos = 0;
        // With the controller cache empty, the next edit message sends its full address, which the
        // exact lists below rely on.
        NRPN_Module::Reset_NRPNs();
        m_sent.clear();
    }
    TestSupport::SentMidi m_sent;
};

} // namespace

TEST_F(MasterCommands, SysExCommandsAreExactToTheByte) {
    // An empty expectation means that nothing may be sent. Program and preset numbers go out as
    // two 7-bit values, high part first: 300 is 2 * 128 + 44, so 02 2C, and 200 is 1 * 128 + 72,
    // so 01 48. The largest is 16383, 7F 7F; 16384 would need a fifteenth bit and is refused. A
    // chain selector has a single 7-bit value, so 128 is refused, and box positions end at 15.
    const std::vector<TestSupport::SysexCase> cases = {
        {"program 300 on channel 2", [] { COM_ChangeProgram(2, 300); }, "F0 07 46 03 00 20 02 02 2C F7"},
        {"program 0 on channel 0", [] { COM_ChangeProgram(0, 0); }, "F0 07 46 03 00 20 00 00 00 F7"},
        {"program 8191 on channel 15", [] { COM_ChangeProgram(15, 8191); }, "F0 07 46 03 00 20 0F 3F 7F F7"},
        {"program 16383 on channel 1", [] { COM_ChangeProgram(1, 16383); }, "F0 07 46 03 00 20 01 7F 7F F7"},
        {"program 16384", [] { COM_ChangeProgram(1, 16384); }, ""},
        {"multi 0", [] { COM_ChangeSetup(0); }, "F0 07 46 03 00 11 00 00 F7"},
        {"multi -1", [] { COM_ChangeSetup(-1); }, ""},
        {"leave box mode", [] { COM_FXBOXleave(32); }, "F0 07 46 03 00 13 00 20 F7"},
        {"enter box mode", [] { COM_FXBOXenter(1); }, "F0 07 46 03 00 12 00 01 F7"},
        {"insert box 15", [] { COM_FXBOXInsert(2, 15); }, "F0 07 46 03 00 23 00 02 0F F7"},
        {"insert box 16", [] { COM_FXBOXInsert(2, 16); }, ""},
        {"delete box", [] { COM_FXBOXdelete(2, 3); }, "F0 07 46 03 00 24 00 02 03 F7"},
        {"bypass box", [] { COM_FXBOXbypass(2, 3); }, "F0 07 46 03 00 25 00 02 03 F7"},
        {"un-bypass box", [] { COM_FXBOXunbypass(2, 3); }, "F0 07 46 03 00 26 00 02 03 F7"},
        {"box preset 200", [] { COM_FXBOXChange(2, 3, 200); }, "F0 07 46 03 00 48 00 02 03 01 48 F7"},
        {"box preset 127", [] { COM_FXBOXChange(2, 3, 127); }, "F0 07 46 03 00 48 00 02 03 00 7F F7"},
        {"box preset past 14 bits", [] { COM_FXBOXChange(2, 3, 16384); }, ""},
        {"chain selector 128", [] { COM_FXBOXenter(128); }, ""},
        {"channel", [] { COM_ChangeChannel(9); }, "F0 07 46 03 00 40 09 F7"},
        {"channel query", [] { COM_GetChannel(); }, "F0 07 46 03 00 33 F7"},
    };
    TestSupport::ExpectSysex(m_sent, cases);
}

TEST_F(MasterCommands, ProgramAndMultiChangeKeepTheSelection) {
    std::vector<int64_t> brought;
    Bring_Multi_Obj = [&](int64_t n) { brought.push_back(n); };
    Declaration_Module::CUR_CHANNEL = 3;
    // Channel 5 is not the current one; its program must be remembered all the same, beside that
    // of channel 3.
    COM_ChangeProgram(5, 77);
    COM_ChangeProgram(3, 4100);
    // A known number, so that a refused multi change is seen to leave it alone.
    Declaration_Module::CUR_SetNo = 9;
    COM_ChangeSetup(-1);
    EXPECT_EQ(Declaration_Module::CUR_SetNo, 9);
    COM_ChangeSetup(4097);
    // The refused change writes to stderr; capturing it keeps the line out of the test output.
    testing::internal::CaptureStderr();
    COM_ChangeProgram(5, 20000); // no program change carries it: the channel keeps its program
    testing::internal::GetCapturedStderr();
    // The hook refers to the local list, so it is removed before the list goes.
    Bring_Multi_Obj = nullptr;
    EXPECT_EQ(Declaration_Module::CUR_Prg[5], 77);
    EXPECT_EQ(Declaration_Module::CUR_Prg[3], 4100);
    EXPECT_EQ(Declaration_Module::CUR_SetNo, 4097);
    // One entry: the refused multi change did not ask for an object, nor did the program changes.
    EXPECT_EQ(brought, std::vector<int64_t>{4097});
}

TEST_F(MasterCommands, BoxInsertArmsTheChainReRead) {
    COM_FXBOXInsert(4, 16);
    EXPECT_EQ(Opcode_Module::ACK_OPCODE, 0);
    EXPECT_EQ(Opcode_Module::ACK_BoxPos, 0) << "nothing armed for a position past 15";
    COM_FXBOXInsert(4, 15);
    EXPECT_EQ(Opcode_Module::ACK_BoxPos, 15);
    // There is one set of ACK_ variables, so the later insert replaces the noted chain 4 and
    // position 15 with 6 and 2.
    COM_FXBOXInsert(6, 2); // a second insert before the first acknowledgement
    EXPECT_EQ(Opcode_Module::ACK_OPCODE, 1301);
    EXPECT_EQ(Opcode_Module::ACK_LayerPlus, 6);
    EXPECT_EQ(Opcode_Module::ACK_BoxPos, 2) << "the follow-up names the insert's chain and position";
    m_sent.clear();
    Declaration_Module::CUR_CHANNEL = 2;
    Opcode_Module::ACK_ACTION(0, 13, 2, 0, 0, 0);
    EXPECT_EQ(Opcode_Module::ACK_OPCODE, 0);
    // The 06 near the end is the chain of the second insert; a request for chain 4 would mean that
    // the older note had survived.
    EXPECT_EQ(m_sent.sysex(), std::vector<QByteArray>{"F0 07 46 03 00 0D 00 00 02 00 06 00 F7"});
    // The opcode is 0 by now, so the same acknowledgement must find nothing to do. The call to
    // sysex() above already took the first request, so an empty list means that no second one was
    // sent.
    Opcode_Module::ACK_ACTION(0, 13, 2, 0, 0, 0);
    EXPECT_TRUE(m_sent.sysex().empty()) << "a follow-up runs once";
}

TEST_F(MasterCommands, DeleteFollowUpsReadTheAcknowledgedObjectBack) {
    std::vector<std::vector<int64_t>> reads;
    DumpReq_Module::ShowRecR = [&](int op, int kind, int ch, int layer, int64_t id) {
        reads.push_back({op, kind, ch, layer, id});
    };
    // The codes are 3000 plus the number that comes back in the acknowledgement: 3011 goes with
    // 11. Four codes lead to three reads, so at least one reads nothing, yet the opcode has to be
    // cleared for each.
    for (int64_t code : {3002, 3011, 3013, 3005}) {
        Opcode_Module::ACK_OPCODE = code;
        Opcode_Module::ACK_ACTION(4100, code - 3000, 32, 0, 0, 0);
        EXPECT_EQ(Opcode_Module::ACK_OPCODE, 0);
    }
    DumpReq_Module::ShowRecR = nullptr;
    const std::vector<std::vector<int64_t>> expected = {
        {506, 5, 0, 0, 4100}, {508, 10, 0, 0, 4100}, {501, 502, 0, 0, 4100}};
    EXPECT_EQ(reads, expected);
    EXPECT_TRUE(m_sent.sysex().empty());
}

TEST_F(MasterCommands, AlgorithmEditorAndModeAreEditMessages) {
    // The cache was just reset, so all five address controllers, 110 to 114, go out ahead of the
    // value in 118 and 119.
    COM_ALGEnter(0, 3);
    const std::vector<NRPN_Module::Controller> enter = {{0xB0, 110, 11}, {0xB0, 111, 3}, {0xB0, 112, 0},
                                                        {0xB0, 113, 0},  {0xB0, 114, 6}, {0xB0, 118, 64},
                                                        {0xB0, 119, 0}};
    EXPECT_EQ(m_sent.take(), enter);

    AL_Input_no(0, 3, 3, 2);
    EXPECT_TRUE(m_sent.take().empty()) << "state 2 sends nothing";
    // Controllers 110 to 112 would repeat 11, 3 and 0 and are left out thanks to the cache. The
    // value 3F 7F is 63 * 128 + 127 = 8191, one below the 8192 that 64 and 0 stood for in the
    // enter message.
    AL_Input_no(0, 3, 3, 0);
    const std::vector<NRPN_Module::Controller> input = {
        {0xB0, 113, 4}, {0xB0, 114, 1}, {0xB0, 118, 0x3F}, {0xB0, 119, 0x7F}};
    EXPECT_EQ(m_sent.take(), input);

    COM_Mode(2);
    EXPECT_TRUE(m_sent.take().empty());
    EXPECT_EQ(NRPN_Module::NRPN_1, -1) << "song mode still clears the cache";
    // Mode 2 cleared the cache, so the full address is sent again, including the zeros in 112 and
    // 113 that a filled cache could have held back.
    COM_Mode(1);
    const std::vector<NRPN_Module::Controller> mode = {{0xB0, 110, 12}, {0xB0, 111, 0},  {0xB0, 112, 0},
                                                       {0xB0, 113, 0},  {0xB0, 114, 11}, {0xB0, 118, 64},
                                                       {0xB0, 119, 2}};
    EXPECT_EQ(m_sent.take(), mode);
}

namespace {

class Deletes : public MasterCommands {
protected:
    void SetUp() override {
        // The base class resets the shared state first; the store and the engine are then made new
        // for each test.
        MasterCommands::SetUp();
        Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
        ObjectModule::I_O_I = std::make_shared<IOClass>();
        // The connection is bound to followers, so it ends with that object, before the list it
        // writes to is destroyed.
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged,
                         &followers, [this](int type, int) { refreshed.push_back(type); });
        SetNoDump = [this] { ++noDump; };
    }
    // The hook captures the fixture, and a delete may have left its follow-up armed; neither may
    // reach the next test.
    void TearDown() override {
        SetNoDump = nullptr;
        Declaration_Module::NQ1OBJ.reset();
        Opcode_Module::ACK_OPCODE = 0;
    }
    NQ1Class& store() { return *Declaration_Module::NQ1OBJ; }
    static MemoryBlock image(const char* name) {
        // The name is padded with zeros to 30 bytes, to stand in for an object's data with the
        // name at its start.
        return MemoryBlock::fromByteArray(QByteArray(name).leftJustified(30, '\0'));
    }

    std::vector<int> refreshed;
    int noDump = 0;
    RecordingPrompt user;
    // Refers into user, which therefore has to be declared before it.
    QStringList& questions = user.questions;
    QObject followers; // the windows' side of the hub, for this test only; goes first
};

} // namespace

TEST_F(Deletes, DumpFormatDeleteEmptiesTheSlotFirstAndArmsTheFollowUp) {
    store().Alg[1025]->CopyFrom(MemoryBlock(24));
    store().Sample[9]->CopyFrom(image("Wave"));
    COM_Delete(5, 0); // no object 0: nothing at all
    EXPECT_TRUE(m_sent.sysex().empty());
    EXPECT_TRUE(refreshed.empty());

    COM_Delete(5, 1025);
    // The number goes high part first: 1025 is 8 * 128 + 1, so 08 01.
    EXPECT_EQ(m_sent.sysex(), std::vector<QByteArray>{"F0 07 46 03 00 05 08 01 20 00 00 12 F7"});
    EXPECT_EQ(Opcode_Module::ACK_OPCODE, 3005);
    // No acknowledgement has come at this point: the slot is emptied by the command itself. The
    // armed code is 3000 plus the kind, 5.
    EXPECT_FALSE(store().Alg[1025]->OK());
    COM_Delete(17, 9);
    EXPECT_FALSE(store().Sample[9]->OK());
    // The followers get object types, not the kinds passed to COM_Delete: kind 5 is reported as
    // 149 and kind 17 as 158.
    EXPECT_EQ(refreshed, (std::vector<int>{149, 158}));
    EXPECT_EQ(questions, QStringList()) << "the dump-format delete asks nothing";
}

TEST_F(Deletes, ObjectDeleteAsksWithTheObjectsOwnWords) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    store().Program[4100]->CopyFrom(image("Grand"));
    store().Patt_Shift[4097]->CopyFrom(image("Swing"));
    struct Case {
        int type;
        int number;
        const char* question;
    };
    // Spacing differs from type to type and is compared exactly. Program 4101 was not filled, so
    // its question ends after the number, while the Alg question has its closing word although no
    // Alg was stored here.
    const Case cases[] = {
        {138, 4100, "Delete Program: 4100   Grand?"},
        {138, 4101, "Delete Program: 4101?"},
        {149, 1025, "Delete Alg ID: 1025  Alg?"},
        {163, 4097, "Delete Shift Pattern:  4097   Swing?"},
    };
    // The prompt answers no until told otherwise, so the four rounds are four cancels, and each is
    // counted once in noDump.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        questions.clear();
        COM_Delete_OBJ(nullptr, c.type, c.number);
        EXPECT_EQ(questions, QStringList{c.question});
        EXPECT_EQ(user.boxesWithNo, QList<bool>{false}) << "the question box without No";
        user.boxesWithNo.clear();
    }
    // Cancelled: the main window skips its next mode command, nothing else changes.
    EXPECT_EQ(noDump, 4);
    EXPECT_TRUE(m_sent.sysex().empty());
    EXPECT_TRUE(store().Program[4100]->OK());
    EXPECT_TRUE(refreshed.empty());

    user.answer = true;
    COM_Delete_OBJ(nullptr, 138, 4100);
    // Here the low part comes first, the reverse of the dump format: 138 is 10 + 1 * 128, so 0A
    // 01, and 4100 is 4 + 32 * 128, so 04 20.
    EXPECT_EQ(m_sent.sysex(), std::vector<QByteArray>{"F0 07 46 03 00 5A 07 00 0A 01 04 20 F7"});
    EXPECT_FALSE(store().Program[4100]->OK());
    EXPECT_EQ(refreshed, std::vector<int>{138});
    EXPECT_EQ(Opcode_Module::ACK_OPCODE, 0) << "the object protocol has its own follow-up";
    COM_Delete_OBJ(nullptr, 138, 0);
    // The list was last cleared in the final round of the loop, so it holds that question and the
    // confirmed delete of 4100.
    EXPECT_EQ(questions.size(), 2) << "object 0 is not asked about";
}

// The delete question has no window of its own: it is asked over the active
// window (the one the user chose Delete in), and when that window is closed
// under it the answer is none: nothing is deleted or sent.
TEST_F(Deletes, ADeleteAskedOverAWindowClosedUnderItDeletesNothing) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    store().Program[4100]->CopyFrom(image("Grand"));
    // A plain pointer, as the window is deleted while the question is up.
    auto* window = new QWidget;
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_EQ(QApplication::activeWindow(), window);
    QWidget* shownOver = nullptr;
    // The answer is set to yes, so if nothing is deleted, the closed window must be the reason.
    user.answer = true;
    user.whileAsked = [&] {
        // The window has to be looked up before it is deleted; afterwards shownOver serves only
        // for comparing addresses.
        shownOver = Platform::PromptWindow(user.owners.back());
        delete window;
    };
    COM_Delete_OBJ(nullptr, 138, 4100);
    EXPECT_EQ(questions, QStringList{"Delete Program: 4100   Grand?"});
    EXPECT_EQ(user.owners, QList<QObject*>{Platform::NoWindow});
    EXPECT_EQ(shownOver, window) << "asked over the active window";
    EXPECT_TRUE(m_sent.sysex().empty());
    EXPECT_TRUE(store().Program[4100]->OK());
    EXPECT_TRUE(refreshed.empty());
}

TEST(DeleteThroughTheDispatcher, AcknowledgedDeleteReadsTheSlotBackFromTheInstrument) {
    InstrumentRig rig;
    DumpInstrument& dumps = rig.AnswerDumps();
    Opcode_Module::ACK_OPCODE = 0;
    auto& store = *Declaration_Module::NQ1OBJ;
    // Filled with other content than the factory program, so that the final comparison can tell a
    // fresh read from the old data.
    store.Program[100]->CopyFrom(MemoryBlock::fromByteArray(QByteArray("Mine").leftJustified(300, '\0')));
    // After the delete the instrument's slot holds its factory program again.
    const QByteArray factory = QByteArray(280, '\x11');
    // The name takes 20 characters and the data 280 bytes, which is why the stored image is
    // compared from offset 20 on.
    rig.Objects().Put(138, 100, QByteArray("Factory").leftJustified(20, ' '), factory);
    // Joins the follow-up to the real transfer window, so the read back runs as a whole transfer.
    DumpReq_Module::ShowRecR = [](int kind, int recType, int ch, int layer, int64_t number) {
        M_BAR_PN::Get()->ShowRecR(kind, recType, ch, layer, static_cast<int>(number));
    };

    COM_Delete(2, 100);
    // Checked before events are processed again. If the slot still held the old program, the wait
    // below would be satisfied at once and prove nothing.
    EXPECT_FALSE(store.Program[100]->OK());
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return store.Program[100]->OK(); }));
    EXPECT_EQ(store.Program[100]->DATA.mid(20, 280).toByteArray(), factory);
    // The key is number 100, kind 2 and 32, and the flag is 18: the hex 20 and 12 that also end
    // the Alg delete message above.
    EXPECT_EQ(dumps.flagOf(DumpInstrument::Key(100, 2, 32, 0, 0)), 18);
    EXPECT_EQ(Opcode_Module::ACK_OPCODE, 0);
    DumpReq_Module::ShowRecR = nullptr;
}
